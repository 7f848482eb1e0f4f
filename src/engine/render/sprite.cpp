#include "engine/render/sprite.h"

#include <deque>
#include <map>
#include <set>

#include "engine/assets/serializer.h"
#include "engine/system/application.h"
#include "engine/system/storage.h"

namespace {

constexpr int kTallestTexture = 4096;

// What the bake writes for a sheet.
struct AtlasIndex {
  struct Page {
    void Bind(Fields& fields) {
      fields("file", file);
      fields("size", size);
    }
    std::string file;
    Vec2Int size;
  };
  struct Entry {
    void Bind(Fields& fields) {
      fields("id", id);
      fields("page", page);
      fields("pixels", pixels);
      fields("box", box);
      fields("border", border);
    }
    std::string id;
    int page;
    std::array<float, 4> pixels, box, border;  // the first two as x, y, width and height, with y down
  };

  void Bind(Fields& fields) {
    fields("pages", pages);
    fields("sprites", sprites);
  }
  std::vector<Page> pages;
  std::vector<Entry> sprites;
};

// Sheets that are drawn in among each other share one texture, and so one draw call.
struct Atlases {
  void Bind(Fields& fields) { fields("shared", shared); }
  std::vector<std::vector<std::string>> shared;
};

class Library {
 public:
  const Sprite* Find(std::string_view name) {
    const std::string sheet(name.substr(0, name.find('/')));
    if (!sheetsRead_.contains(sheet)) Guarded([&] { ReadAtlas(sheet); });
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
  }

 private:
  struct Place {
    const Texture* texture;
    Vec2 corner;
  };
  struct Sheet {
    std::string name;
    AtlasIndex index;
    std::vector<Place> pages;
  };

  void ReadAtlas(const std::string& wanted) {
    const std::vector<std::string> names = SheetsSharingWith(wanted);
    sheetsRead_.insert(names.begin(), names.end());
    const std::filesystem::path folder = Application::BakedRoot() / "Art";
    std::vector<Sheet> sheets;
    Texture* texture = nullptr;
    for (const std::string& name : names) {
      const auto text = ReadFile(folder / (name + ".json"));
      if (!text) continue;
      Sheet& sheet = sheets.emplace_back(name, FromJson<AtlasIndex>(*text));
      for (const auto& page : sheet.index.pages) {
        if (!texture || texture->size.y + page.size.y > kTallestTexture) texture = &textures_.emplace_back();
        sheet.pages.push_back({texture, Vec2(0, texture->size.y)});
        texture->files.push_back(folder / page.file);
        texture->size = {std::max(texture->size.x, page.size.x), texture->size.y + page.size.y};
      }
    }
    for (const Sheet& sheet : sheets) AddSprites(sheet);
  }

  static std::vector<std::string> SheetsSharingWith(const std::string& sheet) {
    const auto text = ReadFile(Application::AssetRoot() / "Config/Atlases.json");
    for (const auto& names : FromJson<Atlases>(text.value_or("{}")).shared) {
      if (std::ranges::count(names, sheet)) return names;
    }
    return {sheet};
  }

  void AddSprites(const Sheet& sheet) {
    for (const auto& [id, page, pixels, box, border] : sheet.index.sprites) {
      const auto [texture, corner] = sheet.pages.at(page);
      const Vec2 size(texture->size), topLeft = corner + Vec2(pixels[0], pixels[1]);
      const std::string name = sheet.name + "/" + id;
      sprites_[name] = {name,
                        texture,
                        {{box[0], -box[1] - box[3]}, {box[0] + box[2], -box[1]}},
                        {(topLeft + Vec2(0, pixels[3])) / size, (topLeft + Vec2(pixels[2], 0)) / size},
                        {border[0], border[1], border[2], border[3]}};
    }
  }

  std::set<std::string> sheetsRead_;
  std::deque<Texture> textures_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace

const Sprite* Sprite::Load(std::string_view name) {
  static Library library;
  const Sprite* sprite = library.Find(name);
  if (!sprite) Log::Error("there is no sprite \"{}\"", name);
  return sprite;
}
