/*
 * Reads typed values from JSON and writes them as text, and recovers what it can from damaged
 * stored text. The readers check kind and range and throw DataError; the writers append to a
 * string that the caller owns. Text becomes Json in one of three ways: ParseJson throws on a
 * syntax error, ParseStoredJson mends bytes and numbers before it feeds a builder, and
 * SalvageStoredJson cuts broken text at the keys of a model record. Salvaging hands its pieces to
 * ParseStoredJson, so they are mended too.
 */
#include "engine/assets/values.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace {

// ParseJson throws beyond this depth, while StoredJsonBuilder drops what lies deeper and reads on.
constexpr int kDeepestNesting = 100;

// ReadValue casts the index of a name straight to Ease, so the order must be that of Ease:
// "inSine" is read as 2.
constexpr std::array kEaseNames = {"linear",    "step",       "inSine",    "outSine",    "inOutSine",    "inQuad",
                                   "outQuad",   "inOutQuad",  "inCubic",   "outCubic",   "inOutCubic",   "inQuart",
                                   "outQuart",  "inOutQuart", "inExpo",    "outExpo",    "inOutExpo",    "inBack",
                                   "outBack",   "inOutBack",  "inElastic", "outElastic", "inOutElastic", "inBounce",
                                   "outBounce", "inOutBounce"};

// Names only the type that was found: the value may be personal.
void Expect(bool holds, const char* what, const Json& json) {
  if (!holds) throw DataError(fmt::format("expected {}, found {}", what, json.type_name()));
}

// Integers are compared as integers, since a double cannot hold every 64-bit value. For a whole
// number 3.0 is still read as 3, and 3.5 is refused.
template <class T>
T ReadNumber(const Json& json) {
  Expect(json.is_number(), "a number", json);
  if (std::is_integral_v<T> && json.is_number_integer()) {
    // Read as signed, 18446744073709551615 would turn into -1 and seem to fit an int.
    const bool fits = json.is_number_unsigned() ? json.get<std::uint64_t>() <= std::numeric_limits<T>::max()
                                                : json.get<std::int64_t>() >= std::numeric_limits<T>::lowest() &&
                                                      json.get<std::int64_t>() <= std::numeric_limits<T>::max();
    if (fits) return json.get<T>();
  } else if (const auto value = json.get<double>();
             std::abs(value) < static_cast<double>(std::numeric_limits<T>::max())) {
    // The bound above is strict because the largest std::int64_t rounds up to 2^63 as a double,
    // which would overflow in the cast. It also refuses the largest double, which Mended puts in
    // place of a number that overflows.
    if (std::is_floating_point_v<T> || value == std::trunc(value)) return static_cast<T>(value);
    throw DataError("expected a whole number, found one with a fraction");
  }
  throw DataError("the number is out of range");
}

// An object changes only the parts that it names, so {"x": 3} leaves y as it was; a list must give
// both.
template <class Vector>
void ReadVector(const Json& json, Vector& value) {
  using T = typename Vector::value_type;
  if (json.is_object()) {
    if (json.contains("x")) value.x = ReadNumber<T>(json["x"]);
    if (json.contains("y")) value.y = ReadNumber<T>(json["y"]);
  } else if (json.is_array()) {
    Expect(json.size() == 2, "[x, y]", json);
    value = {ReadNumber<T>(json[0]), ReadNumber<T>(json[1])};
  } else {
    value = Vector(ReadNumber<T>(json));
  }
}

// JSON has no infinity or NaN, so those are written as 0. std::to_chars gives the shortest text
// that reads back as the same value, and no terminator, hence the append up to its end pointer.
template <class T>
void WriteReal(std::string& out, T value) {
  char text[32];
  out.append(text, std::to_chars(text, std::end(text), std::isfinite(value) ? value : 0).ptr);
}

template <class Vector>
void WriteVector(std::string& out, Vector value) {
  WriteValue(out += "{\"x\":", value.x);
  WriteValue(out += ",\"y\":", value.y);
  out += '}';
}

// Absent keys keep their defaults, as the Curve reader clears the curve first. UnknownKeys does
// not reach this function, so an unknown key throws in each mode.
void ReadWave(const Json& json, Curve::Wave& wave) {
  for (const auto& [key, value] : json.items()) {
    float* field = key == "wave"     ? &wave.amplitude
                   : key == "cycles" ? &wave.cycles
                   : key == "phase"  ? &wave.phase
                   : key == "around" ? &wave.around
                                     : nullptr;
    if (!field) throw DataError("unknown key \"" + key + "\" in a wave");
    ReadValue(value, *field);
  }
}

