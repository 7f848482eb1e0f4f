/*
 * Opens the popups that close a chapter, describe it or show a clue. Finish tips are loaded by
 * chapter number and kept per chapter, while the description and the clue have a canvas of their
 * own.
 */
#include "map/panels/chapter_tips.h"

#include "framework/text/language_util.h"

REGISTER_COMPONENT(CommonChapterFinishTipCanvas);
REGISTER_COMPONENT(CommonChapterDescriptionTip);
REGISTER_COMPONENT(Chapter1FinishTip);
REGISTER_COMPONENT(Chapter2FinishTip);
REGISTER_COMPONENT(Chapter3FinishTip);
REGISTER_COMPONENT(Chapter3ClueTip);

namespace {
constexpr std::array kClues{"Someone saw your mother two days ago.She went to the NORTH.",
                            "I'll go to your uncle's home at first.Meet me there.",
                            "Find the ships on the sea. I'll be there."};
}

void CommonChapterFinishTip::Show(int chapterIndex, Action onFinish) {
  // A reference into the map, so the assignment below stores the new popup for later calls. Index
  // 0 loads Chapter1FinishTip.
  Ref<AChapterFinishTipCanvas>& tip = RunState<std::map<int, Ref<AChapterFinishTipCanvas>>>()[chapterIndex];
  const std::string path = fmt::format("Prefabs/Canvas/Chapter/Chapter{}FinishTip", chapterIndex + 1);
  if (!tip && Assets::Exists(path)) tip = Instantiate(LoadTemplate<AChapterFinishTipCanvas>(path));
  if (!tip) return onFinish();
  tip->Show(std::move(onFinish));
}

void CommonChapterDescriptionTip::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("desTxt", desTxt);
}

void CommonChapterDescriptionTip::ShowDes(std::string_view key) {
  Show();
  desTxt->Convert(Tr(key));
}

void Chapter3ClueTip::Bind(Fields& fields) {
  AChapterTipHolder::Bind(fields);
  fields("txt", txt);
}

// The popup opens for an index out of range too, so a caller waiting on `onHide` is not left
// without it.
void Chapter3ClueTip::ShowClue(int index, Action onHide) {
  if (index >= 0 && index < std::ssize(kClues)) txt->text = kClues[index];
  tipCanvas->Show(std::move(onHide));
}
