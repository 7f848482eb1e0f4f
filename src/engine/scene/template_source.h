#pragma once

#include <string>
#include <string_view>

#include "engine/assets/json.h"

// The JSON of a template or scene with its includes and overrides worked in, kept for the run. Throws DataError.
const Json& ExpandedTemplate(const std::string& path);

inline bool IsComponentKey(std::string_view key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }
