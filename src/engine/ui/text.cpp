#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <span>
#include <unordered_set>

#include "engine/assets/assets.h"
#include "engine/render/draw_list.h"

REGISTER_COMPONENT(Text);

namespace {

// In font sizes.
constexpr float kLineHeight = 1.24f, kBaselineBelowMiddle = 0.37f;
// Outlined letters are fattened a little, or the outline would drown them.
constexpr float kOutlinedWeight = 0.019f;
constexpr float kBalancePrecision = 0.1f;
constexpr float kShrinkStep = 0.95f;
// Rasterising a little finer than the screen keeps labels crisp while they pulse or pop.
constexpr float kOversampling = 1.3f;

bool IsChinese(char32_t c) { return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xff00 && c <= 0xffef); }

constexpr std::u32string_view kClosing = U"，。！？：；、）」』”…—,.!?:;)", kOpening = U"（「『“(";

bool IsPunctuation(char32_t c) { return kClosing.find(c) != kClosing.npos || kOpening.find(c) != kOpening.npos; }

// Chinese particles that lean on the word before them, and so never start a line.
constexpr std::u32string_view kLeaning = U"的了吗呢吧嗎";

bool MayBreakBetween(char32_t before, char32_t after) {
  if (kClosing.find(after) != kClosing.npos || kOpening.find(before) != kOpening.npos) return false;
  if (kLeaning.find(after) != kLeaning.npos) return false;
  return before == ' ' || before == '-' || IsChinese(before) || IsChinese(after);
}

// A Chinese count is a numeral and a measure word, as in 两个泡泡; it stays with the noun that it counts.
bool IsNumeral(char32_t c) {
  return (c >= '0' && c <= '9') ||
         std::u32string_view(U"一二两兩三四五六七八九十百千几幾每这這那哪各半").find(c) != std::u32string_view::npos;
}

bool IsMeasureWord(char32_t c) {
  return std::u32string_view(
             U"个個只隻条條份颗顆张張块塊位艘座片串把根道层層排种種套件朵枚粒群堆盏盞双雙对對头頭本支首次步")
             .find(c) != std::u32string_view::npos;
}

// Whether a line may not end before character i because a count would be cut from what it counts.
bool SplitsACount(std::u32string_view paragraph, std::size_t i) {
  const char32_t after = paragraph[i], before = paragraph[i - 1];
  if (IsNumeral(before) && IsMeasureWord(after)) return true;
  return i >= 2 && IsMeasureWord(before) && IsNumeral(paragraph[i - 2]) && IsChinese(after) && !IsPunctuation(after);
}

// French joins a verb and the pronoun that follows it with a hyphen ("Touche-les", "apprends-la-moi"); the line must
// not break there.
bool StartsWithPronoun(std::u32string_view rest) {
  constexpr std::u32string_view kPronouns[] = {U"le",   U"la",   U"les",   U"lui", U"leur", U"leurs", U"moi",
                                               U"toi",  U"nous", U"vous",  U"en",  U"y",    U"t",     U"il",
                                               U"elle", U"ils",  U"elles", U"on",  U"tu",   U"je",    U"ce"};
  const std::u32string_view word = rest.substr(0, rest.find_first_of(U" \u00a0\u202f-,.!?:;…'’)\n"));
  return std::ranges::find(kPronouns, word) != std::end(kPronouns);
}

// The words that Chinese lines keep whole: Chinese does not space its words.
const std::unordered_set<std::u32string>& ChineseWords() {
  constexpr std::string_view kList = "Data/ChineseWords";
  auto& words = RunState<std::optional<std::unordered_set<std::u32string>>>();
  if (words) return *words;
  words.emplace();
  if (!Assets::Exists(kList)) return *words;
  try {
    for (const Json& word : Assets::ReadJson(kList)) words->insert(DecodeUtf8(word.get<std::string>()));
  } catch (const std::exception& error) {
    Log::Error("{}: {}", kList, error.what());
  }
  return *words;
}

constexpr std::size_t kLongestWord = 4;

// Entry i says whether a line may end before character i.
using Breaks = std::vector<char>;

