#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

// The game has no physics; these are as much of it as the helpers below need.
struct PhysicMaterial {
  enum class Combine { Average, Minimum };

  std::string name;
  float bounciness = 0, dynamicFriction = 0, staticFriction = 0;
  Combine frictionCombine = Combine::Average, bounceCombine = Combine::Average;
};

// Makes its object's rectangle solid for rays.
class Collider : public Component {
 public:
  void Bind(Fields& fields) override { fields("layer", layer); }

  std::string layer;
  const PhysicMaterial* material = nullptr;
};

// Small geometry and scene helpers. Angles are degrees, counter-clockwise.
namespace ToolGraph {

using Vec3 = glm::vec3;

struct Ray {
  Vec3 origin, direction;
};
// The points p with dot(normal, p) + distance = 0.
struct Plane {
  Vec3 normal;
  float distance;
};
struct RayHit {
  Ref<Collider> collider;
  Vec2 point{0};
};

// Here 0 is straight up.
inline Vec2 GetDirectByAngle2D(float _inangle) { return Direction(_inangle + 90); }
Vec2 GetDirectByAngleSection2D(int _AllSection, int _index);
// A fan around straight left, from its lower end.
std::vector<Vec2> GetLeftScatterDirect2D(int _Count, float _maxangle);
// A quarter turn clockwise, normalised.
inline Vec2 GetVerticalDir(Vec2 _dir) { return Normalized({_dir.y, -_dir.x}); }
// The normal of the line that points to the side of `_pos`.
Vec2 DirectionVector2D(Vec2 _startPos, Vec2 _endPos, Vec2 _pos);
float DistanceOfPointToVector2D(Vec2 _startPos, Vec2 _endPos, Vec2 _pos);
inline float CountAngleByZ(Vec2 _dirA, Vec2 _dirB) { return SignedAngle(_dirA, _dirB); }
// The rotation that turns "up" towards the target.
inline float GetAngleByDir2D(Vec2 _orgPos, Vec2 _targetPos) { return SignedAngle({0, 1}, _targetPos - _orgPos); }

float SignedAngleBetween(Vec3 a, Vec3 b, Vec3 n);
float AngleAroundAxis(Vec3 dirA, Vec3 dirB, Vec3 axis);
Vec3 rotatePointY(Vec3 point, Vec3 center, float angle);
// The other directions of a spread of 2 or 5.
std::vector<Vec3> ComputePosDirect_angle(Ref<Object> _Player, Vec3 target, int count, float angle);
// May lie behind the ray's origin; a parallel ray gives its origin.
Vec3 PlaneRayIntersection(const Plane& plane, const Ray& ray);
Vec3 ScreenPointToWorldPointOnPlane(Vec2 screenPoint, const Plane& plane, Ref<Camera> camera);
// Objects face into the screen.
inline Vec3 GetTransformForwardPos(Ref<Object> _unit, float _range) { return {_unit->WorldPosition(), _range}; }
Vec2 GetTransformForwardPos2D(Ref<Object> _unit, float _range);
bool GetColliderPosShootDownByLayer(Vec2 _pos, RayHit& _rayhit, std::string_view _layer);

// The scene is flat: an object's depth is its place in the drawing order, which setting a position never touches.
inline void Set2DPos(Ref<Object> _root, Vec2 _vec2) { _root->SetWorldPosition(_vec2); }
inline void Set2DPosLocal(Ref<Object> _root, Vec2 _vec2) { _root->SetLocalPosition(_vec2); }
inline constexpr auto Set2DPosZeroZ = Set2DPos, SetLocal2DPosZeroZ = Set2DPosLocal;
// Greater depths draw further back.
void SetPosZLocal(Ref<Object> _root, float _z);
inline void SetLocalRotation(Ref<Object> tf, Vec3 rot) { tf->rotation = rot.z; }
void ResetTransformParent(Ref<Object> _now, Ref<Object> _parent);

// These apply on and below `_root`.
void SetObjParticleSystemSize(float _size, Ref<Object> _root);
void SetObjParticleSystemEnable(bool _Enable, Ref<Object> _root);
inline void PlayParticleSystemFromObj(Ref<Object> _root) { SetObjParticleSystemEnable(true, _root); }
inline void StopParticleSystemFromObj(Ref<Object> _root) { SetObjParticleSystemEnable(false, _root); }
void SetParticleSystemLayer(Ref<Object> _root, int _layer);
void SetRednerSortOrder(Ref<Object> _root, int _layer);
// The world size of the first skeleton's rectangle, the nearest thing here to a skinned mesh.
Vec3 GetSkinnedMeshBoundSize(Ref<Object> _go);
Rect Get2DMaxBounds(Ref<Object> _root);

Sprite GetSpriteFromTexture(const Texture& _tex, Vec2 _pivot, float _pixelsPerUnit);
void SetPhysicMaterialZero(Ref<Collider> _collider);
void SetObliqueness(float horizObl, float vertObl, glm::mat4& projection);

}  // namespace ToolGraph
