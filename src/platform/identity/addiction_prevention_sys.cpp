/*
 * Runs the dialog that checks a player's name and identity number. ApproveCleck validates the
 * input, raises the blocking overlay and starts SendPost, which posts the data and passes the
 * outcome to ReturnResultt; that picks the page and, for an accepted number, has the result stored
 * in the archive. The service's code only decides acceptance, while adult or minor is worked out
 * here from the birth date in the number. The texts taken at submission are the ones sent, judged
 * and stored.
 */
#include "platform/identity/addiction_prevention_sys.h"

#include <nlohmann/json.hpp>

#include <random>

#include "data/archive.h"
#include "economy/top_block_canvas.h"
#include "platform/identity/https_post.h"
#include "platform/identity/id_card.h"
#include "platform/platform_config.h"

namespace {

constexpr auto kVerifyPath = "/mirtasdk/api/v5/ios/antiaddiction/realname/verify";

std::string randomStringWithLength(int length) {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string text(length, ' ');
  std::ranges::generate(text, [&] { return kLetters[pick(source)]; });
  return text;
}

std::string RequestBody(const std::string& name, const std::string& id) {
  const Json body{{"appKey", PlatformConfig::Instance().identityAppKey},
                  {"userId", "0"},
                  {"ai", randomStringWithLength(32)},
                  {"idNum", id},
                  {"name", name}};
  // A name with broken UTF-8 is sent with replacement characters; the library's default handler
  // would throw here.
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The service gives its code as a number or as text.
bool IsAccepted(const std::string& response) {
  try {
    const Json code = ParseJson(response).at("code");
    // Both 1 and "1" are accepted. Another code, a missing one or a response that is not JSON
    // counts as a refusal.
    return (code.is_string() ? ParseJson(code.get<std::string>()) : code) == 1;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

REGISTER_COMPONENT(AddictionPreventionSys);

void AddictionPreventionSys::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("mMainRoot", mMainRoot);
  fields("mSuccessRoot", mSuccessRoot);
  fields("mFaileRoot", mFaileRoot);
  fields("mNonAgeRoot", mNonAgeRoot);
  fields("mInfoRoot", mInfoRoot);
  fields("mNameInput", mNameInput);
  fields("mIDInput", mIDInput);
  fields("mIDerror", mIDerror);
  fields("mNameerror", mNameerror);
  fields("mMainLimitRoot", mMainLimitRoot);
  fields("mMainRewriteRoot", mMainRewriteRoot);
  fields("mReIDText", mReIDText);
  fields("mReNameText", mReNameText);
  fields("mReAgeText", mReAgeText);
  fields.Operation("ApproveCleck", this, &AddictionPreventionSys::ApproveCleck);
  fields.Operation("ExitGame", this, &AddictionPreventionSys::ExitGame);
  fields.Operation("ContiuneGame", this, &AddictionPreventionSys::ContiuneGame);
  fields.Operation("ReturnMainPage", this, &AddictionPreventionSys::ReturnMainPage);
  fields.Operation("ReturnInfoPage", this, &AddictionPreventionSys::ReturnInfoPage);
}

void AddictionPreventionSys::Show() {
  AFloatCanvas::Show();
  // Only a verified adult keeps the mode given to SetMode; everyone else is sent to the form.
  if (ArchiveData::Data().mStatistics.mIDCardState != kAdult) mMode = kStartUpMode;
  ShowCanvas(mMode == kSettingsMode ? kInfoPage : kFormPage);
}

void AddictionPreventionSys::ShowCanvas(int page) {
  // The roots stand in the order of Page, so kFailedPage, which is 2, shows mFaileRoot and hides
  // the other four.
  for (int i = 0; const Ref<Object>& pageRoot : {mMainRoot, mSuccessRoot, mFaileRoot, mNonAgeRoot, mInfoRoot}) {
    pageRoot->SetActive(i++ == page);
  }
  if (page == kInfoPage) UpdatePlayerInfo();
  if (page != kFormPage) return;
  mIDerror->SetActive(false);
  mNameerror->SetActive(false);
  mNameInput->SetValue("");
  mIDInput->SetValue("");
  mMainLimitRoot->SetActive(mMode == kStartUpMode);
  mMainRewriteRoot->SetActive(mMode != kStartUpMode);
}

void AddictionPreventionSys::ApproveCleck() {
  if (waiting_) return;
  mUpName = mNameInput->Value();
  mUpID = mIDInput->Value();
  const bool hasName = !mUpName.empty(), hasNumber = IdCard::IsIDCard(mUpID);
  mNameerror->SetActive(!hasName);
  mIDerror->SetActive(hasName && !hasNumber);
  if (!hasName || !hasNumber) return;

  // Set before the routine starts, because without a configured host SendPost reaches Unblock
  // without waiting, and that hides the overlay only when the flag is set.
  waiting_ = true;
  TopBlockCanvas::Instance()->Show();
  StartRoutine(SendPost());
}

Routine AddictionPreventionSys::SendPost() {
  const PlatformConfig& config = PlatformConfig::Instance();
  if (config.identityHost.empty()) co_return ReturnResultt(false, "");

  HttpsPost post(config.identityHost + kVerifyPath, RequestBody(mUpName, mUpID), config.identityCaFile);
  const double deadline = Time::Real() + config.identityTimeout;
  // Polling drives the request forward. When the deadline passes first, Succeeded is still false
  // and the failure page follows; the end of the routine then abandons the request.
  co_await Until([&] { return post.Poll() || Time::Real() > deadline; });
  ReturnResultt(post.Succeeded(), post.Response());
}

void AddictionPreventionSys::ReturnResultt(bool isSuccess, const std::string& text) {
  Unblock();
  const IdCard::Age age = IdCard::IsReach18(mUpID);
  // An unreadable date fails here, so the next line has to tell only adults from minors. Nothing
  // is stored on failure, and an earlier result in the archive stays.
  if (!isSuccess || !IsAccepted(text) || age == IdCard::Age::Unreadable) return ShowCanvas(kFailedPage);
  age == IdCard::Age::Adult ? SuccessResultHandle() : AgeUnDoneResultHandle();
}

void AddictionPreventionSys::SuccessResultHandle() {
  ShowCanvas(kAdultPage);
  Store(kAdult);
}

void AddictionPreventionSys::AgeUnDoneResultHandle() {
  ShowCanvas(kMinorPage);
  mMode = kStartUpMode;
  Store(kMinor);
}

void AddictionPreventionSys::Store(State state) {
  StatisticsEntity& statistics = ArchiveData::Data().mStatistics;
  statistics.mIDCardState = state;
  statistics.mIDCardName = mUpName;
  statistics.mIDCardNum = mUpID;
  ArchiveDao::Save();
}

void AddictionPreventionSys::UpdatePlayerInfo() {
  const StatisticsEntity& statistics = ArchiveData::Data().mStatistics;
  const int age = IdCard::GetAge(statistics.mIDCardNum);
  mReNameText->text = IdCard::MaskName(statistics.mIDCardName);
  mReIDText->text = IdCard::MaskNumber(statistics.mIDCardNum);
  // GetAge gives -1 without a birth date, which shows as blank, as does an age of 0.
  mReAgeText->text = age > 0 ? std::to_string(age) : "";
}

// Closing the dialog ends its request, so the overlay must not wait for that any longer.
void AddictionPreventionSys::OnDisable() {
  Unblock();
  AFloatCanvas::OnDisable();
}

void AddictionPreventionSys::Unblock() {
  // The exchange lets only the first call after a submission hide the overlay, so the one from
  // OnDisable after an answer does nothing.
  if (std::exchange(waiting_, false) && TopBlockCanvas::InstanceIsActive()) TopBlockCanvas::Instance()->Hide();
}