// Where a paragraph may break.
Breaks BreaksOf(std::u32string_view paragraph) {
  Breaks breaks(paragraph.size() + 1, false);
  for (std::size_t i = 1; i < paragraph.size(); ++i) {
    breaks[i] = MayBreakBetween(paragraph[i - 1], paragraph[i]) && !SplitsACount(paragraph, i) &&
                !(paragraph[i - 1] == '-' && StartsWithPronoun(paragraph.substr(i)));
  }
  // Within a run of Chinese, the longest listed word at each place stays whole.
  const auto& words = ChineseWords();
  for (std::size_t i = 0; i < paragraph.size();) {
    std::size_t length = 1;
    for (std::size_t n = IsChinese(paragraph[i]) ? std::min(kLongestWord, paragraph.size() - i) : 0; n > 1; --n) {
      if (words.contains(std::u32string(paragraph.substr(i, n)))) {
        length = n;
        break;
      }
    }
    for (std::size_t j = i + 1; j < i + length; ++j) breaks[j] = false;
    i += length;
  }
  breaks.back() = true;
  return breaks;
}

float WidthOf(Font font, std::u32string_view line) {
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    width += Fonts::Advance(font, line[i], i + 1 < line.size() ? line[i + 1] : 0);
  return width;
}

std::u32string_view Trimmed(std::u32string_view line) { return line.substr(0, line.find_last_not_of(U' ') + 1); }

// The length of the longest start of the paragraph that fits, or else of its first word. `breaks` are the
// paragraph's, from its start.
std::size_t FirstLineLength(Font font, std::u32string_view paragraph, std::span<const char> breaks, float width) {
  std::size_t best = 0;
  for (std::size_t end = 1; end <= paragraph.size(); ++end) {
    if (!breaks[end]) continue;
    if (best > 0 && WidthOf(font, Trimmed(paragraph.substr(0, end))) > width) break;
    best = end;
  }
  return best;
}

std::vector<std::size_t> LineLengths(Font font, std::u32string_view paragraph, const Breaks& breaks, float width) {
  std::vector<std::size_t> lengths;
  for (std::size_t at = 0; at < paragraph.size();)
    at += lengths.emplace_back(FirstLineLength(font, paragraph.substr(at), std::span(breaks).subspan(at), width));
  return lengths;
}

// The narrowest measure that takes no more lines, so that the last one is not left with a single word.
float BalancedWidth(Font font, std::u32string_view paragraph, const Breaks& breaks, float width) {
  const std::size_t lines = LineLengths(font, paragraph, breaks, width).size();
  if (lines < 2) return width;
  for (float step = width / 4; step > kBalancePrecision; step /= 2) {
    if (LineLengths(font, paragraph, breaks, width - step).size() == lines) width -= step;
  }
  return width;
}

bool IsChineseParagraph(std::u32string_view paragraph) {
  return 2 * std::ranges::count_if(paragraph, IsChinese) >= std::ssize(paragraph);
}

// A Chinese paragraph whose last line would hold no more than three characters, or half as many as the line before,
// punctuation aside, ends the line before at a comma, a full stop, a question or an exclamation mark instead, where
// the rest then fits on one line and the line before keeps at least a third of its characters.
constexpr std::ptrdiff_t kShortLastLine = 3;
constexpr std::u32string_view kPauses = U"，。？！";

std::ptrdiff_t Characters(std::u32string_view line) {
  return std::ranges::count_if(line, [](char32_t c) { return c != ' ' && !IsPunctuation(c); });
}

// The length of the first line where that moves its end, else 0.
std::size_t PauseBefore(Font font, std::u32string_view paragraph, const Breaks& breaks, float width) {
  if (!IsChineseParagraph(paragraph)) return 0;
  const auto lengths = LineLengths(font, paragraph, breaks, width);
  if (lengths.size() != 2) return 0;
  const std::ptrdiff_t last = Characters(paragraph.substr(lengths[0]));
  if (last > std::max(kShortLastLine, Characters(paragraph.substr(0, lengths[0])) / 2)) return 0;
  for (std::size_t end = lengths[0] - 1; 3 * end >= lengths[0]; --end) {
    if (!breaks[end] || kPauses.find(paragraph[end - 1]) == kPauses.npos) continue;
    return WidthOf(font, Trimmed(paragraph.substr(end))) <= width ? end : 0;
  }
  return 0;
}

