/*
 * Gathers stateless helpers for walking and editing object trees, for random values, for
 * formatting numbers and times, and for laying out positions. The tree helpers work directly on
 * the objects they are given, and the pose changes among them come after any change of parent. The
 * layouts share one row builder, which a field uses twice: once for its row starts and once for
 * each row. Only the wall-clock random number keeps something between calls, a seed held in the
 * run's state.
 */
#include "framework/utility/tool_core.h"

#include <strings.h>

namespace ToolCore {
namespace {

// Pads but never cuts: 7 gives "07" and 125 gives "125".
std::string TwoDigits(int value) { return fmt::format("{:02}", value); }

// How far along a row, from 0 at its left or top, the anchor lies.
Vec2 AnchorFractions(eSortType type) {
  using enum eSortType;
  // A type that names no side on an axis gets 0.5 there, so Up gives {0.5, 0} and Mid gives {0.5,
  // 0.5}.
  const bool left = type == Left || type == LeftUp || type == LeftDown,
             right = type == Right || type == RightUp || type == RightDown;
  const bool up = type == Up || type == LeftUp || type == RightUp,
             down = type == Down || type == LeftDown || type == RightDown;
  return {left ? 0 : right ? 1 : 0.5f, up ? 0 : down ? 1 : 0.5f};
}

// Item i lies (i - anchorFraction * (count - 1)) pitches from the anchor, a pitch being size plus
// interval. Three items of size 10 with interval 2 and fraction 0.5 lie at -12, 0 and 12 along the
// direction. A count of zero or less gives an empty list.
std::vector<Vec2> Row(Vec2 anchor, Vec2 direction, float anchorFraction, int count, float size, float interval,
                      bool lowerByHalf) {
  // Squaring the direction drops its sign, so the shift is positive on the row's axis and zero on
  // the other. Subtracting it moves a horizontal row left and a vertical one down by half an item.
  const Vec2 shift = lowerByHalf ? direction * direction * (size / 2) : Vec2(0);
  std::vector<Vec2> positions;
  for (int i = 0; i < count; ++i)
    positions.push_back(anchor + direction * (size + interval) * (i - anchorFraction * (count - 1)) - shift);
  return positions;
}

}  // namespace

Ref<Object> FindGameObject(Ref<Object> rootObject, std::string_view goName) {
  // A null root comes back as it is, which also ends the search on an empty reference. The object
  // itself is tested before its children, so the first match in depth-first order wins.
  if (!rootObject || rootObject->name == goName) return rootObject;
  for (const Ref<Object> child : rootObject->Children()) {
    if (const Ref<Object> found = FindGameObject(child, goName)) return found;
  }
  return nullptr;
}

// Climbs until an object has no parent. `go` must not be null.
Ref<Object> GetRoot(Ref<Object> go) { return go->Parent() ? GetRoot(go->Parent()) : go; }

Ref<Object> CopyObj(Ref<Object> _orgObj, eTransfromlayer _layer, bool _ZeroLockPos, bool _zeroRotate, bool _OneScale) {
  // The copy starts beside its source, so Equal needs no further move. Sub then puts it under the
  // source itself, and None takes it out of any parent.
  const Ref<Object> copy = Instantiate(_orgObj, _orgObj->Parent());
  if (_layer != eTransfromlayer::Equal) copy->SetParent(_layer == eTransfromlayer::Sub ? _orgObj : nullptr);
  // The resets follow the change of parent, so they hold relative to the copy's final parent.
  if (_ZeroLockPos) copy->SetLocalPosition(Vec2(0));
  if (_zeroRotate) copy->rotation = 0;
  if (_OneScale) copy->scale = Vec2(1);
  // The copy is switched on even when its source is inactive.
  copy->SetActive(true);
  return copy;
}

Ref<Object> CreateObj(Ref<Object> _pa) {
  const Ref<Object> object = Object::Create("Obj", _pa);
  object->ResetPose();
  return object;
}

Ref<Object> PackParentObject(Ref<Object> _packObj) {
  const Ref<Object> pack = Object::Create("Obj");
  // The parent has to be read before `_packObj` moves; afterwards it would be `pack` itself.
  pack->SetParent(_packObj->Parent());
  _packObj->SetParent(pack);
  return pack;
}

void SetGameObjectParent(Ref<Object> go, Ref<Object> parent) {
  if (!parent) return;
  go->SetParent(parent);
  // Scale and position are set last because they are relative to the new parent.
  go->scale = Vec2(1);
  go->SetLocalPosition(Vec2(0));
}

void DeleteAllChild(Ref<Object> Ts) {
  for (const Ref<Object> child : Ts->Children()) {
    child->SetActive(false);
    Destroy(child);
  }
}

void SetGameObjectLayer(Ref<Object> _go, Layer _layer) {
  for (const auto sorted : _go->GetAllInChildren<Sorted>()) sorted->layer = _layer;
}

void SetGameObjectLayer(Ref<Object> _go, std::string_view _layerStr) {
  // An unknown layer name throws DataError from the lookup, before any object has changed.
  SetGameObjectLayer(_go, StringToEnum<Layer>(_layerStr));
}

void SetUIRednerOrder(Ref<Object> _go, int _layer) {
  for (const auto renderer : _go->GetAllInChildren<Renderer>()) {
    // Renderers that are neither Image nor Text keep their order.
    if (renderer.As<Image>() || renderer.As<Text>()) renderer->order = _layer;
  }
}

void Assert(bool _obj, std::string_view _value) {
  // Only logs; the caller carries on after a failed check.
  if (!_obj) Log::Error("{}", _value);
}

std::string GenerateID(int _length) {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
  std::string id;
  while (std::ssize(id) < _length) id += kAlphabet[Random::Range(0, static_cast<int>(kAlphabet.size()) - 1)];
  return id;
}

int GetRandomGlobalSeed(int min, int max) {
  struct Seed {
    std::int32_t Seeds = 0;
  };
  // A reference into the run's state, so each call builds on the seed the last one left. The tick
  // adds only its low 16 bits, which repeat about every 6.5 ms.
  std::int32_t& Seeds = RunState<Seed>().Seeds;
  // The narrowing wraps around, on purpose.
  Seeds = static_cast<std::int32_t>(Seeds + (GetCurrentTimeTick() & 0xffff));
  // The product is taken in 64 bits because it can overflow 32, which is undefined for signed
  // integers. A seed of 100 becomes 100 * 14 = 1400.
  Seeds = static_cast<std::int32_t>(std::int64_t{Seeds} * (Seeds / 7));
  if (max >= min && Seeds == std::numeric_limits<std::int32_t>::max()) return 0;
  return RandomStream(Seeds).Range(min, max);
}

int IndexOfName(std::span<const char* const> names, std::string_view name) {
  // strcasecmp needs a terminated string, which a string_view does not promise.
  const std::string wanted(name);
  const auto matches = [&](const char* known) { return strcasecmp(known, wanted.c_str()) == 0; };
  const auto found = std::ranges::find_if(names, matches);
  if (found == names.end()) throw DataError(fmt::format("\"{}\" is none of {}", name, fmt::join(names, ", ")));
  // StringToEnum casts this index straight to the enum, so the names must stand in the order of
  // the enumerators' values, counted from 0.
  return static_cast<int>(found - names.begin());
}

std::string SetZeroNumberText(int _score, int _length) {
  // The format library rejects a negative width, so the length is held at 0 or more. With a length
  // of 5, 42 gives "00042" and 123456 gives "99999"; a length of 0 gives an empty string.
  const std::string text = fmt::format("{:0>{}}", _score, std::max(_length, 0));
  return std::ssize(text) > _length ? std::string(std::max(_length, 0), '9') : text;
}

// Minutes do not roll over into hours: 3725 seconds give "62:05".
std::string GetTimeShow(int _second) { return TwoDigits(_second / 60) + ":" + TwoDigits(_second % 60); }
std::string ConvertSecondtoSp(int seconds) {
  // Whole days drop out: 90061 seconds, a day and 1:01:01, give "01:01:01".
  return fmt::format("{0}:{1}:{2}", TwoDigits(seconds / 3600 % 24), TwoDigits(seconds / 60 % 60),
                     TwoDigits(seconds % 60));
}

int GetNumbyNum(int num, int wei) {
  const std::string digits = std::to_string(num);
  // Position 0 is the leading digit, so 4071 at position 2 gives 7. Past either end the result is
  // -1.
  return wei >= 0 && wei < std::ssize(digits) ? digits[wei] - '0' : -1;
}

std::int64_t GetCurrentTimeTick() {
  using namespace std::chrono;
  return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(WallClock::Now() -
                                                                          local_days(year(1) / 1 / 1))
      .count();
}

std::vector<Vec2> GetPosSort2DHortizontal(Vec2 _AnchorPos, eSortType _sortType, int _number, float _sizex,
                                          float Interval, bool _isHalfAdd) {
  // Types other than Right and Mid, the corners included, put the first item on the anchor. With
  // Right the last item lies there: three items at a pitch of 12 and an anchor at 100 give 76, 88
  // and 100.
  const float fraction = _sortType == eSortType::Right ? 1 : _sortType == eSortType::Mid ? 0.5f : 0;
  return Row(_AnchorPos, {1, 0}, fraction, _number, _sizex, Interval, _isHalfAdd);
}

std::vector<Vec2> GetPosSort2DVertical(Vec2 _AnchorPos, eSortType _sortType, int _number, float _size, float Interval,
                                       bool _isHaldAdd) {
  // The column runs downwards, so Down puts the lowest item on the anchor, and types other than
  // Down and Mid put the top one there.
  const float fraction = _sortType == eSortType::Down ? 1 : _sortType == eSortType::Mid ? 0.5f : 0;
  return Row(_AnchorPos, {0, -1}, fraction, _number, _size, Interval, _isHaldAdd);
}

std::vector<Vec2> GetPosSort2DField(Vec2 _AnchorPos, eSortType _sortType, Vec2 _number, Vec2 _size, Vec2 _Interval,
                                    bool _isHaldAdd) {
  // A single cell, or an empty field, gives the bare anchor, without the half-item shift.
  if (_number.x <= 1 && _number.y <= 1) return {_AnchorPos};
  const Vec2 fractions = AnchorFractions(_sortType);
  std::vector<Vec2> positions;
  // The vertical row yields the start of each line, which then serves as the anchor of a
  // horizontal row. LeftUp with {2, 3} gives six positions, the first two on the top line.
  // Fractions in `_number` are cut off.
  for (const Vec2 start :
       Row(_AnchorPos, {0, -1}, fractions.y, static_cast<int>(_number.y), _size.y, _Interval.y, _isHaldAdd)) {
    std::ranges::copy(Row(start, {1, 0}, fractions.x, static_cast<int>(_number.x), _size.x, _Interval.x, _isHaldAdd),
                      std::back_inserter(positions));
  }
  return positions;
}

Vec2 GetFieldSize(const std::vector<Vec2>& _list) {
  // Starts inside out, so that the first position replaces both corners. The size spans the
  // positions alone, without the extent of the items placed there.
  Rect box{Vec2(99999), Vec2(-99999)};
  for (const Vec2 position : _list) box = box.Including(position);
  return box.Size();
}

}  // namespace ToolCore
