/*
 * Turns names into sprites, reading the baked index of a sheet when it is first asked for. One
 * Library serves the whole process; it stacks the pages of sheets into textures, cuts the sprites
 * out of them and hands out pointers into its own containers. No pixels are read for that: a
 * Texture only lists its files, and ReadAhead and TakeBand decode them later, band by band. What
 * belongs to one run, such as the sheets out of reach, is kept in RunState and not in the library.
 */
#include "engine/render/sprite.h"

#include <deque>
#include <map>
#include <ranges>
#include <set>

#include "engine/assets/serializer.h"
#include "engine/render/draw_list.h"
#include "engine/system/application.h"
#include "engine/system/run_state.h"
#include "engine/system/storage.h"

namespace {

// Pages are stacked while their heights together stay within this: two pages of 2048 rows share a
// texture, and a third starts another. A single page that is taller still gets a texture to
// itself.
constexpr int kTallestTexture = 4096;

// What the bake writes for a sheet.
struct AtlasIndex {
  struct Page {
    void Bind(Fields& fields) {
      fields("file", file);
      fields("size", size);
      fields("premultiplied", premultiplied);
      fields("apart", apart);
    }
    std::string file;
    Vec2Int size;
    bool premultiplied = false, apart = false;
  };
  struct Entry {
    void Bind(Fields& fields) {
      fields("id", id);
      fields("page", page);
      fields("pixels", pixels);
      fields("box", box);
      fields("border", border);
      fields("opaque", opaque);
      fields("inside", inside);
      fields("shape", shape);
      fields("unfilteredOff", unfilteredOff);
    }
    std::string id;
    // Index into `pages`; AddSprites looks it up with at(), so one out of range throws.
    int page;
    // The border runs left, top, right, bottom.
    std::array<float, 4> pixels, box, border;  // the first two as x, y, width and height, with y down
    bool opaque = false;
    std::array<float, 4> inside{};          // of pixels opaque wherever filtering reads them, as x, y, width and height
    std::vector<std::vector<float>> shape;  // pieces, as x and y in pixels from the top left, corner after corner
    float unfilteredOff = 255;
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
  void Bind(Fields& fields) {
    fields("shared", shared);
    fields("resident", resident);
    fields("ahead", ahead);
  }
  std::vector<std::vector<std::string>> shared;
  // Sheets that stay uploaded once drawn, and are decoded ahead of need, with those that share their textures.
  std::vector<std::string> resident;
  // A sheet, and then those that are decoded ahead while it is drawn, because the player can reach them at one tap.
  std::vector<std::vector<std::string>> ahead;
};

// The pieces of a shape as shares of the box, with y up as the canvas has it.
std::vector<std::vector<Vec2>> Shares(const std::vector<std::vector<float>>& pieces, Vec2 size) {
  std::vector<std::vector<Vec2>> shares;
  for (const auto& piece : pieces) {
    // Corners come as pairs, at least three to a piece and no more than a brush takes. In a box of
    // 200 by 100, the pixel corner 50, 25 becomes 0.25, 0.75.
    if (piece.size() % 2 || piece.size() < 6 || piece.size() > 2 * Brush::kMostCorners)
      throw DataError(fmt::format("a piece of {} numbers", piece.size()));
    auto& corners = shares.emplace_back();
    for (std::size_t i = 0; i < piece.size(); i += 2)
      corners.emplace_back(piece[i] / size.x, 1 - piece[i + 1] / size.y);
  }
  return shares;
}

// RunState is picked by type alone, so each thing kept there needs a type of its own.
struct OutOfReach {
  std::set<std::string> sheets;
};

struct SheetsAhead {
  std::vector<const Texture*> textures;
};

struct HiddenUp {
  bool up = true;
};

class Library {
 public:
  const Sprite* Find(std::string_view name) {
    // "sheet/id" gives "sheet"; a name without a slash is taken whole.
    const std::string sheet(name.substr(0, name.find('/')));
    if (!sheetsRead_.contains(sheet)) Guarded([&] { ReadAtlas(sheet); });
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
  }

  std::vector<const Texture*> ResidentTextures() {
    std::vector<const Texture*> textures;
    for (const std::string& sheet : ReadConfig().resident) {
      for (const Texture* texture : TexturesOf(sheet)) {
        // Sheets that share a texture would list it twice.
        if (texture->resident && !std::ranges::count(textures, texture)) textures.push_back(texture);
      }
    }
    return textures;
  }

