/*
 * Settles a won level and stages its win screen. Record books the gold, stars and progress and
 * chooses between gift boxes, a video for more gold, or neither, while Showing reveals the
 * matching parts in timed steps. Animation events bring in the pig or the mermaid and fade the
 * texts. In normal levels the piggy bank's stored value is raised at once, and Diamonds lets the
 * number on screen catch up with it. BeforeLeaving clears the screen and counts the level's end
 * for interstitials.
 */
#include "hud/result/lv_win2_canvas.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "economy/purchase.h"
#include "framework/effects/effect_players.h"
#include "framework/text/language_util.h"
#include "hud/result/level_end_ads.h"
#include "hud/result/win_gift_boxes.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(LvWin2Canvas);

namespace {

using ArchiveDao::kSavingPotCapacity;

constexpr int kGoldPerCoin = 10;
constexpr int kLastSpecialWithoutBoxes = 20;
constexpr int kPlumpPigAt = 150, kFullPigState = 3;
constexpr int kVideoDiamonds = 2;

void Sparkle(Ref<Text> label) {
  const auto effect = ToolEffectPlay::LoadEffectPlayTray("Prefabs/FX/Win_GetMoreReward");
  // Without the effect the reward still goes through, just with no sparkle.
  if (!effect) return;
  effect->object->SetWorldPosition(label->object->WorldPosition());
  effect->PlayAndDestory();
}

}  // namespace

void LvWin2Canvas::Bind(Fields& fields) {
  AWinCanvas::Bind(fields);
  fields("mgoldPig", mgoldPig);
  fields("mDiamondAnimation", mDiamondAnimation);
  fields("mUICanvas", mUICanvas);
  fields("mSpecial10", mSpecial10);
  fields("mGlodRewardText", mGlodRewardText);
  fields("mSorceText", mSorceText);
  fields("mLevelType", mLevelType);
  fields("mContinue", mContinue);
  fields("mPigDiandomText", mPigDiandomText);
  fields("mGoldTextAlpha", mGoldTextAlpha);
  fields("mLevelInfoTextAlpha", mLevelInfoTextAlpha);
  fields("mMoreReward", mMoreReward);
  fields("mMoreGDShow", mMoreGDShow);
  fields("mMoreGoldShow", mMoreGoldShow);
  fields("mAdsMoreGoldText", mAdsMoreGoldText);
  fields("mAdsMoreGoldOnlyText", mAdsMoreGoldOnlyText);
  fields("mMatrixPanel", mMatrixPanel);
  fields("mNormalLevelGold", mNormalLevelGold);
  fields("mNormalLevelMoreGold", mNormalLevelMoreGold);
  fields("mSpecialLevelMoreGold", mSpecialLevelMoreGold);
  fields.Operation("GoToNextLv", this, &LvWin2Canvas::GoToNextLv);
  fields.Operation("WatchAdsToGetMoreReward", this, &LvWin2Canvas::WatchAdsToGetMoreReward);
}

void LvWin2Canvas::Show() {
  if (GameRunTimeData::Instance()->mIsReturnHp) HpDao::AddHp(1);
  AWinCanvas::Show();
  mIsGlodPigMode = !result_.special;
  mSpecial10->SetActive(result_.special);
  if (mIsGlodPigMode) FillPiggyBank();
}

// A special level pays by its target, so a needCount of 12 gives 120 gold; a normal level pays a
// fixed sum.
int LvWin2Canvas::WinGold() const { return result_.special ? result_.needCount * kGoldPerCoin : mNormalLevelGold; }

void LvWin2Canvas::Record() {
  const auto [level, special, stars, score, needCount] = result_;
  // Compared before FinishLv records the win, as that may move the current level. A replayed
  // normal level therefore pays no gold and offers neither boxes nor a video.
  mIsRewardMode = special || level == LvDao::GetCurrentLv();
  // Special level 20 still offers the gold video, and 21 is the first with gift boxes. A normal
  // level has boxes whenever it pays gold.
  mIsMatrixMode = special ? level > kLastSpecialWithoutBoxes : mIsRewardMode;
  mRewardAdsString = mIsMatrixMode ? kGiftVideoPlacement : "enddouble";
  if (special) KvFBLogManager::OtherGetGold(WinGold());
  if (mIsRewardMode) ArchiveDao::AddGold(WinGold());
  KvTarvoLogManager::EWinLevel(level, stars, score);
  LvDao::FinishLv(level, stars, special);
  ArchiveDao::Save();
  KvFBLogManager::WinLv(level, special, stars);

  star->SetSkin(mIsRewardMode ? "jl" : "nojl");
  mLevelType->Convert(Tr(special ? "map_enter_splevel" : "map_enter_level", level));
  mGlodRewardText->text = fmt::format("+{}", WinGold());
  mSorceText->text = std::to_string(score);
}

