/*
 * Keeps the map's scrolling within the chapter's panel and runs the small controls around it:
 * foreground, fog, chapter arrows, number plate and farewell. SetNowAnchorRect measures a panel
 * and derives one pair of bounds for the camera and a looser pair for drags, so it has to run for
 * a new panel before ClampCamera and the scroll callback can give fitting results. The other
 * components work independently of those bounds.
 */
#include "map/screen/map_controls.h"

#include "framework/text/language_util.h"
#include "framework/utility/tool_core.h"
#include "map/await.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(MapScrollContentControl);
REGISTER_COMPONENT(MapChapterUIStuff);
REGISTER_COMPONENT(ChapterChangeBtt);
REGISTER_COMPONENT(ChapterIndexText);
REGISTER_COMPONENT(ComingSoonCanvas);

namespace {
constexpr float kDragSlack = 50;
constexpr float kWidestHalfMap = 1260;
}  // namespace

void MapScrollContentControl::Bind(Fields& fields) {
  fields("scrollRt", scrollRt);
  fields("ChapterRoot", ChapterRoot);
  fields("ContextRect", ContextRect);
  fields.Operation("OnScrollDrag", this, &MapScrollContentControl::OnScrollDrag);
}

void MapScrollContentControl::Start() {
  scrollRt->onValueChanged.Add(this, [this](Vec2) { OnScrollDragY(); });
}

void MapScrollContentControl::SetNowAnchorRect(Ref<Object> rect) {
  mChapterAnchorRect = rect;
  // A null rect clears the anchor but leaves the content and the former bounds as they are.
  if (!rect) return;
  scrollRt->StopMovement();
  ContextRect->size.y = rect->LocalRect().Size().y;
  ChapterRoot->position = {0, -rect->position.y};
  // The bounds follow from the content height set above. A panel 3500 high gives mUp 2800 and
  // mDown 700 for the camera, and 2850 and 650 for a drag.
  mUp = ContextRect->size.y - mScreenCameraHeight;
  mDown = mScreenCameraHeight;
  mUp_more = mUp + kDragSlack;
  mDown_more = mDown - kDragSlack;
}

void MapScrollContentControl::OnScrollDragY() {
  float& y = ContextRect->position.y;
  y = y < mDown_more ? mDown_more : std::min(y, mUp_more);
}

void MapScrollContentControl::OnScrollDrag() {
  const Vec2 view = Camera::View().Size();
  // The view's width is first scaled to the default view height. A scaled width of 1000 leaves 760
  // to either side; from 2520 on the limit is 0, which keeps the map centred and the clamp's
  // bounds in order.
  const float limit = std::max(0.f, kWidestHalfMap - 0.5f * view.x * Camera::kDefaultView.y / view.y);
  ContextRect->position.x = std::clamp(ContextRect->position.x, -limit, limit);
}

void MapChapterUIStuff::Bind(Fields& fields) {
  fields("mforegroudRoot", mforegroudRoot);
  fields("mCloudObj", mCloudObj);
}

void MapChapterUIStuff::SetChapterforegroud(int chapterIndex) {
  ToolCore::DeleteAllChild(mforegroudRoot);
  const Ref<Object> foreground =
      Instantiate(fmt::format("Prefabs/Chapters/Foreground/ChapterFore{}", chapterIndex + 1), mforegroudRoot);
  if (!foreground) return;
  // Anchors from 0 to 1 with no size of its own stretch the foreground over its whole root.
  foreground->anchorMin = foreground->position = foreground->size = Vec2(0);
  foreground->anchorMax = Vec2(1);
}

void MapChapterUIStuff::SetStuffDynamic(Ref<Object> rect) {
  mCloudObj->SetLocalPosition({0, -0.5f * rect->LocalRect().Size().y});
}

void ChapterChangeBtt::Bind(Fields& fields) {
  fields("img", img);
  fields("validObj", validObj);
}

void ChapterChangeBtt::SetValid(bool valid) {
  _valid = valid;
  validObj->SetActive(valid);
  img->SetNativeSize();
}

void ChapterChangeBtt::OnPointerClick(const PointerEvent&) {
  if (_valid && !MapCanvas::Instance()->IsShowing()) onClick();
}

void ChapterIndexText::Start() {
  Write();
  LanguageUtil::instance().onLanguageChange.Add(this, &ChapterIndexText::Write);
}

// The language object is shared and may outlast this plate, so the listener has to go with it.
void ChapterIndexText::OnDestroy() { LanguageUtil::instance().onLanguageChange.Remove(this); }

void ChapterIndexText::Write() {
  if (const auto label = object->Get<LanguageTextConvert>()) label->Convert(Tr("map_chaptertip", index));
}

void ComingSoonCanvas::Show() {
  object->SetActive(true);
  // An earlier run would otherwise go on and switch the object off in the middle of the new one.
  StopAllRoutines();
  StartRoutine(Showing());
}

Routine ComingSoonCanvas::Showing() {
  skAni->Play("comingsoon_RC");
  co_await Seconds(0.5f);
  skAni->Play("comingsoon_XH", true);
  co_await Seconds(1);
  co_await PlayOnce(skAni, "comingsoon_TC");
  object->SetActive(false);
}
