#pragma once

// The operations on the archive's chapter records. A level without an entry reads as 0, or as not achieved.

// None of these saves.
namespace Chapter2Dao {
void GetHpGift();
void GetGoldGift();
void GetToolGift();
void ReceiveChest();
}  // namespace Chapter2Dao

namespace Chapter3Dao {
// Reaches storage with the save of the win.
void Combo(int lv);
bool HasCombo(int lv);
}  // namespace Chapter3Dao

namespace Chapter4Dao {
// Keeps the best count, and saves when it rose.
void CollectRedBB(int lv, int count);
int GetRedBBCount(int lv);
// The red count that each goal level asks for.
int NeedCount();
inline bool HasReached(int lv) { return GetRedBBCount(lv) >= NeedCount(); }
// How many levels of the range have reached it.
int CountReached(int minLv, int maxLv);

// Meeting the goal of all these levels earns a free booster in the rest of the chapter.
inline constexpr int kFirstAreaMin = 62, kFirstAreaMax = 65;
bool HasFreeBooster();
}  // namespace Chapter4Dao

namespace Chapter5Dao {
// Stores the count whatever it was, and saves.
void SetWinLeftStep(int lv, int count);
int GetWinLeftStepCount(int lv);
}  // namespace Chapter5Dao

namespace Chapter6Dao {
void Combo(int lv);
bool HasCombo(int lv);
void SetRoleSkin(int skin);
}  // namespace Chapter6Dao

namespace Chapter7Dao {
// Keeps the best count, and saves when it rose.
void CollectBlueBB(int lv, int count);
int GetBlueBBCount(int lv);
}  // namespace Chapter7Dao

namespace Chapter8Dao {
// Only the first result of a level is kept.
void Finish(int lv, bool value);
// False only once the first finished attempt was lost.
bool IsOneWin(int lv);
}  // namespace Chapter8Dao
