#include "data/common_config.h"
#include "engine/engine.h"

namespace {

// Shows the frame rate on its object's label; a scene includes Prefabs/UI/FrameRate to have one.
class FrameRateStatus : public Component {
 private:
  static constexpr float _calculateInterval = 1;

  void OnCreate() override { Application::SetTargetFrameRate(60); }

  void Update() override {
    ++_frameCount;
    if (Time::Real() <= _lastTime + _calculateInterval) return;
    std::string& _fpsStr = object->Get<Text>()->text;
    _fpsStr = fmt::format("fps:{:.1f}", _frameCount / (Time::Real() - _lastTime));
    _frameCount = 1;
    _lastTime = Time::Real();
  }

  float _frameCount = 0;
  double _lastTime = 0;
};

// Keeps the top edge of a stretched rectangle clear of a notch.
class SafeAreaContent : public Component {
 private:
  static constexpr float kLargestInset = 60;

  void OnCreate() override {
    Application::OnFocus().Add(this, [this](bool focused) {
      if (focused) _nowRate = -1;
    });
  }

  void Update() override {
    if (IsChannel(eSDKType::Mirta)) CheckSafeArea();
  }

  void CheckSafeArea() {
    const float screen = Application::Env().screenSize.y, safe = Application::Env().safeAreaHeight;
    if (std::exchange(_nowRate, safe / screen) == safe / screen) return;
    const float inset = std::min(screen - safe, kLargestInset);
    object->size.y = object->rest.size.y - inset;
    object->position.y = object->rest.position.y - inset * object->pivot.y;
  }

  float _nowRate = 0;
};

}  // namespace

REGISTER_COMPONENT(FrameRateStatus);
REGISTER_COMPONENT(SafeAreaContent);
