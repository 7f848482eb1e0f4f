#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Keeps the order of keys, which is the order of an object's components. Sources that look inside one include
// <nlohmann/json.hpp> themselves; it costs a second a file, so prefer records and FromJson.
using Json = nlohmann::ordered_json;

// Text or data that is not what it should be. The message says where.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws DataError for malformed or absurdly nested text.
Json ParseJson(std::string_view text);
// For what was stored, and may have been damaged since, so that what is wrong in one place costs no more than that
// place: a number too large even for a double reads as the largest one of its sign, which no field takes, and what
// lies deeper than the nesting that ParseJson allows is left out, as if it were not there. Its cost grows with the
// text's length alone, whatever its shape. A key that an object holds twice keeps its first place and its last value,
// as ParseJson has it; `replaced` is shown each value that a later one replaces, with the depth of its object (the
// outermost being 1). A byte of a text that is no character reads as U+FFFD, and a bare control character as itself;
// `damagedBytes` counts both. Throws DataError only for malformed text.
using ReplacedValue = std::function<void(int depth, const std::string& key, Json& replaced)>;
Json ParseStoredJson(std::string_view text, const ReplacedValue& replaced = nullptr, int* damagedBytes = nullptr);
// For stored text that ParseStoredJson cannot read: what each key of `shape` holds, found by its `"key":` in the order
// of `shape`, as a writer of it leaves them, so that a damaged value or separator costs that value alone. Records of
// `shape` are read the same way within their text, and lists entry by entry; an entry that cannot be read is null in
// its place. What cannot be found at all is left out.
Json SalvageStoredJson(std::string_view text, const Json& shape);
