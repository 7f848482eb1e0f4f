/*
 * Runs a popup from its opening to the end of its close, and keeps the record of windows that wait
 * under others. Show activates the object, whereupon OnEnable announces it and takes the back key.
 * Hide only starts the closing animation; the popup counts as closed when OnDisable runs, which
 * fires the hide callback and then brings back what this popup covered. The covered list and the
 * banner's present holder sit in RunState, shared between popups.
 */
#include "framework/popups/float_canvas.h"

#include "data/sound_const.h"
#include "framework/core/delay.h"
#include "framework/popups/input_switches.h"
#include "framework/popups/panel_ani.h"
#include "framework/sound/sound_manager.h"
#include "platform/ads/kv_ads_manager.h"

REGISTER_COMPONENT(MyGraphicRaycaster);

namespace {

// A popup that is hidden for as long as another one is open.
struct OverlayCanvasDomain {
  Ref<ICanvas> canvas;
  Ref<AFloatCanvas> overlay;
  Action callFun, hideFun;
};

struct Popups {
  std::vector<OverlayCanvasDomain> _overlayCanvasList;  // newest first
  Ref<AFloatCanvas> _adsShowCater;
};

}  // namespace

void MyGraphicRaycaster::Bind(Fields& fields) {
  fields("bg", bg);
  fields("ban", ban);
}

void FloatCanvasEvent::ShowFloatCanvas(Ref<AFloatCanvas> popup) {
  Get().canvas = popup;
  Get().showEvent(popup);
}

void AFloatCanvas::Bind(Fields& fields) {
  fields("myRayCaster", myRayCaster);
  fields("_showBannerAds", _showBannerAds);
  fields("_listenEscKey", _listenEscKey);
  fields("root", root);
  fields("cGroups", cGroups);
  fields.Operation("Hide", this, &AFloatCanvas::Hide);
}

void AFloatCanvas::Show() {
  PlayShowSound();
  ShowNoSound();
}

void AFloatCanvas::Show(Action onHide) {
  _onHide = std::move(onHide);
  Show();
}

void AFloatCanvas::PlayShowSound() { PlaySound(SoundConst::UI_WINDOW_SHOW); }

void AFloatCanvas::ShowNoSound() {
  // Drops the pending end of a close, which would otherwise deactivate the popup just reopened.
  closing_.reset();
  object->SetAsLastSibling();
  // Shown again in mid-close it gets no enable hook, yet it is the newest popup once more.
  if (std::exchange(_hiding, false) && ActiveAndEnabled()) AFloatCanvas::OnEnable();
  object->SetActive(true);
  if (root) UIPanelAni::OpenPanel(object, root);
  for (const Ref<CanvasGroup> group : cGroups) {
    if (group) UIPanelAni::ShowCanvasGroup(group);
  }
  if (!_showBannerAds) return;
  KvADSManager::ShowBannerAds("start");
  RunState<Popups>()._adsShowCater = this;
}

void AFloatCanvas::ShowOverlay(Ref<ICanvas> oldPanel, Action callFun) {
  auto& covered = RunState<Popups>()._overlayCanvasList;
  // The callback is taken out before the old panel hides, so being covered does not report a
  // close. With B over A and then C over B, the list reads {B, C}, {A, B}.
  covered.insert(covered.begin(), {oldPanel, this, std::move(callFun), oldPanel->HideFun().Take()});
  Show();
  oldPanel->Hide();
}

void AFloatCanvas::Hide() {
  if (!object->ActiveSelf()) return;
  if (myRayCaster) myRayCaster->ban = true;
  // A second Hide during the close stops here, so the clip and its timer start once.
  if (std::exchange(_hiding, true)) return;
  const Owner close = &closing_.emplace();
  const auto deactivate = [this] { object->SetActive(false); };
  if (root)
    UIPanelAni::PlayCoseAni(object, root, {close, [this] { AfterHideAni(); }});
  else
    Delay(close, deactivate, UIPanelAni::CLOSE_TIME);
  for (const Ref<CanvasGroup> group : cGroups) {
    if (group) UIPanelAni::HideCanvasGroup(group);
  }
}

void AFloatCanvas::Withdraw() {
  auto& covered = RunState<Popups>()._overlayCanvasList;
  const auto waiting = std::ranges::find_if(covered, [this](const auto& entry) { return entry.canvas == this; });
  if (waiting == covered.end()) return Hide();
  // Moved out before the erase destroys the entry.
  const Action onHide = std::move(waiting->hideFun);
  covered.erase(waiting);
  onHide();
}

void AFloatCanvas::OnEnable() {
  if (myRayCaster) myRayCaster->ban = false;
  FloatCanvasEvent::ShowFloatCanvas(this);
  if (_listenEscKey) EscKeyListener::Instance()->Register(this, [this] { OnEscKey(); });
}

void AFloatCanvas::OnDisable() {
  if (_listenEscKey) EscKeyListener::UnRegister(this);
  // Once another popup has claimed the banner, closing this one leaves it up.
  if (RunState<Popups>()._adsShowCater == this) KvADSManager::HideBAnnnerAds();
  _hiding = false;
  closing_.reset();
  _onHide.Take()();
  RestoreCovered();
}

// With A under B under C, hiding B finds B listed as a canvas and leaves A waiting; closing C
// shows B, and closing B then shows A.
void AFloatCanvas::RestoreCovered() {
  auto& covered = RunState<Popups>()._overlayCanvasList;
  std::erase_if(covered, [](const OverlayCanvasDomain& entry) { return !entry.canvas || !entry.overlay; });
  // A popup that is only waiting under a further overlay has not closed.
  const bool waiting = std::ranges::any_of(covered, [this](const auto& entry) { return entry.canvas == this; });
  if (waiting || Scenes::IsUnloading()) return;
  const auto mine = std::ranges::find(covered, Ref<AFloatCanvas>(this), &OverlayCanvasDomain::overlay);
  if (mine == covered.end()) return;
  // The entry leaves the list before Show, which runs code that can change the list. The callback
  // goes back afterwards, ready for the canvas's real close.
  const OverlayCanvasDomain entry = std::move(*mine);
  covered.erase(mine);
  entry.canvas->Show();
  entry.canvas->HideFun() = entry.hideFun;
  entry.callFun();
}