// Chinese lines fill their measure; they are evened out only where the last line would hold a single character.
float MeasureOf(Font font, std::u32string_view paragraph, const Breaks& breaks, float width, bool centred) {
  if (!centred) return width;
  if (!IsChineseParagraph(paragraph)) return BalancedWidth(font, paragraph, breaks, width);
  const auto lengths = LineLengths(font, paragraph, breaks, width);
  if (lengths.size() < 2) return width;
  const std::u32string_view last = paragraph.substr(paragraph.size() - lengths.back());
  const bool lone = Characters(last) <= 1;
  return lone ? BalancedWidth(font, paragraph, breaks, width) : width;
}

}  // namespace

void Text::Bind(Fields& fields) {
  Renderer::Bind(fields);
  fields("text", text);
  fields("font", font);
  fields("fontSize", fontSize);
  fields("minFontSize", minFontSize);
  fields("lineSpacing", lineSpacing);
  fields("align", align);
  fields("valign", valign);
  fields("wrap", wrap);
  fields("fit", fit);
  fields("outline", outline);
  fields("outlineColor", outlineColor);
  fields("shadow", shadow);
}

Text::Layout Text::Break(std::string_view shown, Font face, float size, float width) const {
  Layout layout{.fontSize = size};
  const std::u32string characters = DecodeUtf8(shown);
  for (std::u32string_view rest = characters; !rest.empty();) {
    const std::u32string_view paragraph = rest.substr(0, rest.find('\n'));
    std::size_t length = paragraph.size();
    if (wrap && width > 0) {
      const Breaks breaks = BreaksOf(paragraph);
      const std::size_t pause = PauseBefore(face, paragraph, breaks, width / size);
      length = pause > 0 ? pause
                         : FirstLineLength(face, paragraph, breaks,
                                           MeasureOf(face, paragraph, breaks, width / size, align == Align::Center));
    }
    const std::u32string_view line = Trimmed(rest.substr(0, length));
    layout.lines.push_back(
        {std::u32string(line), {Vec2(0), Vec2(WidthOf(face, line), 1) * size}, length == paragraph.size()});
    layout.extent = {std::max(layout.extent.x, layout.lines.back().box.max.x),
                     size * (1 + kLineHeight * lineSpacing * (layout.lines.size() - 1))};
    rest.remove_prefix(std::min(rest.size(), length + (length == paragraph.size())));
  }
  return layout;
}

void Text::Place(Layout& layout, const Rect& rect) const {
  const Vec2 bias(static_cast<int>(align) / 2.f, static_cast<int>(valign) / 2.f);
  float top = rect.max.y - (rect.Size().y - layout.extent.y) * bias.y;
  for (Line& line : layout.lines) {
    const Vec2 size = line.box.Size(), corner(rect.min.x + (rect.Size().x - size.x) * bias.x, top - size.y);
    line.box = {corner, corner + size};
    top -= layout.fontSize * kLineHeight * lineSpacing;
  }
}

Vec2 Text::PreferredSize() const { return Break(text, font, fontSize, fit ? 0 : object->LocalRect().Size().x).extent; }

Text::Layout Text::Fitted(std::string_view shown, Font face, Vec2 room) const {
  for (float size = fontSize;; size = std::max(minFontSize, size * kShrinkStep)) {
    Layout layout = Break(shown, face, size, fit ? 0 : room.x);
    layout.overflows =
        (room.x > 0 && layout.extent.x > room.x + 0.5f) || (room.y > 0 && layout.extent.y > room.y + 0.5f);
    if (!layout.overflows || size <= std::max(minFontSize, 1.f)) return layout;
  }
}

Text::Raster Text::RasterOf(float size, float pixelsPerUnit) const {
  Raster raster{.pixels = std::clamp(2 * static_cast<int>(size * pixelsPerUnit * kOversampling / 2 + 0.5f), 8, 256)};
  const float unitsPerPixel = size / raster.pixels, shrink = size / fontSize;
  const int rim = outline > 0 ? std::clamp(static_cast<int>(outline * shrink / unitsPerPixel + 0.5f), 1, 200) : 0;
  raster.body = rim > 0 ? static_cast<int>(raster.pixels * kOutlinedWeight + 0.4f) : 0;
  raster.edge = rim > 0 || shadow != 0 ? rim + raster.body : -1;
  return raster;
}

