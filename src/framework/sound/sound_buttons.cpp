/*
 * Handles clicks that concern sound. One template serves both mute buttons: it flips the switch of
 * its manager and redraws the icon from that manager's answer, keeping no mute state of its own. A
 * separate component plays the click effect.
 */
#include "data/sound_const.h"
#include "framework/sound/sound_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

namespace {

// Toggles the mute switch of a manager and shows how it stands.
template <class Manager>
class MuteBtt : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override {
    fields("icon", icon);
    fields("normalSprite", normalSprite);
    fields("muteSprtie", muteSprtie);
  }

  void OnPointerClick(const PointerEvent&) override {
    KvTarvoLogManager::EMapClick(std::is_same_v<Manager, SoundManager> ? "setting_sound" : "setting_music");
    Manager::Instance()->mute(!Manager::Instance()->mute());
    Refresh();
  }

 private:
  // The switch may have changed while the button was disabled, so the icon is read anew.
  void OnEnable() override { Refresh(); }

  void Refresh() {
    icon->sprite = Manager::Instance()->mute() ? muteSprtie : normalSprite;
    // The two sprites may differ in size, so the image takes the size of the one just set.
    icon->SetNativeSize();
  }

  Ref<Image> icon;
  const Sprite *normalSprite = nullptr, *muteSprtie = nullptr;
};

using SoundBtt = MuteBtt<SoundManager>;
using MusicBtt = MuteBtt<BgMusicManager>;

class UIBttClickSound : public Component, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override { PlaySound(SoundConst::UI_BTT_CLICK); }
};

}  // namespace

REGISTER_COMPONENT(SoundBtt);
REGISTER_COMPONENT(MusicBtt);
REGISTER_COMPONENT(UIBttClickSound);