// After this mark the parser quotes the text that it read last, which may be personal. What stands
// before it, with the position, is kept.
std::string WithoutTail(std::string_view message) {
  return std::string(message.substr(0, message.find("; last read")));
}

Json Parsed(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    throw DataError(WithoutTail(error.what()));
  }
}

// Builds what was stored at a cost in proportion to its size, whatever its shape: an object adds its keys at its end,
// and looks up the few that it holds one by one but many through an index. What lies deeper than kDeepestNesting is
// left out.
class StoredJsonBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  // Only a reference is held, so the callback must outlive the builder.
  explicit StoredJsonBuilder(const ReplacedValue& replaced) : replaced_(replaced) {}

  Json root;

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(number_integer_t value) { return Put(value); }
  bool number_unsigned(number_unsigned_t value) { return Put(value); }
  bool number_float(number_float_t value, const string_t&) { return Put(value); }
  bool string(string_t& value) { return Put(std::move(value)); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(string_t& key) {
    // Waits in the innermost open container until Place uses it for the value that follows.
    if (skipped_ == 0) open_.back().key = std::move(key);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    // Throwing ends the parse, so a half-built root is never returned.
    throw DataError(WithoutTail(error.what()));
  }

 private:
  static constexpr std::size_t kKeysWithoutIndex = 16;
  using Members = Json::object_t::Container;

  // `json` points into the storage of the parent. It stays valid because only the innermost
  // container grows while it is open. `index` is either empty or covers all members.
  struct Container {
    Json* json;
    std::string key;
    std::unordered_map<std::string, std::size_t> index;
  };

  bool Put(Json value) {
    if (skipped_ == 0) Place(std::move(value));
    return true;
  }
  bool Open(Json container) {
    if (skipped_ > 0 || open_.size() > kDeepestNesting) {
      // Counts the containers open within one that was left out, so that Close pairs each end with
      // its start.
      ++skipped_;
    } else {
      open_.push_back({Place(std::move(container))});
    }
    return true;
  }
  bool Close() {
    if (skipped_ > 0)
      --skipped_;
    else
      open_.pop_back();
    return true;
  }

  // Stores a value as the root, as the next entry of a list or under the last key, and returns its
  // address for Open to keep.
  Json* Place(Json value) {
    if (open_.empty()) return &(root = std::move(value));
    Container& here = open_.back();
    if (here.json->is_array()) {
      here.json->get_ref<Json::array_t&>().push_back(std::move(value));
      return &here.json->back();
    }
    // As the list that it is, without the lookup that each insertion would make.
    auto& members = static_cast<Members&>(here.json->get_ref<Json::object_t&>());
    // A repeated key keeps its first position and takes its last value. The callback sees the old
    // value before it is overwritten, and a depth that is 1 for keys of the root.
    if (const auto found = Find(here, members); found < members.size()) {
      Json& member = members[found].second;
      if (replaced_) replaced_(static_cast<int>(open_.size()), here.key, member);
      return &(member = std::move(value));
    }
    // When a 17th key comes, the loop indexes members 0 to 15 and the line after it adds 16. From
    // then on the index is as long as the list, and the loop does nothing.
    if (!here.index.empty() || members.size() == kKeysWithoutIndex) {
      for (std::size_t i = here.index.size(); i < members.size(); ++i) here.index.emplace(members[i].first, i);
      here.index.emplace(here.key, members.size());
    }
    // The key is moved only now, after the index has copied it.
    members.emplace_back(std::move(here.key), std::move(value));
    return &members.back().second;
  }

  // Returns the number of members when the key is new.
  static std::size_t Find(const Container& here, const Members& members) {
    if (!here.index.empty()) {
      const auto found = here.index.find(here.key);
      return found == here.index.end() ? members.size() : found->second;
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i].first == here.key) return i;
    }
    return members.size();
  }

  const ReplacedValue& replaced_;
  std::vector<Container> open_;
  std::size_t skipped_ = 0;
};

