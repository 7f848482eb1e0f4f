#pragma once

#include <string>

#include "data/cell_types.h"
#include "engine/engine.h"

class ARuntimeCell;
class UILvBBCollectShow;

// Follows a chapter's side goal through one battle, and writes the outcome into the chapter's record.
// All seven sit in the battle scene; each acts only in the normal levels of its own chapter.
class AChapterListener : public Component {
 protected:
  explicit AChapterListener(int chapter) : chapterIndex_(chapter - 1) {}

  // Subscribes to what the goal needs, if this level has one.
  virtual void Begin() = 0;
  // Shooting begins once it has called back.
  virtual void OnStartLv(Action onFinish) { ShowTip("0/1", std::move(onFinish)); }
  virtual void OnFinishLv(bool) {}

  static int Lv();
  static UILvBBCollectShow& Counter();
  void ListenToStart();
  void ListenToFinish();
  void ShowTip(std::string count, Action onFinish = {}, Action onFlyHit = {}) const;
  // Ticks off a goal that is met in one go.
  Action CompleteCounter();
  // For a chapter with two goal stretches: which of them this level is in. It picks the tip.
  std::optional<int> _type;

 private:
  void Start() final;

  int chapterIndex_;
};

// Shoot a magic ball. The shot counts at once, whatever becomes of the level.
class Chapter2Listener : public AChapterListener {
 public:
  Chapter2Listener() : AChapterListener(2) {}
  void Bind(Fields& fields) override { fields("collectIcon", collectIcon); }
  // As the record stood before the last attempt; the map compares it with the record now.
  static bool& oldHasUseMB();

 private:
  void Begin() override;
  void OnShoot();

  const Sprite* collectIcon = nullptr;
};

// Reach a combo, and win.
class AComboListener : public AChapterListener {
 public:
  void Bind(Fields& fields) override;

 protected:
  AComboListener(int chapter, int needCombo) : AChapterListener(chapter), needCombo_(needCombo) {}
  void Track();
  virtual void OnGoal() = 0;

  bool _hasCombo = false;

 private:
  void OnCombo(int comboCount);

  int needCombo_;
  const Sprite *collectIcon = nullptr, *collectIcon_cn = nullptr;
};

class Chapter3Listener : public AComboListener {
 public:
  Chapter3Listener() : AComboListener(3, 2) {}

 private:
  void Begin() override;
  void OnStartLv(Action onFinish) override;
  void OnGoal() override;
  void OnFinishLv(bool value) override;
};

class Chapter6Listener : public AComboListener {
 public:
  Chapter6Listener() : AComboListener(6, 5) {}

 private:
  void Begin() override;
  void OnGoal() override;
  void OnFinishLv(bool value) override;
};

// Collect plain bubbles of one colour, and win.
class ACollectListener : public AChapterListener {
 public:
  bool CheckCollectCell(const ARuntimeCell& cell) const;

 protected:
  ACollectListener(int chapter, CellColorType color) : AChapterListener(chapter), color_(color) {}
  // With a need of 0 the counter shows the bare count.
  void Track(int needCount);
  virtual void OnCounted() {}

  int _bbCount = 0;

 private:
  void OnCollectCell(ARuntimeCell& cell);

  CellColorType color_;
};

class Chapter4Listener : public ACollectListener {
 public:
  Chapter4Listener() : ACollectListener(4, CellColorType::Red) {}
  // The level's red count before the last attempt.
  static int& oldBBCount();

 private:
  void Begin() override;
  void OnStartLv(Action onFinish) override;
  void OnCounted() override;
  void OnFinishLv(bool value) override;

  int _needCount = 0;
  bool _isCompeleted = false;
};

class Chapter7Listener : public ACollectListener {
 public:
  Chapter7Listener() : ACollectListener(7, CellColorType::Blue) {}

 private:
  void Begin() override { Track(0); }
  void OnStartLv(Action onFinish) override { ShowTip("", std::move(onFinish)); }
  void OnFinishLv(bool value) override;
};

// Each level loses two steps, unless the one before it was won with two to spare.
class Chapter5Listener : public AChapterListener {
 public:
  Chapter5Listener() : AChapterListener(5) {}

 private:
  void Begin() override;
  void OnStartLv(Action onFinish) override { OnBeforeStart(std::move(onFinish)); }
  void OnBeforeStart(Action cbFun);
  Routine DoSowBuff();
  void OnBeforeFinishLv();
  void OnFinishLv(bool value) override;
};

// Win at the first try.
class Chapter8Listener : public AChapterListener {
 public:
  Chapter8Listener() : AChapterListener(8) {}

 private:
  void Begin() override;
  void OnBeforeFinishLv() { ShowTip("1/1"); }
  void OnFinishLv(bool value) override;
};
