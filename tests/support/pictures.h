#pragma once

#include <string>
#include <vector>

// The pixels of a PNG, one byte a channel; none for what cannot be read.
std::vector<int> Decoded(const std::string& png);
