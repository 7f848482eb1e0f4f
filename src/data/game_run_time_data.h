#pragma once

#include "framework/core/singleton.h"

enum class LvPlayResut { None, Win, Fail };
constexpr auto EnumNames(LvPlayResut) { return std::array{"None", "Win", "Fail"}; }

// The rewards that the map's show of a win hands out, one bit each: the won level's own (a chest, a bag, a choice of
// gifts), its story's, each area gift's by its place in the panel's list, and clear of those the way past an obstacle
// that a replay opens and the chapter's own.
namespace ShowReward {
inline constexpr int kLevel = 1, kStory = 2, kFirstArea = 4, kOpening = 1 << 29, kChapter = 1 << 30;
}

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
  // A win is kept in the archive until the map's show has paid what it brings, so that a game closed or a level
  // replayed in between plays that show again when the map next comes, and pays the rest. A replay's show keeps what
  // its level held before it (BeforePlayEntity), for it pays only what the play added.
  void NoteUnshownWin(int lv, bool isSpecial) const;
  void ResumeUnshownWin();
  static void ForgetUnshownWin();
  // The map begins the show of that win, which owes these rewards; one that owes nothing more is not played again.
  void BeginUnshownShow(int rewards) const;
  // Whether this show paid that reward before the game was closed.
  static bool Paid(int reward);
  // Call just before the reward is granted: the grant's save keeps both, and the last one forgets the win.
  static void PayReward(int reward);
  // Call when the show is over, whatever it paid.
  static void EndUnshownShow();
  // Pays that reward when it is called; it needs no owner, for a popup grants what it shows as the game closes too.
  static Action Paying(int reward);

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