// The length of the character of well-formed UTF-8 that begins at `at`, or 0 when none does.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  // Past the end a byte reads as 0, which continues no character, so one cut short there counts as
  // damaged.
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(at), next = byte(at + 1);
  const auto follows = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if ((byte(i) & 0xC0) != 0x80) return false;
    }
    return true;
  };
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return follows(at + 1, at + 2) ? 2 : 0;
  // The second byte's range rules out overlong forms, surrogates and what lies past the last code point.
  const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  // The surrogate ED A0 80 fails here, as A0 is above 9F; the euro sign E2 82 AC goes on and gives
  // 3.
  if (next < low || next > high) return 0;
  if (lead >= 0xE0 && lead <= 0xEF) return follows(at + 2, at + 3) ? 3 : 0;
  if (lead >= 0xF0 && lead <= 0xF4) return follows(at + 2, at + 4) ? 4 : 0;
  return 0;
}

// The text, mended where the parser would give up on the whole of it: a number that overflows a double becomes the
// largest one; inside a text, a byte that is no character becomes U+FFFD and a bare control character its escape, so
// that one damaged byte costs its text alone. Those are counted in `damaged`.
std::string Mended(std::string_view text, int& damaged) {
  constexpr std::string_view kNumberChars = "0123456789+-.eE";
  std::string out;
  out.reserve(text.size());
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (const auto byte = static_cast<unsigned char>(c); byte < 0x20) {
        ++damaged;
        out += fmt::format("\\u{:04x}", byte);
      } else if (const std::size_t length = CharacterLength(text, i); length == 0) {
        ++damaged;
        out += "\xEF\xBF\xBD";
      } else if (length > 1) {
        out += text.substr(i, length);
        i += length - 1;
      } else {
        out += c;
        // The character after a backslash is copied along with it, so that an escaped quote does
        // not end the text.
        if (c == '\\' && i + 1 < text.size())
          out += text[++i];
        else if (c == '"')
          quoted = false;
      }
      continue;
    }
    quoted = c == '"';
    if (c != '-' && !std::isdigit(static_cast<unsigned char>(c))) {
      out += c;
      continue;
    }
    const std::string number(text.substr(i, text.find_first_not_of(kNumberChars, i) - i));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // Only a run that is one whole number is replaced: 1e999 becomes 1.7976931348623157e+308,
    // which parses and is then refused by ReadNumber. A malformed run goes to the parser
    // unchanged.
    const bool huge = end == number.c_str() + number.size() && std::isinf(value);
    out += huge ? fmt::format("{}", std::copysign(std::numeric_limits<double>::max(), value)) : number;
    i += number.size() - 1;
  }
  return out;
}

// Keeps a broken piece, which gives no value, apart from a stored null, which gives a Json that is
// null.
std::optional<Json> TryParseStored(std::string_view text) {
  try {
    return ParseStoredJson(text);
  } catch (const DataError&) {
    return std::nullopt;
  }
}

// Where each `"key":` begins. One after a backslash lies inside a text.
std::vector<std::size_t> MarksOf(std::string_view text, std::string_view mark) {
  // Places come out in ascending order, which the lower_bound in SalvagedRecord needs. A match at
  // 0 is passed over, since a bracket stands before the first key.
  std::vector<std::size_t> found;
  for (std::size_t at = text.find(mark); at != text.npos; at = text.find(mark, at + 1)) {
    if (at > 0 && text[at - 1] != '\\') found.push_back(at);
  }
  return found;
}

// Where the text of a record or list ends: before its closing bracket, or at the end of a text cut short.
std::size_t EndOf(std::string_view text, std::size_t from, char closing) {
  // The last bracket is taken, since earlier ones may close records further in.
  const std::size_t at = text.rfind(closing);
  return at == text.npos || at < from ? text.size() : at;
}

// This and SalvagedRecord call each other, one level deeper into the shape each time, so the
// recursion ends with the shape.
std::optional<Json> Salvaged(std::string_view text, const Json& shape);

