#pragma once

#include <algorithm>

// The first entry of the list whose `key` equals `value`, or null.
template <class List, class Value, class Key>
auto* FindIn(List& list, const Value& value, Key key) {
  const auto found = std::ranges::find(list, value, key);
  return found == list.end() ? nullptr : &*found;
}
