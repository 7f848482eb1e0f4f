#pragma once

#include "hud/result/win_canvas.h"

class LanguageTextConvert;
class LvWin2GiftPanel;

// Ends a won level: returns the life, pays gold, feeds the piggy bank, and offers gift boxes or more gold for a video.
class LvWin2Canvas : public ANeedLoadSingleton<LvWin2Canvas, AWinCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/LvWin2Canvas"};

  void Bind(Fields& fields) override;
  using AFloatCanvas::Show;
  void Show() override;
  // The continue button.
  void GoToNextLv();
  void WatchAdsToGetMoreReward();
  void RefeshGoldPigState();
  void ShowInterstitialAds();

 private:
  void Start() override { mUICanvas->layer = Layer::FrontUI; }
  void Record() override;
  Routine Showing() override;
  void OnSeaEvent(const std::string& name) override;
  std::string StarAnimation(std::string_view phase) const override;
  void OnStarsAppear() override;
  void BeforeLeaving() override;
  bool MermaidStars() const override { return !mIsGlodPigMode; }

  int WinGold() const;
  int MoreGold() const { return result_.special ? mSpecialLevelMoreGold : mNormalLevelMoreGold; }
  bool OfferMoreGold();
  void GrantMoreGold();
  void OnStarEvent(const std::string& name);
  Routine DoPlayCanvasGroupAlpha(Ref<CanvasGroup> group, float target, float time);

  void FillPiggyBank();
  std::string PigAnimation(std::string_view phase) const;
  Routine Diamonds();

  Ref<Skeleton> mgoldPig, mDiamondAnimation;
  Ref<Canvas> mUICanvas;
  Ref<Object> mSpecial10, mContinue;
  Ref<Text> mGlodRewardText, mSorceText, mPigDiandomText;
  Ref<LanguageTextConvert> mLevelType;
  Ref<CanvasGroup> mGoldTextAlpha, mLevelInfoTextAlpha;
  Ref<Object> mMoreReward, mMoreGDShow, mMoreGoldShow;
  Ref<Text> mAdsMoreGoldText, mAdsMoreGoldOnlyText;
  Ref<LvWin2GiftPanel> mMatrixPanel;
  int mNormalLevelGold = 20, mNormalLevelMoreGold = 10, mSpecialLevelMoreGold = 150;

  bool mIsRewardMode = false;   // this win pays gold
  bool mIsGlodPigMode = false;  // the piggy bank takes the mermaid's place
  bool mIsMatrixMode = false;   // gift boxes take the place of the more-gold video
  std::string mRewardAdsString;
  int mGoldPigState = 1;
  int mNowPotCount = 0, mTargetPotCount = 0;
  bool moreGoldGranted_ = false;
};
