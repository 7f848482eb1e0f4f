#include "map/screen/fish_guide.h"

#include "framework/core/delay.h"
#include "framework/popups/float_canvas.h"
#include "framework/popups/input_switches.h"
#include "framework/popups/panel_ani.h"
#include "framework/screens/scene_loader.h"
#include "map/await.h"
#include "map/panels/chapter_panel.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(FishGuid);
REGISTER_COMPONENT(MapAreaCloud);
REGISTER_COMPONENT(MapLanternLvFish);
REGISTER_COMPONENT(MapAreaGuidCanvas);

namespace {

constexpr float kTimePerButton = 0.3f, kDirectSwimTime = 0.8f;
constexpr float kGuideHideTime = 0.5f;

template <class Test>
const FishGuidPath* FirstPath(std::span<const FishGuidPath> paths, Test test) {
  const auto found = std::ranges::find_if(paths, test);
  return found == paths.end() ? nullptr : &*found;
}

// The fish hovers to the right of his stop, looking left. Mirrored where the road goes on to the right, he always
// looks along it and covers no button.
Vec2 Facing(Ref<AMapLvBtt> btt) {
  const Ref<AMapLvBtt> next = btt->chapterPanel->panelShow()->GetNextLvBttByLevel(btt);
  const float towards = next == btt ? 0 : next->object->position.x;
  return {towards > btt->object->position.x ? -1 : 1, 1};
}

Ref<MapAreaCloud> Cloud() { return MapCanvas::Instance()->cloud; }

}  // namespace

void FishGuidPath::Bind(Fields& fields) {
  fields("toLvBtt", toLvBtt);
  fields("showAniName", showAniName);
  fields("unlockAniName", unlockAniName);
}

const FishGuidPath* FishGuid::GetNextPath(Ref<AMapLvBtt> btt) const {
  // A special level sorts between the level that it follows and the next.
  const float key = btt->isSpecial() ? btt->afterLv() + 0.5f : btt->lv;
  return FirstPath(paths, [key](const FishGuidPath& path) {
    return key < (path.toLvBtt->isSpecial() ? path.toLvBtt->afterLv() : path.toLvBtt->lv);
  });
}

const FishGuidPath* FishGuid::GetPath(Ref<AMapLvBtt> btt) const {
  return FirstPath(paths, [btt](const FishGuidPath& path) { return path.toLvBtt == btt; });
}

const FishGuidPath* FishGuid::GetPath(int lv, bool isSpecial) const {
  return FirstPath(paths, [=](const FishGuidPath& path) { return path.toLvBtt->Is(lv, isSpecial); });
}

const FishGuidPath* FishGuid::GetNextShowPath(int index) const {
  const auto later = std::span(paths).subspan(std::clamp<std::ptrdiff_t>(index + 1, 0, std::ssize(paths)));
  return FirstPath(later, [](const FishGuidPath& path) { return !path.showAniName.empty(); });
}

void FishGuid::InitCloud(int index) const {
  const FishGuidPath* closed = GetNextShowPath(index);
  if (!closed) return HideCloud();
  if (Cloud()) Cloud()->PlayXHAni(closed->showAniName);
}

void FishGuid::UnLockPath(const FishGuidPath* path) const {
  if (!path || !Cloud() || path->unlockAniName.empty()) return;
  const FishGuidPath* closed = GetNextShowPath(IndexOf(path));
  Cloud()->UnLockShow(path->unlockAniName, closed ? closed->showAniName : "");
}

void FishGuid::HideCloud() const {
  if (Cloud()) Cloud()->Hide();
}

void MapAreaCloud::PlayXHAni(const std::string& name) {
  object->SetActive(true);
  skAni->Play(name, true);
}

void MapAreaCloud::UnLockShow(const std::string& clearing, const std::string& next) {
  object->SetActive(true);
  skAni->Play(clearing, false, {this, [this, next] { next.empty() ? Hide() : PlayXHAni(next); }});
}

void MapLanternLvFish::Show(bool value) {
  object->SetActive(value);
  skAni->Play("XH", true);
}

void MapLanternLvFish::PlaceAt(Ref<AMapLvBtt> btt) {
  object->SetWorldPosition(btt->GetFishPos());
  object->scale = Facing(btt);
}

Vec2 MapLanternLvFish::LocalStop(const AMapLvBtt& btt) const { return object->Parent()->ToLocal(btt.GetFishPos()); }

void MapLanternLvFish::SetOff() {
  UIEventSystem::EnableInput(false);
  skAni->Play("YD", true);
  MapCanvas::Instance()->CameraFollow(object, true);
  KillTweens(object);
  StopAllRoutines();
}

Action MapLanternLvFish::Arrival(Action onFinish) {
  const auto arrive = [this, onFinish] {
    UIEventSystem::EnableInput(true);
    MapCanvas::Instance()->CameraFollow(nullptr, false);
    skAni->Play("XH", true);
    onFinish();
  };
  return {this, arrive};
}