  bool InReach(const Texture* texture) const {
    const auto found = textureSheets_.find(texture);
    // A texture that came from no sheet, such as one made in memory, counts as in reach.
    if (found == textureSheets_.end()) return true;
    const std::set<std::string>& outOfReach = RunState<OutOfReach>().sheets;
    return !std::ranges::all_of(found->second, [&](const std::string& sheet) { return outOfReach.contains(sheet); });
  }

  std::vector<const Texture*> TexturesOf(const std::string& sheet) {
    if (!sheetsRead_.contains(sheet)) Guarded([&] { ReadAtlas(sheet); });
    const auto found = sheetTextures_.find(sheet);
    if (found == sheetTextures_.end()) return {};
    return {found->second.begin(), found->second.end()};
  }

 private:
  struct Place {
    Texture* texture;
    // The page's top left in pixels of the texture, with y down.
    Vec2 corner;
  };
  struct Sheet {
    std::string name;
    AtlasIndex index;
    std::vector<Place> pages;
  };

  static Atlases ReadConfig() {
    return FromJson<Atlases>(ReadFile(Application::AssetRoot() / "Config/Atlases.json").value_or("{}"));
  }

  void ReadAtlas(const std::string& wanted) {
    const Atlases atlases = ReadConfig();
    // The whole sharing group is read at once, since its pages stack into the same textures and
    // every uv depends on their final size.
    const std::vector<std::string> names = SheetsSharingWith(atlases, wanted);
    // Marked before any index is opened, so that a sheet that fails is not read again at each
    // lookup, and sheets that lead to each other through `ahead` do not recurse without end.
    sheetsRead_.insert(names.begin(), names.end());
    const std::filesystem::path folder = Application::BakedRoot() / "Art";
    // One resident sheet makes every texture of its group resident.
    const bool resident =
        std::ranges::any_of(names, [&](const auto& name) { return std::ranges::count(atlases.resident, name) > 0; });
    std::vector<Sheet> sheets;
    // Carried over from one sheet to the next, which is how they come to share.
    Texture* texture = nullptr;
    for (const std::string& name : names) {
      const auto text = ReadFile(folder / (name + ".json"));
      if (!text) continue;
      Sheet& sheet = sheets.emplace_back(name, FromJson<AtlasIndex>(*text));
      for (const auto& page : sheet.index.pages) {
        // A page apart gets a texture of its own, and the pages after it go on as before.
        const bool fits = texture && !page.apart && texture->size.y + page.size.y <= kTallestTexture &&
                          texture->premultiplied == page.premultiplied;
        Texture* target = fits ? texture : &textures_.emplace_back();
        if (!page.apart) texture = target;
        target->premultiplied = page.premultiplied;
        target->resident = resident;
        // Taken before the size grows below: a page of 1000 rows put under 600 rows gets its
        // corner at 600, and the texture then ends at 1600.
        sheet.pages.push_back({target, Vec2(0, target->size.y)});
        if (!std::ranges::count(sheetTextures_[name], target)) sheetTextures_[name].push_back(target);
        if (!std::ranges::count(textureSheets_[target], name)) textureSheets_[target].push_back(name);
        target->files.push_back(folder / page.file);
        target->size = {std::max(target->size.x, page.size.x), target->size.y + page.size.y};
      }
    }
    // Only now are the sizes final. Pixel row 512 is at 0.5 in a texture of 1024 rows but at 0.25
    // once another page has made it 2048.
    for (const Sheet& sheet : sheets) AddSprites(sheet);
    // The sheets that follow are read once these are whole, and may lead back to them.
    for (const auto& follows : atlases.ahead) {
      if (follows.empty() || !std::ranges::count(names, follows.front())) continue;
      const std::string& name = follows.front();
      for (const std::string& next : follows | std::views::drop(1)) {
        for (const Texture* nextTexture : TexturesOf(next)) {
          // Sheets may share textures, so a texture must be kept from listing itself, or another
          // one twice.
          for (Texture* texture : sheetTextures_[name]) {
            if (texture != nextTexture && !std::ranges::count(texture->ahead, nextTexture))
              texture->ahead.push_back(nextTexture);
          }
        }
      }
    }
  }

  // The first group that names the sheet wins, and its order is the order of stacking. A sheet in
  // no group stands alone.
  static std::vector<std::string> SheetsSharingWith(const Atlases& atlases, const std::string& sheet) {
    for (const auto& names : atlases.shared) {
      if (std::ranges::count(names, sheet)) return names;
    }
    return {sheet};
  }

