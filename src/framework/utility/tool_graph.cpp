/*
 * Computes directions, angles and intersections from plain vectors, and applies drawing and
 * particle settings to whole object trees. Ray queries work on the world rectangles of objects
 * that carry a collider, visiting all of them on each call. Most functions are independent of each
 * other and keep nothing between calls; the frictionless material is one shared constant.
 */
#include "framework/utility/tool_graph.h"

#include <glm/geometric.hpp>

#include "framework/effects/effect_players.h"

REGISTER_COMPONENT(Collider);

namespace ToolGraph {
namespace {

constexpr float kRayLength = 1000;

Rect WorldBounds(const Object& object) { return object.WorldMatrix().Bounds(object.LocalRect()); }

template <class T>
void SetOrders(Ref<Object> root, int order) {
  for (const Ref<T> renderer : root->GetAllInChildren<T>()) renderer->order = order;
}

}  // namespace

Vec2 GetDirectByAngleSection2D(int _AllSection, int _index) {
  // The index wraps around: with 8 sections, index 10 counts as 2 and gives 90 degrees. Zero or
  // fewer sections give straight up and never reach the division or the modulo.
  return GetDirectByAngle2D(_AllSection > 0 ? 360.f / _AllSection * (_index % _AllSection) : 0);
}

std::vector<Vec2> GetLeftScatterDirect2D(int _Count, float _maxangle) {
  // One direction has no spacing, and the formula below would divide by zero.
  if (_Count == 1) return {{-1, 0}};
  std::vector<Vec2> fan;
  // Three directions over 60 degrees come out at 210, 180 and 150.
  for (int i = 0; i < _Count; ++i) fan.push_back(Direction(180 + _maxangle / 2 - _maxangle / (_Count - 1) * i));
  return fan;
}

Vec2 DirectionVector2D(Vec2 _startPos, Vec2 _endPos, Vec2 _pos) {
  const Vec2 normal = GetVerticalDir(_startPos - _endPos);
  // A point exactly on the line gets the unflipped normal.
  return Dot(normal, _pos - _endPos) >= 0 ? normal : -normal;
}

float DistanceOfPointToVector2D(Vec2 _startPos, Vec2 _endPos, Vec2 _pos) {
  // The cross product with a unit vector is the perpendicular distance. It is measured to the
  // endless line, not to the segment between the two points.
  return std::abs(Cross(Normalized(_endPos - _startPos), _pos - _startPos));
}

float SignedAngleBetween(Vec3 a, Vec3 b, Vec3 n) {
  const Vec3 cross = glm::cross(a, b);
  // atan2 needs no unit vectors and stays accurate near 0 and 180 degrees, where an arc cosine
  // loses precision. `n` only decides the sign.
  const float angle = Degrees(std::atan2(glm::length(cross), glm::dot(a, b)));
  return glm::dot(n, cross) < 0 ? -angle : angle;
}

float AngleAroundAxis(Vec3 dirA, Vec3 dirB, Vec3 axis) {
  const float square = glm::dot(axis, axis);
  // Removes the part of a vector that lies along the axis. Dividing by the squared length lets the
  // axis have any length, and a zero axis leaves the vectors as they are.
  const auto across = [&](Vec3 v) { return square > 0 ? v - axis * (glm::dot(v, axis) / square) : v; };
  return SignedAngleBetween(across(dirA), across(dirB), axis);
}

Vec3 rotatePointY(Vec3 point, Vec3 center, float angle) {
  // The plane's second coordinate is z here; the height y passes through unchanged.
  const Vec2 turned = Rotated({point.x - center.x, point.z - center.z}, angle);
  return {turned.x + center.x, point.y, turned.y + center.z};
}

std::vector<Vec3> ComputePosDirect_angle(Ref<Object> _Player, Vec3 target, int count, float angle) {
  // Turns the target about the player by whole multiples of `angle`. A count of 5 at 15 degrees
  // gives 15, 30, -15 and -30; the target itself is not in the list, and counts other than 2 and 5
  // give an empty one.
  const auto by = [&](int steps) { return rotatePointY(target, {_Player->LocalPosition(), 0}, steps * angle); };
  if (count == 5) return {by(1), by(2), by(-1), by(-2)};
  if (count == 2) return {by(1), by(-1)};
  return {};
}

Vec3 PlaneRayIntersection(const Plane& plane, const Ray& ray) {
  const float approach = glm::dot(plane.normal, ray.direction);
  if (std::abs(approach) < 1e-6f) return ray.origin;
  // The direction needs no unit length, since `approach` scales with it. For normal (0, 0, 1),
  // distance -5 and a ray from the origin along z, the quotient is -5 and the hit lies at z = 5.
  return ray.origin - ray.direction * ((glm::dot(plane.normal, ray.origin) + plane.distance) / approach);
}

Vec3 ScreenPointToWorldPointOnPlane(Vec2 screenPoint, const Plane& plane, Ref<Camera> camera) {
  // The view is a flat rectangle, so the rays are parallel: each starts at z = 0 at its point of
  // the view and runs along z. A plane that contains the z direction gives that start point back.
  const Rect view = Rect::Around(camera->object->WorldPosition(), camera->viewSize);
  return PlaneRayIntersection(plane, {{view.At(screenPoint / Application::Env().screenSize), 0}, {0, 0, 1}});
}

Vec2 GetTransformForwardPos2D(Ref<Object> _unit, float _range) {
  return _unit->WorldPosition() + GetDirectByAngle2D(_unit->rotation) * _range;
}

bool GetColliderPosShootDownByLayer(Vec2 _pos, RayHit& _rayhit, std::string_view _layer) {
  // Cleared first, so a miss leaves no collider from an earlier call.
  _rayhit = {};
  float highest = _pos.y - kRayLength;
  for (const Ref<Collider> collider : Scenes::Root().GetAllInChildren<Collider>()) {
    const Rect box = WorldBounds(*collider->object);
    // Only the top edge counts. From y = 100, tops at 40, 70 and 120 give 70, and a box that
    // reaches above the start is passed over. Among equal tops the last one visited wins.
    const Vec2 point(_pos.x, box.max.y);
    if (!collider->ActiveAndEnabled() || collider->layer != _layer || !box.Contains(point) || point.y > _pos.y ||
        point.y < highest)
      continue;
    highest = point.y;
    _rayhit = {collider, point};
  }
  return bool(_rayhit.collider);
}

// The depth is cut to a whole number before its sign changes, so 2.7 gives order -2. Objects
// without a sorting group get one.
void SetPosZLocal(Ref<Object> _root, float _z) { _root->GetOrAdd<SortingGroup>()->order = -static_cast<int>(_z); }

void ResetTransformParent(Ref<Object> _now, Ref<Object> _parent) {
  // Without a new parent the object stays where it is in the tree, but its pose is still reset.
  if (_parent) _now->SetParent(_parent);
  _now->ResetPose();
}

void SetObjParticleSystemSize(float _size, Ref<Object> _root) {
  // Replaces each system's scale rather than multiplying it, so repeated calls do not add up.
  for (const auto system : _root->GetAllInChildren<ParticleSystem>()) system->object->scale = Vec2(_size);
}

void SetObjParticleSystemEnable(bool _Enable, Ref<Object> _root) {
  _Enable ? ToolEffectPlay::PlayParticleSystemFromObj(_root) : ToolEffectPlay::StopParticleSystemFromObj(_root);
}

void SetParticleSystemLayer(Ref<Object> _root, int _layer) { SetOrders<ParticleSystem>(_root, _layer); }
void SetRednerSortOrder(Ref<Object> _root, int _layer) { SetOrders<Renderer>(_root, _layer); }

Vec3 GetSkinnedMeshBoundSize(Ref<Object> _go) {
  const Ref<Skeleton> skeleton = _go->GetInChildren<Skeleton>();
  // Without a skeleton the size is one on all axes; with one, the depth is zero.
  return skeleton ? Vec3(WorldBounds(*skeleton->object).Size(), 0) : Vec3(1);
}

Rect Get2DMaxBounds(Ref<Object> _root) {
  // Starts empty rather than as a default rectangle, which would pull its own corners into the
  // result.
  std::optional<Rect> all;
  for (const auto renderer : _root->GetAllInChildren<SpriteRenderer>()) {
    if (!renderer->sprite) continue;
    const Rect box = renderer->object->WorldMatrix().Bounds(renderer->sprite->bounds);
    all = all.value_or(box).Including(box.min).Including(box.max);
  }
  return all.value_or(Rect{});
}

Sprite GetSpriteFromTexture(const Texture& _tex, Vec2 _pivot, float _pixelsPerUnit) {
  const Vec2 size = Vec2(_tex.size) / _pixelsPerUnit;
  // The pivot becomes the local origin: 100 by 50 pixels at 100 per unit with a centred pivot span
  // (-0.5, -0.25) to (0.5, 0.25). The sprite keeps a pointer to the texture, which must therefore
  // outlive it.
  return {.texture = &_tex, .bounds = {-size * _pivot, size * (1.f - _pivot)}, .uv = {{0, 1}, {1, 0}}};
}

void SetPhysicMaterialZero(Ref<Collider> _collider) {
  using enum PhysicMaterial::Combine;
  // One constant shared by all colliders, static so that their pointers stay valid. Its friction
  // and bounce are the struct's zeros, and Minimum lets them win over the other surface.
  static const PhysicMaterial mPhysicMat{.name = "PhysicZero", .frictionCombine = Minimum, .bounceCombine = Minimum};
  if (_collider) _collider->material = &mPhysicMat;
}

void SetObliqueness(float horizObl, float vertObl, glm::mat4& projection) {
  // glm indexes columns first, so these two entries shift x and y in proportion to depth. They are
  // overwritten, not added to.
  projection[2][0] = horizObl;
  projection[2][1] = vertObl;
}

}  // namespace ToolGraph
