#include "engine/render/sprite.h"

#include <deque>
#include <map>

#include "engine/assets/serializer.h"
#include "engine/system/application.h"
#include "engine/system/storage.h"

namespace {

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

struct Sheet {
  std::deque<Texture> pages;
  std::map<std::string, Sprite, std::less<>> sprites;
};

void ReadSheet(const std::string& name, Sheet& sheet) {
  const std::filesystem::path folder = Application::BakedRoot() / "Art";
  const auto text = ReadFile(folder / (name + ".json"));
  if (!text) return;
  const auto index = FromJson<AtlasIndex>(*text);
  for (const auto& page : index.pages) sheet.pages.push_back({folder / page.file, page.size});
  for (const auto& [id, page, pixels, box, border] : index.sprites) {
    const Texture& texture = sheet.pages.at(page);
    const Vec2 size(texture.size);
    sheet.sprites[id] = {name + "/" + id,
                         &texture,
                         {{box[0], -box[1] - box[3]}, {box[0] + box[2], -box[1]}},
                         {Vec2(pixels[0], pixels[1] + pixels[3]) / size, Vec2(pixels[0] + pixels[2], pixels[1]) / size},
                         {border[0], border[1], border[2], border[3]}};
  }
}

}  // namespace

const Sprite* Sprite::Load(std::string_view name) {
  static std::map<std::string, Sheet> sheets;
  const std::size_t slash = name.find('/');
  const auto [sheet, isNew] = sheets.try_emplace(std::string(name.substr(0, slash)));
  if (isNew) Guarded([&] { ReadSheet(sheet->first, sheet->second); });
  const auto sprite = sheet->second.sprites.find(name.substr(slash + 1));
  if (sprite != sheet->second.sprites.end()) return &sprite->second;
  Log::Error("there is no sprite \"{}\"", name);
  return nullptr;
}
