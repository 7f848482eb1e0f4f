#pragma once

#include <functional>
#include <string>

#include "playtest/driver.h"

// Finds its way about the map by taps and drags alone. It takes what is given, and buys and watches nothing.
class MapPlayer {
 public:
  explicit MapPlayer(Driver& driver) : driver_(driver) {}

  // Stores the save of a player who has won every level before `lv` and heard their story, but met no side goal.
  static void SaveAt(Driver& driver, int lv);

  // Answers one dialogue, gift or offer that is waiting for a tap. False when none is.
  bool Respond();
  // Responds until the map is at rest, or the panel before a level is waiting.
  void Settle();
  bool IsAtStartPanel() const;
  void CloseStartPanel();
  // Pages and scrolls to the level's button, and taps it.
  void OpenLevel(int lv, bool isSpecial);
  // Scrolls the object to the middle of the screen, as far as the map goes.
  void ScrollTo(Ref<Object> target);

  // Told the name of each popup that Respond answers, just before it does.
  std::function<void(const std::string&)> onRespond;

 private:
  bool IsAtRest() const;
  bool TapIfReady(Ref<Object> target);
  void PageTo(int chapterIndex);

  Driver& driver_;
  Ref<Object> lastTapped_;
};

// From a level's result screen until the map has played what it owes.
void LeaveResult(Driver& driver, MapPlayer& player);
