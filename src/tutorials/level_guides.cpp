#include "board/grid_content.h"
#include "framework/text/language_util.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/battle/tool_panel.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "tutorials/battle_guid_canvas.h"
#include "tutorials/click_guide.h"
#include "tutorials/guid_hand.h"
#include "tutorials/role_simple_guid_panel.h"

// The cards that go on to point at a control once they have closed.
namespace {

using enum CellColorType;

Ref<UILvMagicBallShow> Gauge(CellColorType color) { return Battle().magicBallPanel->GetShowByColor(color); }

constexpr auto kAlways = [](auto&&...) { return true; };

// Swapping the two balls.
class Lv3GuidCanvas : public BattleGuidCanvas {
  void SetUp() override {
    PointUntil(Battle().cellSpawn->stepCount->object, false, Battle().cellSpawn->onSwitchCellEvent, kAlways);
  }
};

class Lv4GuidCanvas : public BattleGuidCanvas {};

// Points at the booster button in this position until it is used.
template <int kButton>
class ToolGuidCanvas : public BattleGuidCanvas {
  void SetUp() override {
    UILvToolPanel& panel = *Battle().toolPanel;
    // The last button's hand comes from the right, where it covers no other button.
    const bool faceLeft = kButton + 1 == std::ssize(panel.btts);
    PointUntil(panel.btts[kButton]->object, faceLeft, panel.onUseToolEvent,
               [button = panel.btts[kButton]](const UILvToolBtt& used) { return &used == button.Get(); });
  }
};

enum class ClickGuide { Without, With };

// Once all its gauges are full, points at each of them until it is used.
template <ClickGuide kClickGuide, CellColorType... kColors>
class GaugeGuidCanvas : public BattleGuidCanvas {
  void SetUp() override {
    for (const CellColorType color : {kColors...})
      Gauge(color)->onFullEvent.Add(Watcher(), [this](auto&&) { OnFull(); });
    OnFull();
  }

  void OnFull() {
    if (!(Gauge(kColors)->IsFull() && ...)) return;
    (ShowHand(kColors), ...);
    if (kClickGuide == ClickGuide::With) Battle().toolPanel->mGuideTemplate->GuideMagicBall({Gauge(kColors)...});
  }

  void ShowHand(CellColorType color) {
    const Ref<UILvMagicBallShow> gauge = Gauge(color);
    gauge->onFullEvent.Remove(Watcher());
    PointUntil(gauge->object, color == Blue || color == Yellow, gauge->onUseEvent, kAlways);
  }
};

// Buying a magic ball. It has no card: it only waits for the red gauge to gain its first charge.
class Lv7GuidCanvas : public BattleGuidCanvas {
  void Show() override {
    if (!mRedBall) {
      mRedBall = Gauge(Red);
      mRedBall->onFillEvent.Add(Watcher(), [this](auto&&) { OnFilled(); });
    }
    // The hide callback, which goes on with the level's start, runs only when an active canvas is disabled.
    object->SetActive(true);
    object->SetActive(false);
  }

  void OnFilled() {
    mRedBall->onFillEvent.Remove(Watcher());
    _hand1 = PointAt(mRedBall->object, false);
    mRedBall->onBuyEvent.Add(Watcher(), [this](auto&&) { OnBuy(); });
    mRedBall->buyGuid = true;
    Battle().toolPanel->mGuideTemplate->GuideMagicBall({mRedBall});
  }

  void OnBuy() {
    mRedBall->onBuyEvent.Remove(Watcher());
    mRedBall->buyGuid = false;
    LetGo(_hand1);
    RoleSimpleGuidPanel::Instance()->StartShow(Tr("guide_sptalk_1"), false);
    KvFBLogManager::MirtaPostCustomEvent("starText");
  }

  void EndGuide() override {
    BattleGuidCanvas::EndGuide();
    if (mRedBall) mRedBall->buyGuid = false;
    // Its advice goes with the purchase dialog that it explains.
    if (RoleSimpleGuidPanel::InstanceIsActive()) RoleSimpleGuidPanel::Instance()->Hide();
  }

  Ref<UILvMagicBallShow> mRedBall;
  Ref<GuidHandEffect> _hand1;
};

using Lv5GuidCanvas = GaugeGuidCanvas<ClickGuide::With, Red>;
using Lv8GuidCanvas = GaugeGuidCanvas<ClickGuide::With, Green>;
using Lv10GuidCanvas = GaugeGuidCanvas<ClickGuide::Without, Red, Green>;
using Lv12GuidCanvas = ToolGuidCanvas<1>;
using Lv13GuidCanvas = ToolGuidCanvas<0>;
using Lv14GuidCanvas = ToolGuidCanvas<2>;
using Lv15GuidCanvas = GaugeGuidCanvas<ClickGuide::With, Blue>;
using Lv17GuidCanvas = GaugeGuidCanvas<ClickGuide::Without, Red, Green, Blue>;
using Lv18GuidCanvas = GaugeGuidCanvas<ClickGuide::With, Yellow>;
using Lv20GuidCanvas = GaugeGuidCanvas<ClickGuide::With, Red, Green, Blue, Yellow>;
using Lv22GuidCanvas = ToolGuidCanvas<3>;
using GuidCanvas_2SkillCombine = GaugeGuidCanvas<ClickGuide::With, Red, Yellow>;
using GuidCanvas_3SkillCombine = GaugeGuidCanvas<ClickGuide::With, Red, Yellow, Blue>;

}  // namespace

REGISTER_COMPONENT(Lv3GuidCanvas);
REGISTER_COMPONENT(Lv4GuidCanvas);
REGISTER_COMPONENT(Lv5GuidCanvas);
REGISTER_COMPONENT(Lv7GuidCanvas);
REGISTER_COMPONENT(Lv8GuidCanvas);
REGISTER_COMPONENT(Lv10GuidCanvas);
REGISTER_COMPONENT(Lv12GuidCanvas);
REGISTER_COMPONENT(Lv13GuidCanvas);
REGISTER_COMPONENT(Lv14GuidCanvas);
REGISTER_COMPONENT(Lv15GuidCanvas);
REGISTER_COMPONENT(Lv17GuidCanvas);
REGISTER_COMPONENT(Lv18GuidCanvas);
REGISTER_COMPONENT(Lv20GuidCanvas);
REGISTER_COMPONENT(Lv22GuidCanvas);
REGISTER_COMPONENT(GuidCanvas_2SkillCombine);
REGISTER_COMPONENT(GuidCanvas_3SkillCombine);
