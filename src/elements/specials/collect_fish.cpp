/*
 * Gives the fish cell its idle tricks, its way out to the goal counter, and a look chosen by the
 * level. While bound, the view loops in Idling. CollectAni moves the view under the fly root, and
 * PlayExitAni waits for its turn, stops the idling and plays the freeing animation. The flight
 * starts when that animation ends, and the end of the flight releases the view.
 */
#include "elements/specials/collect_fish.h"

#include "board/grid_content.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "elements/protocol/primit_cell.h"
#include "framework/core/delay.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/cell_fly_ani.h"

namespace {

// Fish that are freed together leave one after another.
constexpr float kExitSpacing = 0.05f;

bool Chance(int percent) { return Random::Cosmetic().Range(0, 100) < percent; }

// A fish that idles in its bubble, with a trick now and then.
class UILvCollectFishNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override {
    UILvCommonCustomNodeUI::Bind(fields);
    fields("skAni", skAni);
  }

  void PlayExitAni(Action onReady) {
    struct Exits {
      double _nextFlyTime = 0;
    };
    double& _nextFlyTime = RunState<Exits>()._nextFlyTime;
    // The stored time is shared by the fish views: three freed at 10.00 s leave at 10.00, 10.05
    // and 10.10. Once it has passed, the next fish leaves without delay.
    const double start = std::max(_nextFlyTime, Time::Now());
    _nextFlyTime = start + kExitSpacing;
    const auto leave = [this, onReady] { Exit(onReady); };
    Delay(this, leave, static_cast<float>(start - Time::Now()));
  }

 private:
  void OnInit() override {
    // Colours past Blue get no skin of their own and keep the one already set.
    if (Cell().colorType() <= CellColorType::Blue) skAni->SetSkin(CapitalColorName(Cell().colorType()));
    StartRoutine(Idling());
  }

  Routine Idling() {
    for (float rest = Random::Cosmetic().Range(3, 5);; rest = Random::Cosmetic().Range(2.5f, 5.f)) {
      skAni->Play("XH", true);
      co_await Seconds(rest);
      const bool simple = Chance(64);
      // Of 100 tricks about 40 are SJ, 24 SJ1, 18 SJ2 and 18 SJ3.
      const char* _nowRAniName = simple       ? (Random::Cosmetic().Range(0, 64) < 40 ? "SJ" : "SJ1")
                                 : Chance(50) ? "SJ2"
                                              : "SJ3";
      co_await Playing(_nowRAniName);
      // Simple tricks repeat half the time. The others repeat in 20 of 100 cases, and half of the
      // remaining 80 go on to SJ4 instead.
      if (Chance(simple ? 50 : 20)) {
        co_await Playing(_nowRAniName);
      } else if (!simple && Chance(50)) {
        co_await Playing("SJ4");
      }
    }
  }

  Routine Playing(const char* animation) {
    Signal played;
    skAni->Play(animation, false, played.Setter());
    co_await played;
  }

  void Exit(Action onReady) {
    // Otherwise the idle loop would wake up and play a trick over the exit.
    StopAllRoutines();
    const auto freed = [this, onReady] {
      skAni->Play("TC2", true);
      onReady();
    };
    skAni->Play("TC", false, {this, freed});
  }

  Ref<Skeleton> skAni;
};

// Matches like a bubble of its colour, and then swims to the goal counter.
class RtCollectFishCell : public ARtCanAsPrimitCell {
 public:
  void InitUI(Ref<AUILvGridNode> node) override {
    ARtCanAsPrimitCell::InitUI(node);
    _customUINode = CustomView<UILvCollectFishNodeUI>();
  }

  void CollectAni(Vec2 target, Action onFinish) override {
    Battle().ShowScore(GetScore(), WorldPosition(), colorType());
    const Ref<Object> view = uiNode()->object;
    KillTweens(view);
    view->SetParent(Battle().collectFlyRoot);
    PlaySound(SoundConst::collect_fish);
    const Action arrive = ReleaseViewThen(onFinish);
    // Copies what it needs, because it runs only after the exit animation, when this call has
    // returned.
    const auto swim = [=] { CommonCellFlyAniUtil::Instance()->PlayFlyAni(view, target, arrive); };
    _customUINode->PlayExitAni({this, swim});
  }

 private:
  Ref<UILvCollectFishNodeUI> _customUINode;
};

}  // namespace

REGISTER_COMPONENT(UILvCollectFishNodeUI);
REGISTER_KIND(ACellDesign, CollectFishCellDesign);

void CollectFinishColorIconSet::Bind(Fields& fields) {
  fields("icon", icon);
  fields("uiNode", uiNode);
}

void CollectFishCellDesign::Bind(Fields& fields) {
  ACollectCellDesign::Bind(fields);
  fields("commonIcon", commonIcon);
  fields("keyIcon", keyIcon);
}

const Sprite* CollectFishCellDesign::GetIcon(const LvDesign* design, int) const {
  // Without a level the common icon is used, while GetNodeUI gives no view at all.
  return GetIconSet(design ? design->fishType : CollectFishIconType::Common).icon;
}

Ref<Object> CollectFishCellDesign::GetNodeUI(const LvDesign* design) const {
  return design ? GetIconSet(design->fishType).uiNode : nullptr;
}

std::unique_ptr<ARuntimeCell> CollectFishCellDesign::DoCreateRuntimeCell() const {
  return std::make_unique<RtCollectFishCell>();
}
