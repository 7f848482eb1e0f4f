#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

// A label. It wraps at spaces, after hyphens and between Chinese words, and shrinks until it fits its object's
// rectangle; a side of length 0 sets no limit.
class Text : public Renderer {
 public:
  enum class Align { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  struct Line {
    std::u32string characters;
    Rect box;  // in the object's space
    bool endsParagraph = false;
  };
  struct Layout {
    std::vector<Line> lines;
    float fontSize = 0;
    Vec2 extent{0};
    bool overflows = false;  // even at the smallest size
  };

  void Bind(Fields& fields) override;
  void Draw(Brush& brush) override;
  bool DrawnFrom(const Brush& brush, DrawInputs& inputs) override;

  const Layout& Laid();
  // Readies ahead the glyphs that the text would need to show `shown` in `face` where it stands, at the scale of the
  // texts drawn last.
  void Foresee(std::string_view shown, Font face) const;
  // The size that the text takes at its full font size, wrapped to the present width if it wraps.
  Vec2 PreferredSize() const;

  std::string text;
  Font font = Font::Round;
  float fontSize = 32, minFontSize = 14, lineSpacing = 1;
  Align align = Align::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = false;
  // Keeps the object as wide as the text, for use in a layout.
  bool fit = false;
  float outline = 0, shadow = 0;
  Color outlineColor{0, 0, 0, 1};

 private:
  struct Inputs {
    std::string text;
    Font font;
    float fontSize;
    Vec2 min, max;
    Align align;
    bool operator==(const Inputs&) const = default;
  };

  // The sizes of glyph that a font size takes: one for the letters, one for their outline and shadow (-1 for none).
  struct Raster {
    int pixels, body = 0, edge = -1;
  };

  Layout Break(std::string_view shown, Font face, float size, float width) const;
  // At the largest size that fits, down to the least.
  Layout Fitted(std::string_view shown, Font face, Vec2 room) const;
  Raster RasterOf(float size, float pixelsPerUnit) const;
  void Place(Layout& layout, const Rect& rect) const;

  static inline float lastPixelsPerUnit = 0;
  Inputs laidFor_{};
  Layout layout_;
  int laidTimes_ = 0;
  // Each pass's glyphs where they go, a page after another, kept while the layout, their size and the glyph atlas
  // stay the same, as they do while a label moves or fades.
  struct Placed {
    const Sprite* glyph;
    Vec2 pen;
  };
  // None yet matches the first layout, the first of laidTimes_.
  struct Placing {
    int laidTimes, trims, pixels, grow;
    float drop;
    bool operator==(const Placing&) const = default;
  };
  std::array<std::pair<Placing, std::vector<Placed>>, 3> placed_{};
};

constexpr auto EnumNames(Text::Align) { return std::array{"left", "center", "right"}; }
constexpr auto EnumNames(Text::VAlign) { return std::array{"top", "middle", "bottom"}; }
