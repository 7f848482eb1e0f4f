/*
 * Tosses a view up and lets it fall while it swells from nothing; the fall routine reports its own
 * length, and the growth is timed to that.
 */
#include "elements/magicballs/big_drop.h"

#include "board/grid_content.h"
#include "elements/motion/drop_motion.h"

REGISTER_COMPONENT(Rt11RowSpeicalBoomUtil);

Rt11RowSpeicalBoomUtil::Rt11RowSpeicalBoomUtil() {
  // The peak above the start is v² / 2g: with 5000 here, a toss of 820 to 1100 climbs about 67 to
  // 121 units.
  dropSetting.minG = dropSetting.maxG = 5000;
  dropSetting.startMinYSpeed = 820;
  dropSetting.startMaxYSpeed = 1100;
}

void Rt11RowSpeicalBoomUtil::Bind(Fields& fields) {
  fields("mb4FlyCure", mb4FlyCure);
  fields("path1SpeedMul", path1SpeedMul);
  fields("speedCure", speedCure);
  fields("minEndScale", minEndScale);
  fields("maxEndScale", maxEndScale);
  fields("scaleCure", scaleCure);
  fields("dropSetting", dropSetting);
}

void Rt11RowSpeicalBoomUtil::DropAni(Ref<Object> target, Action onFinish) {
  const auto grow = [this, target](float fallTime) {
    target->scale = Vec2(0);
    TweenScale(target, Random::Cosmetic().Range(minEndScale, maxEndScale), fallTime).SetEase(scaleCure);
  };
  Battle().dropHandler->StartRoutine(
      UINodeCommonDropUtil::DoDrop(target, std::move(onFinish), dropSetting, {this, grow}));
}