  void AddSprites(const Sheet& sheet) {
    // The names bind by position, so they must keep the order and number of Entry's fields.
    for (const auto& [id, page, pixels, box, border, opaque, inside, shape, unfilteredOff] : sheet.index.sprites) {
      const auto [texture, corner] = sheet.pages.at(page);
      const Vec2 size(texture->size), topLeft = corner + Vec2(pixels[0], pixels[1]);
      const std::string name = sheet.name + "/" + id;
      // uv.min is the bottom left, and v grows downwards, so its v is the larger one. In a texture
      // of 1000 by 1000, pixels 10, 20, 100, 50 on a page at row 600 give a uv from 0.01, 0.67 to
      // 0.11, 0.62.
      const Rect uv{(topLeft + Vec2(0, pixels[3])) / size, (topLeft + Vec2(pixels[2], 0)) / size};
      // Turned round again, because areas in `opaque` have the smaller v in min.
      if (opaque) texture->opaque.push_back({Vec2(uv.min.x, uv.max.y), Vec2(uv.max.x, uv.min.y)});
      if (inside[2] > 0 && inside[3] > 0) {
        const Vec2 from = topLeft + Vec2(inside[0], inside[1]);
        texture->opaque.push_back({from / size, (from + Vec2(inside[2], inside[3])) / size});
      }
      // Filled in the order of Sprite's members. The box has y down and the bounds have y up: a
      // box of -50, -30, 100, 80 spans -50 to 50 across and -50 to 30 upwards.
      sprites_[name] = {name,
                        texture,
                        {{box[0], -box[1] - box[3]}, {box[0] + box[2], -box[1]}},
                        uv,
                        {border[0], border[1], border[2], border[3]},
                        opaque,
                        inside[2] > 0 && inside[3] > 0,
                        Shares(shape, {pixels[2], pixels[3]}),
                        unfilteredOff};
    }
  }

  std::set<std::string> sheetsRead_;
  // A deque, because growing it at the end leaves its elements in place; sprites, pages and
  // `ahead` lists all point to them.
  std::deque<Texture> textures_;
  std::map<std::string, std::vector<Texture*>, std::less<>> sheetTextures_;
  std::map<const Texture*, std::vector<std::string>> textureSheets_;
  // Map nodes stay put too, so the pointers from Find hold while more sheets are read. The
  // transparent comparison lets a string_view be looked up as it is.
  std::map<std::string, Sprite, std::less<>> sprites_;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

void Texture::ReadAhead(bool beforeNeed) const {
  // While a decoding is under way a call changes nothing, not even whether it counts as before
  // need.
  if (!reading_ && !files.empty()) reading_ = std::make_shared<AtlasBands>(files, size, premultiplied, beforeNeed);
}

bool Texture::IsRead() const { return reading_ && reading_->HasBand(); }

bool Texture::InReach() const { return TheLibrary().InReach(this); }

std::optional<AtlasBands::Band> Texture::TakeBand(bool wait) const {
  ReadAhead();
  // Still null where there are no files to decode.
  if (!reading_) return std::nullopt;
  std::optional<AtlasBands::Band> band;
  try {
    band = reading_->Take(wait);
  } catch (...) {
    reading_ = nullptr;
    throw;
  }
  // The last band ends the decoding, so one more call after it would start again from the top.
  if (band && band->last) reading_ = nullptr;
  return band;
}

void Texture::Forget() const { reading_ = nullptr; }

const Sprite* Sprite::Load(std::string_view name) {
  const Sprite* sprite = TheLibrary().Find(name);
  if (!sprite) Log::Error("there is no sprite \"{}\"", name);
  return sprite;
}

std::vector<const Texture*> Sprite::ResidentTextures() { return TheLibrary().ResidentTextures(); }

void Sprite::ReadSheetAhead(std::string_view sheet) {
  for (const Texture* texture : TheLibrary().TexturesOf(std::string(sheet))) {
    texture->awaited = true;
    RunState<SheetsAhead>().textures.push_back(texture);
  }
}

// Leaves the list empty, so that each request is handed over once.
std::vector<const Texture*> Sprite::TakeSheetsAhead() { return std::exchange(RunState<SheetsAhead>().textures, {}); }

bool Sprite::HiddenIsUp() { return RunState<HiddenUp>().up; }

void Sprite::SetHiddenIsUp(bool up) { RunState<HiddenUp>().up = up; }

void Sprite::PutOutOfReach(std::vector<std::string> sheets) {
  // Replaces the earlier set and does not add to it; an empty list puts every sheet back in reach.
  RunState<OutOfReach>().sheets = {std::make_move_iterator(sheets.begin()), std::make_move_iterator(sheets.end())};
}
