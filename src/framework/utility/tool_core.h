#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

// Where CopyObj puts the copy: at the scene root, beside the source, or under it.
enum class eTransfromlayer { None, Equal, Sub };
// Where the anchor lies in a layout.
enum class eSortType { Mid, Left, Right, Up, Down, LeftUp, LeftDown, RightUp, RightDown };

namespace ToolCore {

// The finders search the object and all below it, depth first, inactive objects included. A null object finds nothing.

Ref<Object> FindGameObject(Ref<Object> rootObject, std::string_view goName);

template <class T>
Ref<T> FindScript(Ref<Object> _go) {
  return _go ? _go->Get<T>() : nullptr;
}
// Every T whose object's name contains `elementName`.
template <class T>
std::vector<Ref<T>> FindScriptsInChild(Ref<Object> _go, std::string_view elementName = "") {
  std::vector<Ref<T>> found = _go ? _go->GetAllInChildren<T>() : std::vector<Ref<T>>();
  std::erase_if(found, [&](Ref<T> script) { return script->object->name.find(elementName) == std::string::npos; });
  return found;
}
template <class T>
Ref<T> FindScriptInChild(Ref<Object> _go) {
  return _go ? _go->GetInChildren<T>() : nullptr;
}
template <class T>
Ref<T> FindScriptInChild(Ref<Object> _go, std::string_view elementName) {
  for (const Ref<T> script : FindScriptsInChild<T>(_go)) {
    if (script->object->name == elementName) return script;
  }
  return nullptr;
}
template <class T>
Ref<T> FindScriptInChild(Ref<Object> _go, std::string_view root1, std::string_view elementName) {
  return FindScriptInChild<T>(FindGameObject(_go, root1), elementName);
}
template <class T>
Ref<T> FindScriptInChildren(Ref<Object> _go) {
  return _go->GetInChildren<T>();
}
template <class T>
Ref<T> FindScriptSelf_Children(Ref<Object> _go, auto... name) {
  return FindScriptInChild<T>(_go, name...);
}
template <class T>
std::vector<Ref<T>> FindScriptInChilds(Ref<Object> _go) {
  return FindScriptsInChild<T>(_go);
}
// The object's own come a second time, at the end.
template <class T>
std::vector<Ref<T>> FindScriptsInChildInSelf(Ref<Object> _go) {
  std::vector<Ref<T>> found = FindScriptsInChild<T>(_go);
  for (const Ref<T> script : std::vector(found)) {
    if (script->object == _go) found.push_back(script);
  }
  return found;
}

Ref<Object> GetRoot(Ref<Object> go);
Ref<Object> CopyObj(Ref<Object> _orgObj, eTransfromlayer _layer, bool _ZeroLockPos, bool _zeroRotate, bool _OneScale);
Ref<Object> CreateObj(Ref<Object> _pa);
// Puts a new empty object between `_packObj` and its parent, and returns it.
Ref<Object> PackParentObject(Ref<Object> _packObj);
// Under `parent` at position zero and scale one; nothing without a parent.
void SetGameObjectParent(Ref<Object> go, Ref<Object> parent);
void DeleteAllChild(Ref<Object> Ts);
inline void ClearChildren(Ref<Object> playerInfoNode) { DeleteAllChild(playerInfoNode); }
// Both apply to everything that draws on and below the object.
void SetGameObjectLayer(Ref<Object> _go, Layer _layer);
void SetGameObjectLayer(Ref<Object> _go, std::string_view _layerStr);
void SetUIRednerOrder(Ref<Object> _go, int _layer);
void Assert(bool _obj, std::string_view _value);

// A new record of a class registered with REGISTER_KIND.
template <class Base>
std::unique_ptr<Base> CreateObjectByTypeNoParams(std::string_view _type) {
  if (const auto kind = Kinds<Base>().find(_type); kind != Kinds<Base>().end()) return kind->second();
  Log::Error("Reflection :Can,t Find Constructor In {}", _type);
  return nullptr;
}

template <Record T>
T DeepClone(const T& ldc) {
  return FromJson<T>(ToJson(ldc));
}

// Samples evenly spaced keys at 0 to 1, and goes on along the end segments outside that.
template <class T>
T ListLerp(const std::vector<T>& list, float _value) {
  if (list.size() <= 1) return list.at(0);
  const int segments = static_cast<int>(list.size()) - 1;
  const float step = 1.f / segments;
  const int k = std::min(static_cast<int>(Clamp01(_value) / step), segments - 1);
  return LerpUnclamped(list[k], list[k + 1], (_value - step * k) / step);
}

// A shuffled copy.
template <class T>
std::vector<T> RandomArrayList(std::vector<T> _inlist) {
  const int count = static_cast<int>(_inlist.size());
  for (int i = 0; i < count; ++i) std::swap(_inlist[i], _inlist[Random::Range(i + 1, count + i + 1) % count]);
  return _inlist;
}

inline bool GetRandomHit(float _max, float _range) { return _range >= Random::Range(0.f, _max); }
std::string GenerateID(int _length);
// Seeded from the wall clock rather than from the game's seed.
int GetRandomGlobalSeed(int min, int max);

// The index of `name` among `names`, ignoring case; throws DataError when it is none of them.
int IndexOfName(std::span<const char* const> names, std::string_view name);
template <class E>
E StringToEnum(std::string_view _name) {
  return static_cast<E>(IndexOfName(EnumNames(E{}), _name));
}

// "00042"; all nines when it does not fit.
std::string SetZeroNumberText(int _score, int _length);
// "mm:ss".
std::string GetTimeShow(int _second);
// "hh:mm:ss" within a day.
std::string ConvertSecondtoSp(int seconds);
inline std::string ConverttoDataALL(int sec) { return ConvertSecondtoSp(sec); }
// The digit at a position from the left, or -1.
int GetNumbyNum(int num, int wei);
// In units of 100 ns since the year 1.
std::int64_t GetCurrentTimeTick();

std::vector<Vec2> GetPosSort2DHortizontal(Vec2 _AnchorPos, eSortType _sortType, int _number, float _sizex,
                                          float Interval, bool _isHalfAdd);
std::vector<Vec2> GetPosSort2DVertical(Vec2 _AnchorPos, eSortType _sortType, int _number, float _size, float Interval,
                                       bool _isHaldAdd);
// `_number` is columns and rows; the result runs row by row from the top left.
std::vector<Vec2> GetPosSort2DField(Vec2 _AnchorPos, eSortType _sortType, Vec2 _number, Vec2 _size, Vec2 _Interval,
                                    bool _isHaldAdd);
inline constexpr auto GetPosSort2DFieldVerticalColumn = GetPosSort2DField;
Vec2 GetFieldSize(const std::vector<Vec2>& _list);

}  // namespace ToolCore