// Each key is looked for after the one before it was found. Of the keys still to come, the one found first stands, so
// that a damaged key costs its own value and not those after it, though a record further in may hold the same key.
Json SalvagedRecord(std::string_view text, const Json& shape) {
  // With a shape of a, b and c, the text {"a":1,"#":2,"c":3} gives a at 1 and c at 13. The piece
  // for a is 1,"#":2, which does not parse and is then cut at its comma to 1.
  std::vector<std::string> marks;
  std::vector<std::vector<std::size_t>> places;
  for (const auto& [key, value] : shape.items()) {
    marks.push_back('"' + key + "\":");
    places.push_back(MarksOf(text, marks.back()));
  }
  std::vector<std::pair<std::size_t, std::size_t>> found;  // key, place
  for (std::size_t next = 0, from = 0; next < marks.size();) {
    std::size_t best = text.npos, bestKey = 0;
    for (std::size_t key = next; key < marks.size(); ++key) {
      const auto place = std::ranges::lower_bound(places[key], from);
      if (place != places[key].end() && *place < best) std::tie(best, bestKey) = std::pair(*place, key);
    }
    if (best == text.npos) break;
    found.emplace_back(bestKey, best);
    from = best + marks[bestKey].size();
    // Keys passed over are given up, so the text must hold its keys in the order of the shape.
    next = bestKey + 1;
  }
  Json record = Json::object();
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto [key, place] = found[i];
    const std::size_t begin = place + marks[key].size();
    // Whatever stands between two values is taken for the comma that belongs there.
    const std::size_t end = i + 1 < found.size() ? found[i + 1].second - 1 : EndOf(text, begin, '}');
    const std::string name = marks[key].substr(1, marks[key].size() - 3);
    // A value that cannot be recovered leaves its key out.
    if (auto value = Salvaged(text.substr(begin, end - begin), shape[name])) record[name] = std::move(*value);
  }
  return record;
}

// Entries are found by the key that the first of them begins with, or between commas when they are no records.
std::optional<Json> SalvagedList(std::string_view text) {
  const std::size_t open = text.find_first_not_of(" \n");
  if (open == text.npos || text[open] != '[') return std::nullopt;
  std::vector<std::size_t> starts;
  if (const std::size_t first = text.find("{\"", open); first != text.npos) {
    const std::size_t keyEnd = text.find("\":", first + 2);
    // The mark includes the brace, so the same key further along in an entry does not start a new
    // one.
    if (keyEnd != text.npos) starts = MarksOf(text, text.substr(first, keyEnd + 2 - first));
  }
  if (starts.empty()) {
    // [1,x,3] has starts at 1, 3 and 5, and becomes [1,null,3].
    for (std::size_t at = open; at != text.npos; at = text.find(',', at + 1)) starts.push_back(at + 1);
  }
  // What lies before the first entry that can be found is an entry whose beginning was damaged.
  if (starts.empty() || starts.front() > open + 1) starts.insert(starts.begin(), open + 1);
  const std::size_t end = EndOf(text, open, ']');
  Json list = Json::array();
  for (std::size_t i = 0; i < starts.size() && starts[i] < end; ++i) {
    const std::size_t until = i + 1 < starts.size() ? std::min(starts[i + 1] - 1, end) : end;
    const auto entry = TryParseStored(text.substr(starts[i], until - starts[i]));
    // A null holds the place of a broken entry, so that those after it keep their positions; an
    // empty stretch adds nothing.
    if (entry || until > starts[i]) list.push_back(entry.value_or(nullptr));
  }
  return list;
}

std::optional<Json> Salvaged(std::string_view text, const Json& shape) {
  if (auto json = TryParseStored(text)) return json;
  if (shape.is_object()) return SalvagedRecord(text, shape);
  if (shape.is_array()) return SalvagedList(text);
  // A damaged key after the value. A text ends at the first bare quote, and nothing else holds a comma.
  const std::size_t end = !text.empty() && text[0] == '"' ? text.find("\",") + 1 : text.find(',');
  // `end` is 0 when no quote and comma were found, as npos + 1 wraps round, or when the piece
  // begins with a comma.
  return end == 0 ? std::nullopt : TryParseStored(text.substr(0, end));
}

}  // namespace

Json ParseJson(std::string_view text) {
  // The parser itself does not recurse, but copying or printing what it made does.
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      quoted = !quoted;
    else if (!quoted)
      depth += (text[i] == '[' || text[i] == '{') - (text[i] == ']' || text[i] == '}');
    // Checked before parsing, so that nothing is built from a text that is too deep. A hundred
    // open brackets pass and the next throws; whether their kinds match is left to the parser.
    if (depth > kDeepestNesting) throw DataError("the JSON is nested too deeply");
  }
  return Parsed(text);
}

Json ParseStoredJson(std::string_view text, const ReplacedValue& replaced, int* damagedBytes) {
  StoredJsonBuilder builder(replaced);
  int damaged = 0;
  Json::sax_parse(Mended(text, damaged), &builder);
  // Reached only when the parse succeeded; otherwise the caller's count stays as it was.
  if (damagedBytes) *damagedBytes = damaged;
  // A member is not moved implicitly on return, so without std::move the whole tree would be
  // copied.
  return std::move(builder.root);
}

void ReadValue(const Json& json, bool& value) {
  Expect(json.is_boolean(), "true or false", json);
  value = json.get<bool>();
}

