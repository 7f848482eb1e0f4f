#pragma once

#include "engine/engine.h"

// The tutorial branch of the save archive.
struct GuidEntity {
  void Bind(Fields& fields) {
    fields("battleLvGuids", battleLvGuids);
    fields("battleSepcialLvGuids", battleSepcialLvGuids);
    fields("chapterGuids", chapterGuids);
    fields("mNewUserPoint", mNewUserPoint);
  }

  // Nothing adds to these two: a level's tutorial shows at every start.
  std::vector<int> battleLvGuids, battleSepcialLvGuids;
  // The chapters whose intro has run.
  std::vector<int> chapterGuids;
  // How far a new player has come through the first steps, for analytics.
  int mNewUserPoint = 0;
};