void MapLanternLvFish::MoveByPath(const std::vector<Ref<AMapLvBtt>>& btts, Callback<Ref<AMapLvBtt>> onArrive,
                                  Action onFinish) {
  SetOff();
  std::vector<Vec2> stops;
  for (const Ref<AMapLvBtt> btt : btts) stops.push_back(LocalStop(*btt));
  object->SetLocalPosition(stops.front());

  PathOptions options;
  options.local = true;
  const auto pass = [this, btts, onArrive](int index) {
    TweenScale(object, Facing(btts[index]), kTimePerButton);
    if (index > 0) onArrive(btts[index]);
  };
  options.onWaypoint = {this, pass};
  TweenPath(object, stops, (stops.size() - 1) * kTimePerButton, options)
      .SetEase(Ease::Linear)
      .OnComplete(Arrival(std::move(onFinish)));
}

void MapLanternLvFish::MoveTo(Ref<AMapLvBtt> btt, Action onFinish) {
  // A hidden fish could start no routine, and input would stay off.
  if (!object->ActiveInHierarchy()) return onFinish();
  SetOff();
  TweenScale(object, Facing(btt), kDirectSwimTime);
  StartRoutine(Swimming(LocalStop(*btt), std::move(onFinish)));
}

Routine MapLanternLvFish::Swimming(Vec2 local, Action onFinish) {
  co_await Until([] { return !SceneLoader::IsLoading(); });
  TweenLocalMove(object, local, kDirectSwimTime).OnComplete(Arrival(std::move(onFinish)));
}

void MapAreaGuidCanvas::Bind(Fields& fields) {
  fields("mRootsCanvas", mRootsCanvas);
  fields("cGroups", cGroups);
  fields("aniRoot", aniRoot);
  fields.Operation("Hide", this, &MapAreaGuidCanvas::Hide);
}

void MapAreaGuidCanvas::Prepare(bool ban) {
  banShow = ban;
  object->SetActive(false);
}

void MapAreaGuidCanvas::ShowIfHidden() {
  if (!object->ActiveSelf()) Show();
}

void MapAreaGuidCanvas::Show() {
  if (mRootsCanvas) mRootsCanvas->layer = Layer::upUI;
  object->SetActive(!banShow);
  if (banShow) return;
  _hiding = false;
  KillDelay(this);
  for (const Ref<CanvasGroup> group : cGroups) UIPanelAni::ShowCanvasGroup(group);
  aniRoot->Play("Guid_MoveIn");
  // An open note takes the back key before the map does: the first press closes it, the next one asks to quit.
  EscKeyListener::Instance()->Register(this, [this] { Hide(); });
  // A card or any other popup takes the player's eye: the note would only stand beneath it.
  FloatCanvasEvent::Get().showEvent.Add(this, [this](Ref<AFloatCanvas>) { Hide(); });
}

void MapAreaGuidCanvas::Hide() {
  if (std::exchange(_hiding, true)) return;
  EscKeyListener::UnRegister(this);
  FloatCanvasEvent::Get().showEvent.Remove(this);
  aniRoot->Play("Guid_MoveOut");
  const auto vanish = [this] { object->SetActive(false); };
  Delay(this, vanish, kGuideHideTime);
}

// The note stays beside its gift as the map scrolls, but moves out from under the buttons beside the map and the bar
// above it, so that all of it can be read and closed; and then off the gift that it explains, the player's marker and
// the guide fish.
void MapAreaGuidCanvas::LateUpdate() {
  object->position = object->rest.position;
  if (!aniRoot) return;
  // Measured as it ends up, not as small as it pops in.
  const Ref<Object> root = aniRoot->object;
  const Vec2 scale = std::exchange(root->scale, root->rest.scale);
  const Rect note = DrawnRect(*root);
  root->scale = scale;
  const Rect clear = MapClearArea();
  const auto inside = [](float low, float high, float from, float to) {
    if (high - low > to - from) return (from + to - low - high) / 2;
    return low < from ? from - low : high > to ? to - high : 0.f;
  };
  const Vec2 shift{inside(note.min.x, note.max.x, clear.min.x, clear.max.x),
                   inside(note.min.y, note.max.y, clear.min.y, clear.max.y)};
  const Rect placed{note.min + shift, note.max + shift};
  std::vector<Rect> keepInSight = MapMarks();
  for (const Ref<Object> beside : object->Parent()->Children()) {
    if (beside != object && beside->ActiveInHierarchy()) keepInSight.push_back(DrawnRect(*beside));
  }
  const Vec2 off = shift + ShiftOff(placed, keepInSight, clear);
  if (off != Vec2(0)) object->SetWorldPosition(object->WorldPosition() + off);
}

void MapAreaGuidCanvas::OnDisable() {
  EscKeyListener::UnRegister(this);
  FloatCanvasEvent::Get().showEvent.Remove(this);
}

void MapAreaGuidCanvas::AutoLink() { cGroups = {object->Find("Root")->Get<CanvasGroup>()}; }