Routine LvWin2Canvas::Showing() {
  // Everything that enters later is switched off first, so nothing shows ahead of its cue.
  for (const Ref<Object> later : {mContinue, mMoreReward, mMatrixPanel->object, mgoldPig->object,
                                  mDiamondAnimation->object, mPigDiandomText->object})
    later->SetActive(false);
  mGoldTextAlpha->alpha = mLevelInfoTextAlpha->alpha = 0;
  co_await Seconds(5);

  // The continue button appears after 9.3 seconds with gift boxes, after 7 with a gold offer, and
  // after 5 when there is neither.
  if (mIsMatrixMode) {
    co_await Seconds(1.3f);
    mMatrixPanel->Show();
    co_await Seconds(3);
  } else if (mIsRewardMode && OfferMoreGold()) {
    co_await Seconds(2);
  }
  mContinue->SetActive(true);
}

void LvWin2Canvas::OnSeaEvent(const std::string& name) {
  AWinCanvas::OnSeaEvent(name);
  if (name == "shuihua") waterPs->SetActive(true);
  if (name != "renyu") return;
  // Special levels have no pig, so the mermaid rises on the same event.
  if (!mIsGlodPigMode) return BringMermaidUp();
  Enter(mgoldPig, PigAnimation("RC"), PigAnimation("XH"));
  mPigDiandomText->object->SetActive(true);
}

std::string LvWin2Canvas::StarAnimation(std::string_view phase) const {
  // The star count selects the animation set: three stars and the phase "XH" give "3_XH".
  return fmt::format("{}_{}", result_.stars, phase);
}

void LvWin2Canvas::OnStarsAppear() {
  star->onEvent.Add(this, &LvWin2Canvas::OnStarEvent);
  if (mIsGlodPigMode) StartRoutine(Diamonds());
}

void LvWin2Canvas::OnStarEvent(const std::string& name) {
  // The gold text stays invisible on a win that pays none, while the level info fades in and out
  // on any win.
  if (name == "jl1" && mIsRewardMode) StartRoutine(DoPlayCanvasGroupAlpha(mGoldTextAlpha, 1, 0.3f));
  if (name == "jl2" && mIsRewardMode) StartRoutine(DoPlayCanvasGroupAlpha(mGoldTextAlpha, 0, 0.15f));
  if (name == "gk1") StartRoutine(DoPlayCanvasGroupAlpha(mLevelInfoTextAlpha, 1, 0.5f));
  if (name == "gk2") StartRoutine(DoPlayCanvasGroupAlpha(mLevelInfoTextAlpha, 0, 0.25f));
}

Routine LvWin2Canvas::DoPlayCanvasGroupAlpha(Ref<CanvasGroup> group, float target, float time) {
  // The sign lets one loop and one end test serve both fading in and fading out.
  const float direction = target >= group->alpha ? 1 : -1;
  while (true) {
    // The speed is a full 0 to 1 sweep per `time`, so a fade from 0.5 to 1 over 0.3 seconds ends
    // after about 0.15. `time` must not be zero.
    group->alpha += Time::Delta() / time * direction;
    if ((group->alpha - target) * direction >= 0) break;
    co_await NextFrame();
  }
  // Removes the overshoot of the last frame.
  group->alpha = target;
}

void LvWin2Canvas::FillPiggyBank() {
  int& saved = ArchiveData::Data().mSavingpot;
  mNowPotCount = saved;
  // The target is left uncapped while the stored value is capped. One diamond short of capacity,
  // three stars store a full pot yet still send three diamonds flying.
  mTargetPotCount = saved + result_.stars;
  saved = std::min(kSavingPotCapacity, mTargetPotCount);
  RefeshGoldPigState();
}

void LvWin2Canvas::RefeshGoldPigState() {
  // A count of 149 gives state 1 and 150 gives state 2. The full pot is tested first, so it wins
  // over the other two.
  mGoldPigState = mNowPotCount >= kSavingPotCapacity ? kFullPigState : mNowPotCount >= kPlumpPigAt ? 2 : 1;
  mPigDiandomText->text = std::to_string(std::min(kSavingPotCapacity, mNowPotCount));
}

std::string LvWin2Canvas::PigAnimation(std::string_view phase) const {
  return fmt::format("{}_{}", mGoldPigState, phase);
}

