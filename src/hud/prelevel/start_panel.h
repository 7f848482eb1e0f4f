#pragma once

#include "framework/popups/float_canvas.h"

class UILvBoosterStarBtt : public Component {
 public:
  void Bind(Fields& fields) override { fields("showIcon", showIcon); }
  void Show(bool won) { showIcon->SetActive(won); }

 private:
  Ref<Object> showIcon;
};

// What all the panels before a level share. They are for the level that GameRunTimeData names.
class AStartPanel : public AFloatCanvas {
 public:
  void Bind(Fields& fields) override;
  // Gives the level up: in the battle scene, that leads back to the map.
  void Hide() final;
  // Starts the level, or opens the lives dialog when there is no life to spend. A level that cannot be read does not
  // start and costs nothing: the panel stays and says so.
  void Play();
  bool isClickCloseBtt() const { return _isClickCloseBtt; }
  static void ShowInterstitialAds();

  // Runs once, when the panel is disabled. It is told true unless Play hid the panel.
  Callback<bool> onCloseEvent;

 protected:
  void OnDisable() override;
  virtual void OnClose() {}
  // Leaves behind what the battle is to find.
  virtual void BeforeStart() {}
  virtual void LogFunnel(std::string_view point) const;

  // The stars already won, and the look of a normal or a hard level where the template has both.
  void ShowLevel() const;
  static void ShowPlainTitles(Ref<Text> english, Ref<Text> chinese);
  void FlashHint(Ref<Object> hint);

 private:
  void OpenLivesDialog();
  void GoToPlayScene();

  std::vector<Ref<UILvBoosterStarBtt>> stars, hardstars;
  Ref<Object> mNormalDifObj, mHardDifObj;
  Ref<Object> damagedTip;  // says that the level's file is damaged and that nothing was spent
  bool _isClickCloseBtt = false;
};

// The ads that the panels offer.
namespace StartAds {
inline constexpr auto kVideoPlacement = "startfish";
inline constexpr float kFadeOutTime = 0.4f;

// Channel Tarvo shows an interstitial where the others show a video; so does Huawei on the normal panel.
bool IsAvailable(bool asVideo);
void ShowVideo(std::string name, std::string value, Action onReward);
void ShowInterstitial(const std::string& placement, Action beforeShow, Action afterShow);
}  // namespace StartAds
