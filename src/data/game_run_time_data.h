#pragma once

#include "framework/core/singleton.h"

enum class LvPlayResut { None, Win, Fail };
constexpr auto EnumNames(LvPlayResut) { return std::array{"None", "Win", "Fail"}; }

// What the map tells the battle, and the battle the map. It lasts for the run; only a win that the map owes a show is
// kept in the archive.
class GameRunTimeData : public SingletonScript<GameRunTimeData> {
 public:
  static constexpr int kNoLevel = -100;

  static LvPlayResut& lvResutl() { return RunState<LvPlayResut>(); }
  static bool justFinishLv() { return lvResutl() == LvPlayResut::Win; }
  static bool justFailLv() { return lvResutl() == LvPlayResut::Fail; }

  void Clear();
  // Takes the life for this play and saves.
  void PreInLevel();
  // For the battle, once its level is built.
  void OnBeginLv();
  // A win of the newest level is kept in the archive until the map begins its show, so that a game closed or a level
  // replayed in between plays that show, and hands out what it brings, when the map next comes.
  void NoteUnshownWin(int lv, bool isSpecial) const;
  void ResumeUnshownWin();
  static void ForgetUnshownWin();

  int currentLv = kNoLevel;  // the level to play; with none chosen, the furthest one
  int addStep = 0;           // won by ads before the level; the battle takes them for that level as it starts
  bool isSpecialLv = false;
  bool autoNextLv = false;
  bool lastestLv = false;  // this play is of the newest level
  int oldStarCount = 0;    // before this play
  bool mIsFinishAreaMission = false;
  bool mIsIntactLine = false;  // the aim line is drawn at full length
  bool mIsComboRainbow = false;
  int mFailLevelExpose = 0, mFailLevelExposeTryagain = 0;
  int mJumpOneAds = 0;       // level ends since the last chance of an interstitial
  bool mIsReturnHp = false;  // a life was taken, and a win gives it back

 private:
  void OnCreate() override;
  bool IsNewestLevel() const;
};
