#include "engine/engine.h"

namespace {

// Scenery that crosses the screen again and again, each time on a new rising path.
class SMGroup : public Component {
 public:
  void Bind(Fields& fields) override {
    fields("pathCure", pathCure);
    fields("root", root);
    fields("pathTime", pathTime);
  }

 private:
  static constexpr float kOffScreenX = 700;
  static constexpr float kPause = 2;

  void Start() override { StartRoutine(Roam()); }

  Routine Roam() {
    for (RandomStream& random = Random::Cosmetic();;) {
      const float side = random.Range(0, 2) == 0 ? -kOffScreenX : kOffScreenX;
      const Vec2 start(side, random.Range(-200, 200));
      const Vec2 end(-side, random.Range(400, 600));
      root->rotation = AngleOf(end - start);
      object->SetLocalPosition(start);
      TweenLocalMove(object, end, pathTime).SetEase(pathCure);
      co_await Seconds(pathTime + kPause);
    }
  }

  Curve pathCure;
  Ref<Object> root;  // faces the way that it travels
  float pathTime = 6;
};

}  // namespace

REGISTER_COMPONENT(SMGroup);
