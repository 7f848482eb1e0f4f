#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/system/application.h"

namespace {

constexpr int kMeasuringSize = 512;
// Not a power of two, as no atlas's side is: a rasteriser without a GPU reads such a texture in ways of its own, which
// it would have to build for the glyphs alone.
constexpr int kPageSide = 1020, kMostPages = 4, kGap = 2;

// One typeface, open once for measuring and once for rasterising, because changing the size drops SDL's caches.
// `scale` evens out faces whose letters are smaller than the others' at one size.
class Face {
 public:
  explicit Face(const char* file, float scale = 1) : measuring_(Open(file)), drawing_(Open(file)), scale_(scale) {}

  bool Has(char32_t character) const { return measuring_ && TTF_GlyphIsProvided32(measuring_.get(), character); }

  float Advance(char32_t character, char32_t next) const {
    int advance = 0;
    if (!Has(character)) return 0.5f;
    TTF_GlyphMetrics32(measuring_.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
    if (next && Has(next)) advance += TTF_GetFontKerningSizeGlyphs32(measuring_.get(), character, next);
    return static_cast<float>(advance) * scale_ / kMeasuringSize;
  }

  // Null when there is nothing to see. `pen` is where the pen stands in the picture.
  SDL_Surface* Render(char32_t character, int pixels, int outline, Vec2Int& pen) const {
    TTF_Font* font = drawing_.get();
    if (!Has(character)) return nullptr;
    TTF_SetFontSize(font, static_cast<int>(pixels * scale_ + 0.5f));
    TTF_SetFontOutline(font, 0);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
    pen = Vec2Int(std::max(0, -left), std::max(TTF_FontAscent(font), top)) + outline;
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    SDL_Surface* body = TTF_RenderGlyph32_Blended(font, character, kWhite);
    if (!body || outline == 0) return body;

    // SDL gives only the stroke along the edge.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* grown = TTF_RenderGlyph32_Blended(font, character, kWhite);
    SDL_Rect inside{outline, outline};
    SDL_BlitSurface(body, nullptr, grown, &inside);
    SDL_FreeSurface(body);
    return grown;
  }

 private:
  using Handle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

  static Handle Open(const char* file) {
    if (!TTF_WasInit()) TTF_Init();
    const auto path = Application::BakedRoot() / "Fonts" / file;
    Handle font(TTF_OpenFont(path.c_str(), kMeasuringSize), TTF_CloseFont);
    if (font)
      TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    else
      Log::Error("{}: {}", path.string(), TTF_GetError());
    return font;
  }

  Handle measuring_, drawing_;
  float scale_;
};

const Face& FaceOf(Font font) {
  static const Face round("round.ttf"), chinese("chinese.ttc");
  // The round face's Cyrillic small letters look handwritten (its т reads as m, its д as g), so Russian has a
  // geometric face with upright letters, of the round face's weight and lowercase height.
  static const Face cyrillic("cyrillic.ttf");
  return font == Font::Chinese ? chinese : font == Font::Cyrillic ? cyrillic : round;
}

bool IsCyrillic(char32_t character) { return character >= 0x400 && character <= 0x52f; }

const Face& FaceFor(Font font, char32_t character) {
  if (IsCyrillic(character) && FaceOf(Font::Cyrillic).Has(character)) return FaceOf(Font::Cyrillic);
  // Only the letters come from the Cyrillic face: digits and signs look the same beside Cyrillic as anywhere else.
  if (font == Font::Cyrillic) font = Font::Round;
  for (const Font face : {font, Font::Round, Font::Chinese}) {
    if (FaceOf(face).Has(character)) return FaceOf(face);
  }
  return FaceOf(font);
}

// Glyphs on shelves, in the order in which they were first needed.
class GlyphAtlas {
 public:
  Sprite Add(const SDL_Surface& surface, Vec2Int pen) {
    const auto alphaAt = [&](int x, int y) {
      return static_cast<const std::uint32_t*>(surface.pixels)[y * surface.pitch / 4 + x] >> 24;
    };
    Vec2Int low(surface.w, surface.h), high(0);
    for (int y = 0; y < surface.h; ++y) {
      for (int x = 0; x < surface.w; ++x) {
        if (!alphaAt(x, y)) continue;
        low = {std::min(low.x, x), std::min(low.y, y)};
        high = {std::max(high.x, x + 1), y + 1};
      }
    }
    const Vec2Int size = high - low;
    if (size.x <= 0 || std::max(size.x, size.y) > kPageSide - 2 * kGap) return {};

    const Vec2Int at = Reserve(size);
    Texture& sheet = sheets_[page_ / kMostPages];
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x)
        sheet.cover[(at.y + y) * kPageSide + at.x + x] = static_cast<std::uint8_t>(alphaAt(low.x + x, low.y + y));
    }
    ++sheet.revision;
    // With the gaps around it, which filtering reads and which may still hold glyphs from before a trim.
    const int top = page_ % kMostPages * kPageSide;
    std::fill(sheet.rowRevisions.begin() + std::max(top, at.y - kGap),
              sheet.rowRevisions.begin() + std::min(top + kPageSide, at.y + size.y + kGap), sheet.revision);
    // One clear pixel all round lets the edges filter softly.
    const Vec2 corner(low.x - pen.x - 1, pen.y - high.y - 1);
    return {.texture = &sheet,
            .bounds = {corner, corner + Vec2(size + 2)},
            .uv = {Vec2(at.x - 1, at.y + size.y + 1) / Vec2(sheet.size),
                   Vec2(at.x + size.x + 1, at.y - 1) / Vec2(sheet.size)}};
  }