Routine LvWin2Canvas::Diamonds() {
  co_await Seconds(0.1f);
  // One copy of the diamond flies per star, and i selects its animation, so the second one into a
  // pig that is not full plays "J_ZS2".
  for (int i = 1; mNowPotCount < mTargetPotCount; ++i) {
    const auto diamond = Instantiate(mDiamondAnimation, mDiamondAnimation->object->Parent());
    diamond->object->SetActive(true);
    Exit(diamond, fmt::format("{}{}", mGoldPigState == kFullPigState ? "BJ_ZS" : "J_ZS", i));
    ++mNowPotCount;
    // The number and the pig's state change 0.3 seconds into the flight, and the next diamond
    // follows 0.5 seconds later.
    co_await Seconds(0.3f);
    RefeshGoldPigState();
    Enter(mgoldPig, PigAnimation("ZS"), PigAnimation("XH"));
    co_await Seconds(0.5f);
  }
  // With gift boxes to come the pig leaves early; otherwise it stays until BeforeLeaving.
  if (!mIsMatrixMode) co_return;
  co_await Seconds(0.8f);
  mPigDiandomText->object->SetActive(false);
  Exit(mgoldPig, PigAnimation("TC"));
}

bool LvWin2Canvas::OfferMoreGold() {
  mMoreGDShow->SetActive(mIsGlodPigMode);
  mMoreGoldShow->SetActive(!mIsGlodPigMode);
  // False tells Showing to skip its extra wait, and the offer stays hidden.
  if (!KvADSManager::IsRewardVideoLoaded(mRewardAdsString)) return false;
  mAdsMoreGoldText->text = mAdsMoreGoldOnlyText->text = fmt::format("+{}", MoreGold());
  mMoreReward->SetActive(true);
  return true;
}

void LvWin2Canvas::WatchAdsToGetMoreReward() {
  // The video is checked again at the tap, as it may no longer be available some time after the
  // offer appeared.
  if (!mIsRewardMode || !KvADSManager::IsRewardVideoLoaded(mRewardAdsString)) return;
  KvFBLogManager::VedioShowGeneral("winMoreReward", result_.special ? "True" : "False");
  const auto onReward = [this] {
    // The flag is raised before paying, so a second reward callback pays nothing.
    if (!std::exchange(moreGoldGranted_, true)) GrantMoreGold();
  };
  ShowVideo(mRewardAdsString, {this, onReward});
}

void LvWin2Canvas::GrantMoreGold() {
  Sparkle(mGlodRewardText);
  if (mIsGlodPigMode) {
    int& saved = ArchiveData::Data().mSavingpot;
    // The stored and the displayed count move together here, and the cap may swallow one or both
    // of the extra diamonds.
    mNowPotCount = saved = std::min(kSavingPotCapacity, saved + kVideoDiamonds);
    RefeshGoldPigState();
    Sparkle(mPigDiandomText);
  }
  // The label shows the total while the line below adds just the extra, since Record has already
  // paid the base. With the default values a normal level shows +30 and pays 10 more.
  mGlodRewardText->text = fmt::format("+{}", WinGold() + MoreGold());
  ArchiveDao::AddGold(MoreGold());
  ArchiveDao::Save();
  mMoreReward->SetActive(false);
  // Leaving this screen counts one level end. Starting from 0 it reaches 1, which stays below the
  // usual threshold of 2.
  RestartLevelEndCount();
  KvFBLogManager::VedioDoneGeneral("winMoreReward", std::to_string(WinGold()));
}

void LvWin2Canvas::GoToNextLv() {
  // The gift box panel can hold the player here while it blocks clicks.
  if (mMatrixPanel->blockClick()) return;
  KvTarvoLogManager::EWinGo(result_.level);
  GoToHomeScene();
}

void LvWin2Canvas::BeforeLeaving() {
  mContinue->SetActive(false);
  mMoreReward->SetActive(false);
  mMatrixPanel->Hide();
  // The pig may have left already or never have come. If it is still active it plays its exit
  // first, and the callback then hides it with its number.
  if (mgoldPig->object->ActiveSelf()) {
    const auto hidePig = [this] {
      mgoldPig->object->SetActive(false);
      mPigDiandomText->object->SetActive(false);
    };
    mgoldPig->Play(PigAnimation("TC"), false, {this, hidePig});
  }
  ShowInterstitialAds();
}

void LvWin2Canvas::ShowInterstitialAds() { ShowLevelEndInterstitial(LevelEnd::Win); }
