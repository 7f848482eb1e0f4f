#include "hud/battle/ui_root.h"

#include "board/grid_content.h"
#include "data/chapters_config.h"
#include "data/game_run_time_data.h"
#include "framework/text/language_util.h"
#include "hud/result/lv_win2_canvas.h"

namespace {

constexpr float kReadAheadAfter = 3;

// The win screen and the map's chapter that the level leads back to, with the glyphs of their labels, read once the
// level has begun, so that neither the win nor the way back waits for them.
Routine ReadEndAhead() {
  co_await Seconds(kReadAheadAfter);
  std::vector<std::string> paths{LvWin2Canvas::kPath.Path};
  if (const auto run = GameRunTimeData::Instance(); !run->isSpecialLv && run->currentLv > 0) {
    const ChaptersConfig& config = ChaptersConfig::Instance();
    paths.push_back(ChaptersConfig::GetChapterPanelPath(
        config.GetChapterIndexByLv(std::clamp(run->currentLv, 1, config.GetLastLv()))));
  }
  Routine reading = ForeseeTemplates(std::move(paths));
  co_await reading;
}

// A ring of dots that runs round the launcher, hinting that the balls can be swapped.
class UILvSwitchBg : public Component {
 public:
  void Bind(Fields& fields) override {
    fields("line", line);
    fields("uvSpeed", uvSpeed);
    fields("radius", radius);
    fields("pointCount", pointCount);
  }

 private:
  void LateUpdate() override {
    line->offset = std::fmod(line->offset + uvSpeed * Time::Delta(), 1.f);
    CreateCircle();
  }

  // The line's points are in world space, so they are laid out again whenever the screen may have moved.
  void CreateCircle() {
    const Affine toWorld = object->WorldMatrix();
    line->points.clear();
    for (int i = 0; i <= pointCount; ++i)
      line->points.push_back(toWorld * (radius * Direction(360.f * i / pointCount)));
  }

  Ref<LineRenderer> line;
  float uvSpeed = 1;
  Vec2 radius{10};
  int pointCount = 10;
};

// Marks an object as part of the hard levels' dressing; it has done its job once the scene is loaded.
class HardLevelGeniger : public Component {
  void Start() override { Destroy(this); }
};

// A designer's switch for playing on without an end.
class UILvEndlessBtt : public Component {
 public:
  void Bind(Fields& fields) override { fields("toggleBtt", toggleBtt); }

 private:
  void Start() override {
    toggleBtt->SetOn(Battle().endless);
    toggleBtt->onValueChanged.Add(this, [](bool on) { Battle().endless = on; });
  }

  Ref<Toggle> toggleBtt;
};

}  // namespace

REGISTER_COMPONENT(UILvUIRoot);
REGISTER_COMPONENT(UILvSwitchBg);
REGISTER_COMPONENT(HardLevelGeniger);
REGISTER_COMPONENT(UILvEndlessBtt);

void UILvUIRoot::Bind(Fields& fields) {
  fields("roots", roots);
  fields("smoothTime", smoothTime);
  fields("deTime", deTime);
  fields("A", A);
  fields("b", b);
  fields("w", w);
  fields("c", c);
  fields("ABig", ABig);
}

void UILvUIRoot::Start() { StartRoutine(ReadEndAhead()); }

void UILvUIRoot::Punch(bool big, float time) {
  StopAllRoutines();
  StartRoutine(Shaking(big ? ABig : A, time > 0 ? time : smoothTime));
}

void UILvUIRoot::Update() {
  if (std::exchange(debug, false)) Punch(true);
}

Routine UILvUIRoot::Shaking(float amplitude, float time) {
  const Vec2 direction = Direction(Random::Cosmetic().Range(0.f, 360.f));
  for (float t = Time::Delta(); t < time + deTime; t += Time::Delta()) {
    const float strength = t <= time ? 1 : std::exp(-(t - time) * b);
    for (const Ref<Object> root : roots) root->position = direction * (strength * amplitude * std::sin(c + t * w));
    co_await NextFrame();
  }
  for (const Ref<Object> root : roots) root->position = Vec2(0);
}
