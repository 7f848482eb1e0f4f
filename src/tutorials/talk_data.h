#pragma once

#include "framework/core/singleton.h"

// Role is the mermaid, who stands on the right; the others stand on the left.
enum class GuidRoleType { Role, Fish, Dolphin, Prince };

// One line of the story.
struct renyujuqing {
  void Bind(Fields& fields);
  GuidRoleType Speaker() const;
  // The line in the player's language.
  std::string GetTalkLanguage() const;

  int ID = 0, RoleID = 0;
  std::string English, Chinese, German, French, Spanish, Russian, Italian;
};

class TalkData : public SingletonScript<TalkData> {
 public:
  // Null, after a logged error, when the table lacks the line.
  const renyujuqing* GetTalk(int id);

 private:
  void InitData();

  std::optional<std::vector<renyujuqing>> mTalkDatas;
};
