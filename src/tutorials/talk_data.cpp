/*
 * Looks up a story line by ID in a table that is read at the first lookup and then kept; the row
 * found picks its own speaker and text.
 */
#include "tutorials/talk_data.h"

#include "framework/text/language_util.h"

namespace {
constexpr auto kTablePath = "Data/renyujuqing";
}

void renyujuqing::Bind(Fields& fields) {
  fields("ID", ID);
  fields("RoleID", RoleID);
  fields("English", English);
  fields("Chinese", Chinese);
  fields("German", German);
  fields("French", French);
  fields("Spanish", Spanish);
  fields("Russian", Russian);
  fields("Italian", Italian);
}

GuidRoleType renyujuqing::Speaker() const {
  // RoleID 2, 3 and 4 become Fish, Dolphin and Prince; any other number gives Role.
  return RoleID >= 2 && RoleID <= 4 ? static_cast<GuidRoleType>(RoleID - 1) : GuidRoleType::Role;
}

std::string renyujuqing::GetTalkLanguage() const {
  // The table has one column for both Chinese scripts.
  const std::array columns{&English, &Chinese, &Chinese, &German, &French, &Spanish, &Russian, &Italian};
  // The language's number is the index into columns, so their order must follow that enum. A
  // number past the end gives an empty text.
  const auto language = static_cast<std::size_t>(LanguageUtil::instance().languageType());
  return language < columns.size() ? *columns[language] : "";
}

const renyujuqing* TalkData::GetTalk(int id) {
  if (!mTalkDatas) InitData();
  const auto row = std::ranges::find(*mTalkDatas, id, &renyujuqing::ID);
  if (row != mTalkDatas->end()) return &*row;
  Log::Error("{} has no line {}", kTablePath, id);
  return nullptr;
}

void TalkData::InitData() {
  // The list is created before the read starts, so a failed read leaves it empty and is not
  // repeated at the next lookup.
  Assets::Read(
      kTablePath, [&rows = mTalkDatas.emplace()](Fields& fields) { fields.Visit(rows); }, UnknownKeys::Reject);
}
