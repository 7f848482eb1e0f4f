#include "tutorials/role_simple_guid_panel.h"

#include "data/game_run_time_data.h"
#include "framework/text/language_util.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "tutorials/guid_hand.h"

REGISTER_COMPONENT(RoleSimpleGuidPanel);

namespace {
constexpr float kFadeTime = 0.3f;
// The level that teaches buying a magic ball.
constexpr int kBuyGuideLv = 7;
}  // namespace

void RoleSimpleGuidPanel::Bind(Fields& fields) {
  fields("cg", cg);
  fields("handAni", handAni);
  fields("mTalkText", mTalkText);
  fields.Operation("CliclPanel", this, &RoleSimpleGuidPanel::CliclPanel);
}

void RoleSimpleGuidPanel::StartShow(std::string text, bool isShowHand) {
  hiding_ = false;
  object->SetActive(true);
  mTalkText->Convert(std::move(text));
  KillTweens(cg);
  TweenFade(cg, 1, kFadeTime);
  handAni->object->SetActive(isShowHand);
  if (isShowHand) HandAni::Point(handAni);
}

// A second tap would start the fade over, and impatient tapping would keep the unseen panel up for ever.
void RoleSimpleGuidPanel::CliclPanel() {
  if (!hiding_) Hide();
}

void RoleSimpleGuidPanel::Hide(Action onFinish) {
  hiding_ = true;
  HandAni::Dismiss(handAni);
  KillTweens(cg);
  const auto onFaded = [this, onFinish] {
    object->SetActive(false);
    onFinish();
  };
  TweenFade(cg, 0, kFadeTime).OnComplete({this, onFaded});
  if (GameRunTimeData::Instance()->currentLv == kBuyGuideLv) KvFBLogManager::MirtaPostCustomEvent("starCloseT");
}
