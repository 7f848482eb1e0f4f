#pragma once

#include <optional>
#include <string_view>

#include "data/gift_data.h"
#include "framework/popups/float_canvas.h"

class GiftPanelShow;

enum class GiftEffectLvType { Lv1, Lv2, Lv3 };

// Opens one of the map's gifts (a chest, a bag, a shell) and hands out its bundle, which a video can double.
// The bundle is granted once a showing, however the popup goes away; `onFinish` runs when it has closed.
class CommonChapterAreaGiftPanel : public ABaseSingletonFloatCanvas<CommonChapterAreaGiftPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/CommonChapterAreaGiftPanel"};
  void Bind(Fields& fields) override;

  void ShowGift(const GiftData& data, const SkeletonData* giftSkData, GiftEffectLvType lvType, Action onFinish);
  void ShowGift(const GiftData& data, const SkeletonData* giftSkData, std::string_view skinName,
                GiftEffectLvType lvType, Action onFinish);
  void ShowGiftAnimationName(const GiftData& data, const SkeletonData* giftSkData, std::string_view skinName,
                             std::string_view animationName, GiftEffectLvType lvType, Action onFinish);
  // Without skeleton data the previous gift animation plays again.
  void ShowGift(const GiftData& data, const SkeletonData* giftSkData, std::string_view skinName,
                std::string_view animationName, GiftEffectLvType lvType, bool showDoubleBtt, Action onFinish);

  void Hide() override;
  void ReceiveGift() { Hide(); }
  void WatchAd();
  void DoubleGift(bool hasReward);

  // Set after ShowGift when the gift rewards a level; its video is then reported as a level reward.
  bool isLvReward = false;
  // Set after ShowGift; runs just before the bundle is granted, however that comes about, so that both go into one
  // save.
  Action onGrant;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void PlayShowSound() override;
  void CreateGiftAni(const SkeletonData* giftSkData, std::string_view skinName);
  void Burst();
  void OfferDouble(bool offer);
  void GrantPending();
  Routine Opening(std::string animationName);

  Ref<Skeleton> giftAni;
  Ref<Object> giftAniRoot, skRoot, openEffectLv1, openEffectLv2, openEffectLv3, caidai;
  Ref<GiftPanelShow> panelShow;
  Ref<Object> itemRoot, okBtt, hasAdBttRoot, noAdBttRoot;
  int giftAniOrder = 0;
  GiftData _data;
  GiftEffectLvType _lvType = GiftEffectLvType::Lv1;
  bool _showDoubleBtt = true;
  // Lives while the bundle is still to be granted. It owns the wait for a video, so a late reward finds nothing.
  std::optional<Tracked> pending_;
};

// Shows the popup and waits until it has closed. Name `onGrant` before the call; see Until for the reason.
Routine OpenChapterGift(const GiftData* gift, const SkeletonData* skeleton, const char* skin = "",
                        GiftEffectLvType effect = GiftEffectLvType::Lv3, bool isLvReward = false, Action onGrant = {});
