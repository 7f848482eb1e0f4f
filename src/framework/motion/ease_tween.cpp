/*
 * Computes eased values, smooth paths through points and cubic Bezier points. Each ease is built
 * from one shape that maps 0 to 1 onto an ease-in; In, Out and InOut turn it into the three
 * variants, and a table indexed by EaseType hands them out. Paths take two steps:
 * PathControlPointGenerator adds an outer point at either end, and Interp then samples the result,
 * so raw path points should not go to Interp directly.
 */
#include "framework/motion/ease_tween.h"

namespace EaseTween {
namespace {

using Shape = float (*)(float);

constexpr float kElasticPeriod = 0.3f, kBack = 1.70158f, kWideBack = kBack * 1.525f;
constexpr int kDebugSamplesPerPoint = 20;

template <int kPower>
float Power(float t) {
  return static_cast<float>(std::pow(t, kPower));
}
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Expo(float t) { return std::exp2(10 * (t - 1)); }
// Real only for t from -1 to 1; beyond that the root yields NaN.
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }
// Negative until t reaches about 0.63, which makes the backward swing: t 0.5 gives about -0.088.
float Back(float t) { return t * t * ((kBack + 1) * t - kBack); }
float WideBack(float t) { return t * t * ((kWideBack + 1) * t - kWideBack); }
float Bounce(float t) { return Eased(Ease::InBounce, t); }
float Elastic(float t) {
  // The ends are returned as they are, since the formula would give about -0.0005 at t 0.
  return t == 0 || t == 1 ? t : -Expo(t) * std::sin((t - 1 - kElasticPeriod / 4) * 2 * kPi / kElasticPeriod);
}

float Spring(float t) {
  // Without the clamp a t above 1 would raise a negative base to a fractional power below, which
  // is NaN.
  t = Clamp01(t);
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

template <Shape kShape>
float In(float start, float end, float t) {
  return LerpUnclamped(start, end, kShape(t));
}
// Mirrors the shape in both directions. For Power<2> at t 0.25, In gives 0.0625, Out 0.4375 and
// InOut 0.125.
template <Shape kShape>
float Out(float start, float end, float t) {
  return LerpUnclamped(start, end, 1 - kShape(1 - t));
}
template <Shape kShape>
float InOut(float start, float end, float t) {
  return LerpUnclamped(start, end, t < 0.5f ? kShape(2 * t) / 2 : 1 - kShape(2 - 2 * t) / 2);
}

// In the order of EaseType.
constexpr EasingFunction mEaseDic[] = {
    In<Power<2>>,    Out<Power<2>>,   InOut<Power<2>>, In<Power<3>>,  Out<Power<3>>,   InOut<Power<3>>, In<Power<4>>,
    Out<Power<4>>,   InOut<Power<4>>, In<Power<5>>,    Out<Power<5>>, InOut<Power<5>>, In<Sine>,        Out<Sine>,
    InOut<Sine>,     In<Expo>,        Out<Expo>,       InOut<Expo>,   In<Circ>,        Out<Circ>,       InOut<Circ>,
    In<Clamp01>,     In<Spring>,      In<Bounce>,      Out<Bounce>,   InOut<Bounce>,   In<Back>,        Out<Back>,
    InOut<WideBack>, In<Elastic>,     Out<Elastic>,    InOut<Elastic>};
// Checks the count only. Two swapped entries would still compile, so a new ease has to go to the
// same place in the enum and in the table, before punch.
static_assert(std::size(mEaseDic) == static_cast<std::size_t>(EaseType::punch));

}  // namespace

EasingFunction GetEaseFunction(EaseType type) {
  const auto index = static_cast<std::size_t>(type);
  // The unsigned index sends negative values past the end too, so they give null like punch.
  return index < std::size(mEaseDic) ? mEaseDic[index] : nullptr;
}

float clerp(float start, float end, float value) {
  const float turn = end - start;
  // From 350 to 10 the turn of -340 becomes 20, so halfway is 360 and the end is 370: the result
  // is not wrapped back. One full turn is corrected at most, so the angles should lie no more than
  // 540 apart.
  return start + (turn < -180 ? turn + 360 : turn > 180 ? turn - 360 : turn) * value;
}

float punch(float amplitude, float value) {
  // Swings around 0 and dies away: amplitude 10 gives about 5.9 at value 0.075. At value 1 the
  // formula would leave a small rest, hence the fixed 0.
  return value == 0 || value == 1 ? 0 : amplitude * std::exp2(-10 * value) * std::sin(value * 2 * kPi / kElasticPeriod);
}

std::vector<Vec2> PathControlPointGenerator(std::span<const Vec2> path) {
  if (path.size() < 2) {
    // Such a path goes nowhere: it stays at its one point, or where it would begin with none.
    Log::Error("a path needs two points, not {}", path.size());
    return std::vector<Vec2>(4, path.empty() ? Vec2(0) : path.front());
  }
  const Vec2 first = path.front(), second = path[1], penultimate = path[path.size() - 2], last = path.back();
  const bool closed = Distance(first, last) < 1e-5f;
  // A closed path borrows its neighbours across the seam, so it passes through it smoothly. An
  // open one mirrors the inner neighbour: (0,0), (10,0) becomes (-10,0), (0,0), (10,0), (20,0).
  std::vector<Vec2> points{closed ? penultimate : 2.f * first - second};
  points.insert(points.end(), path.begin(), path.end());
  points.push_back(closed ? second : 2.f * last - penultimate);
  return points;
}

Vec2 Interp(std::span<const Vec2> pts, float t) {
  const int sections = static_cast<int>(pts.size()) - 3;
  // Needs at least four points. With six there are three sections; t 1 would floor to 3, so the
  // clamp keeps section 2 and samples it at its end. Sections get equal shares of t whatever their
  // length, so speed varies with the spacing.
  const int i = std::clamp(static_cast<int>(std::floor(t * sections)), 0, sections - 1);
  return CatmullRom(pts[i], pts[i + 1], pts[i + 2], pts[i + 3], t * sections - i);
}

Ref<Object> DrawLineHelper(std::vector<Vec2> line, Color color) {
  const auto renderer = Object::Create("debugLine")->Add<LineRenderer>();
  renderer->points = std::move(line);
  renderer->color = color;
  renderer->width = 2;
  renderer->layer = Layer::Top;
  return renderer->object;
}

Ref<Object> DrawPathHelper(std::span<const Vec2> path, Color color) {
  const std::vector<Vec2> controls = PathControlPointGenerator(path);
  std::vector<Vec2> line;
  const int samples = static_cast<int>(path.size()) * kDebugSamplesPerPoint;
  for (int i = 0; i <= samples; ++i) line.push_back(Interp(controls, static_cast<float>(i) / samples));
  return DrawLineHelper(std::move(line), color);
}

}  // namespace EaseTween

Vec2 Bezier::GetPointAtTimeEx(float t) const {
  const float u = 1 - t;
  // The four weights add up to 1; at t 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Vec2 BezierLineEx::GetPointForRate(float _Rate) const {
  // Builds the control points anew on each call, so a changed mPaths counts at once, at the cost
  // of an allocation per sample.
  return EaseTween::Interp(EaseTween::PathControlPointGenerator(mPaths), Clamp01(_Rate));
}
