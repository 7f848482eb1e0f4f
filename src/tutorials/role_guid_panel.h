#pragma once

#include "tutorials/talk_data.h"

class LanguageTextConvert;

// The dialogue's text box: fades a line in, waits for a tap and fades it out.
class WordShowPanel : public Component {
 public:
  void Bind(Fields& fields) override;
  void ShowWord(std::string word, Action onFinish);
  void ShowAll() { _waitToFinish = false; }
  void Clear();

 private:
  Routine DoShowWord();
  Routine Fade(float from, float to);

  Ref<Text> wordTxt;
  Ref<LanguageTextConvert> mTextConvert;
  Action _onFinishShow;
  bool _waitToFinish = false;
};

// Plays the story's dialogues on the map, a line for each tap.
class RoleGuidPanel : public ANeedLoadSingleton<RoleGuidPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/RoleGuidPanel"};

  struct SayData {
    GuidRoleType type = GuidRoleType::Role;
    std::string word;
    const renyujuqing* mrenwujuqing = nullptr;
  };

  // A dialogue. Its caller may extend it until the next frame, in which it begins.
  struct SayDataList {
    // A null row is skipped.
    SayDataList& Say(const renyujuqing* row);
    SayDataList& Say(GuidRoleType type, std::string word, const renyujuqing* row);

    Action onComplete;
    std::vector<SayData> list;
  };

  // A whole dialogue: opens the panel (Role: with nobody on the left), says the lines, closes it and calls back.
  static void Play(GuidRoleType leftWho, const std::vector<int>& talkIds, Action onFinish = {});

  void Bind(Fields& fields) override;
  void Show(GuidRoleType leftWho);
  void ShowNoLeftRole();
  // Drops the dialogue that is playing, without its completion.
  SayDataList& Say(const renyujuqing* row);
  void Hide(Action onFinish = {});
  void ShowAll();
  void SkipTalk();

 private:
  void OnEnable() override;
  void OnDisable() override;

  Routine DoSayCo(std::shared_ptr<SayDataList> dialogue);
  void Stage(GuidRoleType speaker);
  // Role leaves the left side empty.
  void ShowLeftRole(GuidRoleType who);
  void HideAllLeftRole() { ShowLeftRole(GuidRoleType::Role); }
  Ref<Object> LeftRole(GuidRoleType who) const;

  Ref<CanvasGroup> cg;
  Ref<WordShowPanel> wordPanel;
  Ref<Object> leftBar, rightBar, fronRoot, bgRoot, role, dolphin, fish, prince;
  Ref<Animation> wordPanelAni;
  Ref<Skeleton> handAni;
  Ref<LanguageTextConvert> leftChaNameTxt;
  GuidRoleType _nowWhoLeft = GuidRoleType::Role;
  std::shared_ptr<SayDataList> mLastSayData;
  std::optional<SayData> mNowSayData;
  bool closing_ = false;
};
