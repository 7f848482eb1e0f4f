#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json.h"

// The JSON of a template or scene with its includes and overrides worked in, kept for the run. Throws DataError.
const Json& ExpandedTemplate(const std::string& path);

// Parses a template's own JSON ahead of ExpandedTemplate, which then takes it, and gives the paths that it includes and
// that are not yet expanded. Throws DataError.
std::vector<std::string> ReadTemplateSource(const std::string& path);
// The templates that the string values of a JSON text name, such as a prefab field's "Prefabs/UI/Label", without
// those that it includes.
std::vector<std::string> TemplatesNamedIn(const Json& json);

inline bool IsComponentKey(std::string_view key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }
