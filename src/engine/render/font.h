#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

// The face to try first; the round one, then the Chinese one, supply the characters that it lacks. Cyrillic letters
// always come from the Cyrillic face, and the rest of a Cyrillic label from the round one.
enum class Font { Round, Chinese, Cyrillic };
constexpr auto EnumNames(Font) { return std::array{"round", "chinese", "cyrillic"}; }

// Invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

namespace Fonts {

bool HasGlyph(char32_t character);
// How far the pen moves for a character, at font size 1, with the kerning against the next one (0 for none).
float Advance(Font font, char32_t character, char32_t next);
// A white picture of a character at a size in pixels, grown by `outline` pixels. Its pivot is the pen on the baseline.
// Good until the next Trim.
const Sprite& Glyph(Font font, char32_t character, int pixels, int outline);
// Starts the glyph atlas afresh when it has grown large. Call it between frames.
void Trim();
// Starts it afresh now, as a new process finds it: for figures that depend on where the glyphs lie.
void StartAfresh();
// How many times the atlas has started afresh: each time, the glyphs from before are gone.
int Trims();
// The characters that the texts will likely show, which WarmUp rasterises ahead of need.
void Expect(std::u32string_view characters);
// Glyphs that a screen about to come will show, which WarmUp rasterises first.
void Foresee(Font font, std::u32string_view characters, int pixels, int outline);
// Rasterises foreseen glyphs, then expected characters at the sizes and outlines that texts have used the most, for
// some milliseconds, and only while the atlas has room to spare: the expected ones leave a page for the foreseen.
void WarmUp(double milliseconds);
// The same for a count of glyphs, each of them one that would have been rasterised next, whatever the time. What a
// frame has time for varies run to run, and so would the places of the glyphs on the atlas and their filtered edges.
void WarmUpCounted(int glyphs);

}  // namespace Fonts
