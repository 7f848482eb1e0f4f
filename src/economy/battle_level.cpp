/*
 * Takes a snapshot of the current battle's level number and special flag.
 */
#include "economy/battle_level.h"

#include "board/grid_content.h"

BattleLevel BattleLevel::Running() { return {Battle().CurrentLv(), Battle().IsSpecailLv()}; }