void Text::Foresee(std::string_view shown, Font face) const {
  if (lastPixelsPerUnit <= 0 || !object) return;
  Vec2 room = object->LocalRect().Size();
  if (fit) room.x = 0;
  const Layout layout = Fitted(shown, face, room);
  const Raster raster = RasterOf(layout.fontSize, lastPixelsPerUnit);
  for (const Line& line : layout.lines) {
    if (raster.edge >= 0) Fonts::Foresee(face, line.characters, raster.pixels, raster.edge);
    Fonts::Foresee(face, line.characters, raster.pixels, raster.body);
  }
}

const Text::Layout& Text::Laid() {
  if (fit && (laidFor_.text != text || laidFor_.fontSize != fontSize)) object->size.x = PreferredSize().x;
  const Rect rect = object->LocalRect();
  // Compared before it is copied, as most frames find it laid already.
  if (laidFor_.text == text && laidFor_.font == font && laidFor_.fontSize == fontSize && laidFor_.min == rect.min &&
      laidFor_.max == rect.max && laidFor_.align == align)
    return layout_;
  laidFor_ = {text, font, fontSize, rect.min, rect.max, align};

  layout_ = Fitted(text, font, rect.Size());
  Place(layout_, rect);
  ++laidTimes_;
  return layout_;
}

bool Text::DrawnFrom(const Brush& brush, DrawInputs& inputs) {
  Laid();
  lastPixelsPerUnit = brush.pixelsPerUnit;
  // The glyphs that it draws are where they were until the atlas starts afresh.
  inputs.Add(laidTimes_, Fonts::Trims(), font, fontSize, outline, shadow, outlineColor);
  return true;
}

void Text::Draw(Brush& brush) {
  const Layout& layout = Laid();
  const float size = layout.fontSize;
  lastPixelsPerUnit = brush.pixelsPerUnit;
  const Raster raster = RasterOf(size, brush.pixelsPerUnit);
  const int pixels = raster.pixels;
  const float unitsPerPixel = size / pixels, shrink = size / fontSize;

  // The glyphs of a pass share one colour, and over one another the same colour gives the same pixels in either
  // order. So a pass draws the glyphs of one page of the atlas after another, and each page takes one batch, where
  // glyphs in turn from two pages would take one each.
  const auto pass = [&](std::size_t which, Color tint, int grow, float drop) {
    brush.tint = tint;
    auto& [placing, placed] = placed_[which];
    if (const Placing now{laidTimes_, Fonts::Trims(), pixels, grow, drop}; std::exchange(placing, now) != now) {
      placed.clear();
      for (const Line& line : layout.lines) {
        Vec2 pen(line.box.min.x, line.box.Center().y - size * kBaselineBelowMiddle - drop);
        for (std::size_t i = 0; i < line.characters.size(); ++i) {
          const Sprite& glyph = Fonts::Glyph(font, line.characters[i], pixels, grow);
          if (glyph.texture) placed.push_back({&glyph, pen});
          pen.x += size * Fonts::Advance(font, line.characters[i], line.characters[i + 1]);
        }
      }
      for (auto first = placed.begin(); first != placed.end();) {
        const Texture* page = first->glyph->texture;
        first = std::stable_partition(first, placed.end(),
                                      [page](const Placed& each) { return each.glyph->texture == page; });
      }
    }
    for (const Placed& each : placed) brush.Draw(*each.glyph, Affine::Pose(each.pen, 0, Vec2(unitsPerPixel)));
  };
  const Color fill = brush.tint, edge = outlineColor.WithAlpha(outlineColor.a * fill.a);
  if (shadow != 0) pass(0, edge, raster.edge, shadow * shrink);
  if (raster.edge > raster.body) pass(1, edge, raster.edge, 0);
  pass(2, fill, raster.body, 0);
}
