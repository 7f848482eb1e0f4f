#include "engine/ui/text.h"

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

bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kClosing = U"，。！？：；、）」』”…—,.!?:;)", kOpening = U"（「『“(";
  if (kClosing.find(after) != kClosing.npos || kOpening.find(before) != kOpening.npos) return false;
  return before == ' ' || before == '-' || IsChinese(before) || IsChinese(after);
}

float WidthOf(Font font, std::u32string_view line) {
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    width += Fonts::Advance(font, line[i], i + 1 < line.size() ? line[i + 1] : 0);
  return width;
}

std::u32string_view Trimmed(std::u32string_view line) { return line.substr(0, line.find_last_not_of(U' ') + 1); }

// The length of the longest start of the paragraph that fits, or else of its first word.
std::size_t FirstLineLength(Font font, std::u32string_view paragraph, float width) {
  std::size_t best = 0;
  for (std::size_t end = 1; end <= paragraph.size(); ++end) {
    if (end < paragraph.size() && !MayBreakBetween(paragraph[end - 1], paragraph[end])) continue;
    if (best > 0 && WidthOf(font, Trimmed(paragraph.substr(0, end))) > width) break;
    best = end;
  }
  return best;
}

int LineCount(Font font, std::u32string_view paragraph, float width) {
  int lines = 0;
  for (; !paragraph.empty(); ++lines) paragraph.remove_prefix(FirstLineLength(font, paragraph, width));
  return lines;
}

// The narrowest measure that takes no more lines, so that the last one is not left with a single word.
float BalancedWidth(Font font, std::u32string_view paragraph, float width) {
  const int lines = LineCount(font, paragraph, width);
  if (lines < 2) return width;
  for (float step = width / 4; step > kBalancePrecision; step /= 2) {
    if (LineCount(font, paragraph, width - step) == lines) width -= step;
  }
  return width;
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

Text::Layout Text::Break(float size, float width) const {
  Layout layout{.fontSize = size};
  const std::u32string characters = DecodeUtf8(text);
  for (std::u32string_view rest = characters; !rest.empty();) {
    const std::u32string_view paragraph = rest.substr(0, rest.find('\n'));
    std::size_t length = paragraph.size();
    if (wrap && width > 0) {
      const float measure = align == Align::Center ? BalancedWidth(font, paragraph, width / size) : width / size;
      length = FirstLineLength(font, paragraph, measure);
    }
    const std::u32string_view line = Trimmed(rest.substr(0, length));
    layout.lines.push_back({std::u32string(line), {Vec2(0), Vec2(WidthOf(font, line), 1) * size}});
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

Vec2 Text::PreferredSize() const { return Break(fontSize, fit ? 0 : object->LocalRect().Size().x).extent; }

const Text::Layout& Text::Laid() {
  if (fit && (laidFor_.text != text || laidFor_.fontSize != fontSize)) object->size.x = PreferredSize().x;
  const Rect rect = object->LocalRect();
  Inputs inputs{text, font, fontSize, rect.min, rect.max, align};
  if (inputs == laidFor_) return layout_;
  laidFor_ = std::move(inputs);

  const Vec2 room = rect.Size();
  for (float size = fontSize;; size = std::max(minFontSize, size * kShrinkStep)) {
    layout_ = Break(size, fit ? 0 : room.x);
    layout_.overflows =
        (room.x > 0 && layout_.extent.x > room.x + 0.5f) || (room.y > 0 && layout_.extent.y > room.y + 0.5f);
    if (!layout_.overflows || size <= std::max(minFontSize, 1.f)) break;
  }
  Place(layout_, rect);
  return layout_;
}

void Text::Draw(Brush& brush) {
  const Layout& layout = Laid();
  const float size = layout.fontSize;
  const int pixels = std::clamp(2 * static_cast<int>(size * brush.pixelsPerUnit * kOversampling / 2 + 0.5f), 8, 256);
  const float unitsPerPixel = size / pixels, shrink = size / fontSize;
  const int rim = outline > 0 ? std::clamp(static_cast<int>(outline * shrink / unitsPerPixel + 0.5f), 1, 200) : 0;

  const int weight = rim > 0 ? static_cast<int>(pixels * kOutlinedWeight + 0.4f) : 0;

  const auto pass = [&](Color tint, int grow, float drop) {
    brush.tint = tint;
    for (const Line& line : layout.lines) {
      Vec2 pen(line.box.min.x, line.box.Center().y - size * kBaselineBelowMiddle - drop);
      for (std::size_t i = 0; i < line.characters.size(); ++i) {
        const Sprite& glyph = Fonts::Glyph(font, line.characters[i], pixels, grow);
        if (glyph.texture) brush.Draw(glyph, Affine::Pose(pen, 0, Vec2(unitsPerPixel)));
        pen.x += size * Fonts::Advance(font, line.characters[i], line.characters[i + 1]);
      }
    }
  };
  const Color fill = brush.tint, edge = outlineColor.WithAlpha(outlineColor.a * fill.a);
  if (shadow != 0) pass(edge, rim + weight, shadow * shrink);
  if (rim > 0) pass(edge, rim + weight, 0);
  pass(fill, weight, 0);
}