  void Trim() {
    if (page_ >= kMostPages) StartAfresh();
  }

  void StartAfresh() {
    ++trims;
    glyphs.clear();
    for (Texture& sheet : sheets_) std::ranges::fill(sheet.cover, 0);
    page_ = shelfHeight_ = 0;
    cursor_ = Vec2Int(kGap);
  }

  // Whether glyphs may still be added ahead of need while keeping that many pages free before the next trim.
  bool HasRoomToSpare(int pagesKept) const { return page_ < kMostPages - pagesKept; }

  std::unordered_map<std::uint64_t, Sprite> glyphs;
  int trims = 0;

 private:
  // In the pixels of the sheet, on which the pages lie one below another.
  Vec2Int Reserve(Vec2Int size) {
    if (cursor_.x + size.x + kGap > kPageSide) cursor_ = {kGap, cursor_.y + std::exchange(shelfHeight_, 0) + kGap};
    if (cursor_.y + size.y + kGap > kPageSide) {
      ++page_;
      cursor_ = Vec2Int(kGap);
      shelfHeight_ = 0;
    }
    // A sheet's pixels grow a page at a time; the rows that no glyph has reached are never read, nor sent. Only a frame
    // that needs more than the pages left before the trim goes on to another sheet.
    if (page_ / kMostPages == std::ssize(sheets_)) {
      Texture& sheet = sheets_.emplace_back();
      sheet.size = {kPageSide, kPageSide * kMostPages};
      sheet.rowRevisions.resize(sheet.size.y);
    }
    Texture& sheet = sheets_[page_ / kMostPages];
    const std::size_t rows = (page_ % kMostPages + 1) * kPageSide;
    if (sheet.cover.size() < rows * kPageSide) sheet.cover.resize(rows * kPageSide);
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return std::exchange(cursor_, cursor_ + Vec2Int(size.x + kGap, 0)) + Vec2Int(0, page_ % kMostPages * kPageSide);
  }

  // The pages lie one below another on a sheet, one texture, so that the glyphs of a text never take a draw for each
  // page that they lie on.
  std::deque<Texture> sheets_;
  int page_ = 0, shelfHeight_ = 0;
  Vec2Int cursor_{kGap};
};

GlyphAtlas atlas;

