#pragma once

#include <memory>

#include "engine/audio/audio.h"

// The machine's sound output, or null when it has none.
std::unique_ptr<AudioDevice> OpenSoundCard();