void ReadValue(const Json& json, int& value) { value = ReadNumber<int>(json); }
void ReadValue(const Json& json, std::int64_t& value) { value = ReadNumber<std::int64_t>(json); }
void ReadValue(const Json& json, float& value) { value = ReadNumber<float>(json); }
void ReadValue(const Json& json, double& value) { value = ReadNumber<double>(json); }
void ReadValue(const Json& json, Vec2& value) { ReadVector(json, value); }
void ReadValue(const Json& json, Vec2Int& value) { ReadVector(json, value); }
void ReadValue(const Json& json, Ease& value) { value = static_cast<Ease>(ReadEnum(json, kEaseNames)); }

void ReadValue(const Json& json, std::string& value) {
  Expect(json.is_string(), "a text", json);
  value = json.get<std::string>();
}

void ReadValue(const Json& json, Color& value) {
  std::string text = ValueOf<std::string>(json);
  // "#f80" becomes "#ff8800" and then "#ff8800ff", which gives the channels 1, 136 / 255, 0 and 1.
  if (text.size() == 4) text = {text[0], text[1], text[1], text[2], text[2], text[3], text[3]};
  if (text.size() == 7) text += "ff";
  std::uint32_t bits = 0;
  // The length is checked before the digits are addressed. from_chars must reach the end, so a
  // character that is no hex digit is refused.
  if (text.size() != 9 || text[0] != '#' || std::from_chars(&text[1], &text[9], bits, 16).ptr != &text[9]) {
    throw DataError("\"" + text + "\" is no colour");
  }
  const auto channel = [bits](int shift) { return (bits >> shift & 0xff) / 255.f; };
  value = {channel(24), channel(16), channel(8), channel(0)};
}

void ReadValue(const Json& json, Curve& value) {
  // Cleared first, so that no old keys or wave stay beside what is read.
  value = {};
  if (json.is_object()) return ReadWave(json, value.wave);
  if (!json.is_array()) return value.keys.push_back({0, ValueOf<float>(json)});
  for (const Json& entry : json) {
    Expect(entry.is_array() && (entry.size() == 2 || entry.size() == 3), "[time, value] or [time, value, ease]", entry);
    Curve::Key key{ValueOf<float>(entry[0]), ValueOf<float>(entry[1])};
    if (entry.size() == 3) ReadValue(entry[2], key.ease);
    // Equal times are allowed: [[0,0],[1,5],[1,0]] is accepted, with two keys at 1.
    if (!value.keys.empty() && key.time < value.keys.back().time) throw DataError("the keys go back in time");
    value.keys.push_back(key);
  }
}

// Takes a number or a name and returns an index within `names`, so that callers may cast it to
// their enumeration.
int ReadEnum(const Json& json, std::span<const char* const> names) {
  if (!json.is_string()) {
    const int number = ValueOf<int>(json);
    if (number < 0 || number >= std::ssize(names)) {
      throw DataError(fmt::format("{} is none of the {} values 0 to {}", number, names.size(), std::ssize(names) - 1));
    }
    return number;
  }
  const auto name = ValueOf<std::string>(json);
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) throw DataError(fmt::format("\"{}\" is none of {}", name, fmt::join(names, ", ")));
  return static_cast<int>(found - names.begin());
}

void WriteValue(std::string& out, bool value) { out += value ? "true" : "false"; }
void WriteValue(std::string& out, int value) { out += fmt::format_int(value).c_str(); }
void WriteValue(std::string& out, std::int64_t value) { out += fmt::format_int(value).c_str(); }
void WriteValue(std::string& out, float value) { WriteReal(out, value); }
void WriteValue(std::string& out, double value) { WriteReal(out, value); }
void WriteValue(std::string& out, Vec2 value) { WriteVector(out, value); }
void WriteValue(std::string& out, Vec2Int value) { WriteVector(out, value); }

void WriteValue(std::string& out, const std::string& value) {
  const bool plain = std::ranges::all_of(value, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
  if (plain) {
    out.append(1, '"').append(value).append(1, '"');
  } else {
    // With `replace`, bytes that are not UTF-8 become U+FFFD; the default handler would throw on
    // them.
    out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// A shape that is no record is treated as a list, and text without an opening bracket then gives
// an empty one.
Json SalvageStoredJson(std::string_view text, const Json& shape) {
  return shape.is_object() ? SalvagedRecord(text, shape) : SalvagedList(text).value_or(Json::array());
}