// A face, size and outline that texts have used, how many glyphs they needed of it, and how many of the expected
// characters it has been warmed with.
struct Style {
  Font font;
  int pixels, outline, used = 0;
  std::size_t warmed = 0;
};
std::vector<Style> styles;
std::u32string expected;
struct Foreseen {
  Font font;
  char32_t character;
  int pixels, outline;
};
std::deque<Foreseen> foreseen;

std::uint64_t KeyOf(Font font, char32_t character, std::uint64_t rest) {
  return rest << 32 | std::uint64_t{character} << 2 | static_cast<std::uint64_t>(font);
}

// Rasterises ahead of need while `more` says so. It is asked before each glyph, and only when there is one to
// rasterise, so that it may count them.
void WarmUpWhile(const std::function<bool()>& more) {
  // Glyphs that are sure to be needed may take up all but the last page; likely ones leave the page before it for them.
  for (; !foreseen.empty() && atlas.HasRoomToSpare(1) && more(); foreseen.pop_front()) {
    const Foreseen& next = foreseen.front();
    Fonts::Glyph(next.font, next.character, next.pixels, next.outline);
  }
  while (atlas.HasRoomToSpare(2)) {
    Style* next = nullptr;
    for (Style& style : styles) {
      if (style.warmed < expected.size() && (!next || style.used > next->used)) next = &style;
    }
    if (!next || !more()) return;
    const Style style = *next;
    Fonts::Glyph(style.font, expected[next->warmed++], style.pixels, style.outline);
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    char32_t character = more ? lead & (0x3f >> more) : lead < 0x80 ? lead : 0xfffd;
    for (; more > 0 && i < text.size() && (text[i] & 0xc0) == 0x80; --more)
      character = character << 6 | (text[i++] & 0x3f);
    characters += more ? 0xfffd : character;
  }
  return characters;
}

namespace Fonts {

bool HasGlyph(char32_t character) { return FaceFor(Font::Round, character).Has(character); }

float Advance(Font font, char32_t character, char32_t next) {
  static std::unordered_map<std::uint64_t, float> advances;
  const auto [entry, isNew] = advances.try_emplace(KeyOf(font, character, next));
  if (isNew) entry->second = FaceFor(font, character).Advance(character, next);
  return entry->second;
}

const Sprite& Glyph(Font font, char32_t character, int pixels, int outline) {
  const auto [entry, isNew] = atlas.glyphs.try_emplace(KeyOf(font, character, pixels << 8 | outline));
  Vec2Int pen;
  if (isNew) {
    const auto style = std::ranges::find_if(styles, [&](const Style& style) {
      return style.font == font && style.pixels == pixels && style.outline == outline;
    });
    (style == styles.end() ? styles.emplace_back(Style{font, pixels, outline}) : *style).used++;
  }
  if (SDL_Surface* surface = isNew ? FaceFor(font, character).Render(character, pixels, outline, pen) : nullptr) {
    entry->second = atlas.Add(*surface, pen);
    SDL_FreeSurface(surface);
  }
  return entry->second;
}

void Trim() { atlas.Trim(); }

void StartAfresh() { atlas.StartAfresh(); }

int Trims() { return atlas.trims; }

void Expect(std::u32string_view characters) {
  expected.clear();
  for (const char32_t character : characters) {
    if (character > U' ' && expected.find(character) == std::u32string::npos) expected += character;
  }
  for (Style& style : styles) style.warmed = 0;
}

void Foresee(Font font, std::u32string_view characters, int pixels, int outline) {
  for (const char32_t character : characters) {
    if (character >= U' ' && !atlas.glyphs.contains(KeyOf(font, character, pixels << 8 | outline)))
      foreseen.push_back({font, character, pixels, outline});
  }
}

void WarmUp(double milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
  WarmUpWhile([&] { return Clock::now() < until; });
}

void WarmUpCounted(int glyphs) {
  WarmUpWhile([&] { return glyphs-- > 0; });
}

}  // namespace Fonts
