#include "playtest/text_checks.h"

#include "engine/render/draw_state.h"
#include "framework/text/language_util.h"
#include "playtest/asset_checks.h"
#include "tutorials/role_guid_panel.h"
#include "tutorials/talk_data.h"

namespace {

// Letters do not fill their line's box, so boxes may touch by this much.
constexpr float kHarmlessOverlap = 6;
// A label that has to shrink below this size fits its box, but cannot be read on a phone.
constexpr float kSmallestReadable = 18;

void CheckText(Text& text, const std::string& where, TextFindings& findings) {
  const auto place = [&] { return fmt::format("{} in {}: \"{}\"", text.object->Path(), where, text.text); };
  const Text::Layout& layout = text.Laid();
  if (layout.overflows)
    findings.Overflow("overflow: " + place());
  else if (layout.fontSize < std::min(text.fontSize, kSmallestReadable))
    findings.Overflow("squeezed: " + place());
  if (!std::ranges::all_of(DecodeUtf8(text.text), [](char32_t c) { return c == '\n' || Fonts::HasGlyph(c); }))
    findings.Missing("no glyph: " + place());
}

const Object* RootOf(const Object& object) { return object.Parent() ? RootOf(*object.Parent()) : &object; }

}  // namespace

void TextFindings::Overflow(const std::string& what) {
  if (overflows.insert(what).second) fmt::print("{}\n", what);
}

void TextFindings::Missing(const std::string& what) {
  if (missing.insert(what).second) fmt::print("{}\n", what);
}

void CheckShownTexts(const std::string& screen, TextFindings& findings) {
  struct Ink {
    const Object* object;
    // Only labels that sort together can be said to overlap; the others are meant to lie over one another.
    std::tuple<const Object*, int, int> depth;
    Rect box;
  };
  std::vector<Ink> inks;
  WalkScene({}, [&](const Object& object, const DrawState& state) {
    const std::tuple depth(RootOf(object), state.key[0], state.key[1]);
    if (const Ref<Image> surface = object.Get<Image>(); surface && surface->raycastTarget) {
      // A panel or a backdrop that opens inside a popup hides what it covers.
      const Rect cover = state.matrix.Bounds(object.LocalRect());
      std::erase_if(inks, [&](const Ink& ink) {
        return ink.depth == depth && cover.Contains(ink.box.min) && cover.Contains(ink.box.max);
      });
    }
    const Ref<Text> text = object.Get<Text>();
    if (!text || !text->ActiveAndEnabled() || state.alpha * text->color.a < 0.5f) return;
    CheckText(*text, screen, findings);
    for (const Text::Line& line : text->Laid().lines) {
      const Rect box = state.matrix.Bounds(line.box);
      const Ink ink{&object, depth, box.Intersection(state.clip.value_or(box))};
      for (const Ink& other : inks) {
        const Vec2 shared = ink.box.Intersection(other.box).Size();
        if (other.object != &object && other.depth == ink.depth && std::min(shared.x, shared.y) >= kHarmlessOverlap)
          findings.Overflow(fmt::format("overlap: {} and {} in {}", object.Path(), other.object->Path(), screen));
      }
      inks.push_back(ink);
    }
  });
}

void CheckTemplateTexts(const std::string& language, TextFindings& findings) {
  for (const std::string& path : WholeTemplates()) {
    const Ref<Object> root = LoadTemplate(path);
    if (!root) continue;
    for (const auto label : root->GetAllInChildren<LanguageTextConvert>()) {
      label->Refresh();
      if (const auto text = label->object->Get<Text>()) CheckText(*text, language, findings);
    }
  }
}

void CheckStory(const std::string& language, TextFindings& findings) {
  const auto labels = LoadTemplate(std::string(RoleGuidPanel::kPath.Path))->GetAllInChildren<Text>();
  Text& box = **std::ranges::find_if(labels, [](Ref<Text> label) { return label->object->name == "wordTxt"; });
  for (const renyujuqing& row : FromJson<std::vector<renyujuqing>>(*ReadFile(Assets::FileOf("Data/renyujuqing")))) {
    box.text = row.GetTalkLanguage();
    if (box.text.empty()) findings.Missing(fmt::format("line {} of the story is not in {}", row.ID, language));
    CheckText(box, language, findings);
  }
}
