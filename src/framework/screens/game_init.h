#pragma once

#include <string>

namespace GameInit {

// Sets the game up and asks for its first scene. Called once, when the engine runs.
void Init(std::string firstScene);

}  // namespace GameInit
