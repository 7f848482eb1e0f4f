/*
 * Plays a dialogue line by line. Play opens the panel, collects the lines and sets the completion;
 * DoSayCo then stages each speaker, hands the text to WordShowPanel and waits until it has faded
 * out again. ShowAll releases the text box from its wait, while SkipTalk ends the sequence and
 * runs the completion early. Both paths work on mLastSayData, the current dialogue, and
 * mNowSayData, the line whose funnel step is still to be reported.
 */
#include "tutorials/role_guid_panel.h"

#include "data/archive.h"
#include "data/sound_const.h"
#include "framework/popups/input_switches.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/language_util.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "tutorials/guid_hand.h"

REGISTER_COMPONENT(WordShowPanel);
REGISTER_COMPONENT(RoleGuidPanel);

namespace {

constexpr float kFadeTime = 0.3f;

struct LeftSpeaker {
  GuidRoleType type;
  const char* nameKey;
};
constexpr std::array<LeftSpeaker, 3> kLeftSpeakers{{{GuidRoleType::Fish, "talk_rolename_patrol"},
                                                    {GuidRoleType::Dolphin, "talk_rolename_felipe"},
                                                    {GuidRoleType::Prince, "talk_rolename_william"}}};

// The game's first lines are steps 3 to 8 of the new player's funnel.
void StepFunnel(const RoleGuidPanel::SayData& line, std::string_view event) {
  // The number sent comes from the row, while the saved point merely counts reports. Row 1 sends
  // "newStep3" and row 6 "newStep8"; once the point has reached 9, nothing more is sent. A line
  // without a row gets -1 and is not counted.
  constexpr int kFirstPoint = 2, kLastPoint = 8, kLastLine = 6;
  int& point = ArchiveData::Data().guidData.mNewUserPoint;
  const int id = line.mrenwujuqing ? line.mrenwujuqing->ID : -1;
  if (point < kFirstPoint || point > kLastPoint || id < 0 || id > kLastLine) return;
  KvFBLogManager::MirtaGuideUserPost(fmt::format("{}{}", event, id + kFirstPoint));
  ++point;
  ArchiveDao::Save();
}

}  // namespace

void WordShowPanel::Bind(Fields& fields) {
  fields("wordTxt", wordTxt);
  fields("mTextConvert", mTextConvert);
}

void WordShowPanel::ShowWord(std::string word, Action onFinish) {
  PlaySound(SoundConst::text_show);
  _onFinishShow = std::move(onFinish);
  // Stops a line that is still showing; its callback has just been replaced and will not run.
  StopAllRoutines();
  mTextConvert->Convert(std::move(word));
  StartRoutine(DoShowWord());
}

void WordShowPanel::Clear() { mTextConvert->Convert(""); }

Routine WordShowPanel::DoShowWord() {
  co_await Fade(0, 1);
  // Raised only after the fade-in, so a ShowAll() during the fade does not shorten the line.
  _waitToFinish = true;
  co_await Until([this] { return !_waitToFinish; });
  co_await Fade(1, 0);
  _onFinishShow.Take()();
}

Routine WordShowPanel::Fade(float from, float to) {
  for (float time = 0; time < kFadeTime; time += Time::Delta()) {
    wordTxt->color.a = Lerp(from, to, time / kFadeTime);
    co_await NextFrame();
  }
  // The loop stops short of the target. With frames of 0.2 s it writes 0 and about 0.67, then ends
  // at 0.4, and this line sets the exact end value.
  wordTxt->color.a = to;
}

RoleGuidPanel::SayDataList& RoleGuidPanel::SayDataList::Say(const renyujuqing* row) {
  return row ? Say(row->Speaker(), row->GetTalkLanguage(), row) : *this;
}

RoleGuidPanel::SayDataList& RoleGuidPanel::SayDataList::Say(GuidRoleType type, std::string word,
                                                            const renyujuqing* row) {
  list.push_back({type, std::move(word), row});
  return *this;
}

void RoleGuidPanel::Play(GuidRoleType leftWho, const std::vector<int>& talkIds, Action onFinish) {
  const Ref<RoleGuidPanel> panel = Instance();
  // Without a panel the callback still runs, so whoever waits for the dialogue can go on.
  if (!panel) return onFinish();
  if (leftWho == GuidRoleType::Role) {
    panel->ShowNoLeftRole();
  } else {
    panel->Show(leftWho);
  }
  // The null row adds nothing: this call just starts an empty dialogue, whose routine waits a
  // frame before it reads the lines and completion added below.
  SayDataList& dialogue = panel->Say(nullptr);
  for (const int id : talkIds) dialogue.Say(TalkData::Instance()->GetTalk(id));
  dialogue.onComplete = {panel, [panel, onFinish] { panel->Hide(onFinish); }};
}

void RoleGuidPanel::Bind(Fields& fields) {
  fields("cg", cg);
  fields("wordPanel", wordPanel);
  fields("leftBar", leftBar);
  fields("rightBar", rightBar);
  fields("fronRoot", fronRoot);
  fields("bgRoot", bgRoot);
  fields("role", role);
  fields("dolphin", dolphin);
  fields("fish", fish);
  fields("prince", prince);
  fields("wordPanelAni", wordPanelAni);
  fields("handAni", handAni);
  fields("leftChaNameTxt", leftChaNameTxt);
  fields.Operation("ShowAll", this, &RoleGuidPanel::ShowAll);
  fields.Operation("SkipTalk", this, &RoleGuidPanel::SkipTalk);
}

// An entry without an action: the back key does nothing during a dialogue.
void RoleGuidPanel::OnEnable() {
  EscKeyListener::Instance()->Register(this, [] {});
}

void RoleGuidPanel::OnDisable() { EscKeyListener::UnRegister(this); }

void RoleGuidPanel::Show(GuidRoleType leftWho) {
  ShowNoLeftRole();
  HideAllLeftRole();
  // Must follow ShowNoLeftRole(), which resets this field to Role.
  _nowWhoLeft = leftWho;
  leftBar->SetActive(false);
  rightBar->SetActive(false);
  wordPanel->Clear();
}

void RoleGuidPanel::ShowNoLeftRole() {
  _nowWhoLeft = GuidRoleType::Role;
  closing_ = false;
  object->SetActive(true);
  KillTweens(cg);
  TweenFade(cg, 1, kFadeTime);
  HandAni::Point(handAni);
}

void RoleGuidPanel::Hide(Action onFinish) {
  // From here until the panel is shown again SkipTalk() does nothing, so a late skip cannot run
  // the closing a second time.
  closing_ = true;
  HandAni::Leave(handAni);
  KillTweens(cg);
  const auto onFaded = [this, onFinish] {
    object->SetActive(false);
    onFinish();
  };
  TweenFade(cg, 0, kFadeTime).OnComplete({this, onFaded});
}

RoleGuidPanel::SayDataList& RoleGuidPanel::Say(const renyujuqing* row) {
  // Forgets the dropped dialogue's line, or a skip before the new one begins would report it.
  mNowSayData.reset();
  StopAllRoutines();
  mLastSayData = std::make_shared<SayDataList>();
  // The routine shares ownership of the dialogue, so its list stays alive even when mLastSayData
  // moves on to another.
  StartRoutine(DoSayCo(mLastSayData));
  return mLastSayData->Say(row);
}

Routine RoleGuidPanel::DoSayCo(std::shared_ptr<SayDataList> dialogue) {
  co_await NextFrame();
  // An index with a fresh size check each time round, because lines added during a wait could
  // invalidate iterators.
  for (std::size_t i = 0; i < dialogue->list.size(); ++i) {
    mNowSayData = dialogue->list[i];
    Stage(mNowSayData->type);
    Signal read;
    wordPanel->ShowWord(mNowSayData->word, read.Setter());
    co_await read;
    // Cleared as it is reported, so that a skip in the following frame does not report the same
    // line again.
    StepFunnel(*std::exchange(mNowSayData, std::nullopt), "newStep");
    co_await NextFrame();
  }
  dialogue->onComplete.Take()();
}

void RoleGuidPanel::ShowAll() {
  wordPanel->ShowAll();
  wordPanelAni->Play("click");
}

void RoleGuidPanel::SkipTalk() {
  if (closing_) return;
  StopAllRoutines();
  ShowAll();
  if (mNowSayData) StepFunnel(*std::exchange(mNowSayData, std::nullopt), "newStepJump_");
  // A dialogue without a completion has nothing that would close the panel, so the skip closes it
  // itself.
  if (!mLastSayData || !mLastSayData->onComplete) return Hide();
  mLastSayData->onComplete.Take()();
}

// The speaker steps to the front and the listener to the back.
void RoleGuidPanel::Stage(GuidRoleType speaker) {
  const bool player = speaker == GuidRoleType::Role;
  rightBar->SetActive(player);
  leftBar->SetActive(!player);
  role->SetParent(player ? fronRoot : bgRoot, false);
  // The player's own lines leave this alone: after Fish has spoken, a Role line keeps the fish in
  // view, moved to the back.
  if (!player) _nowWhoLeft = speaker;
  ShowLeftRole(_nowWhoLeft);
  if (const Ref<Object> left = LeftRole(_nowWhoLeft)) left->SetParent(player ? bgRoot : fronRoot, false);
}

void RoleGuidPanel::ShowLeftRole(GuidRoleType who) {
  // Role matches no entry, which hides all three figures and leaves the name as it was.
  for (const auto& [type, nameKey] : kLeftSpeakers) {
    LeftRole(type)->SetActive(type == who);
    if (type == who) leftChaNameTxt->Convert(Tr(nameKey));
  }
}

Ref<Object> RoleGuidPanel::LeftRole(GuidRoleType who) const {
  // The order must match the values of GuidRoleType, with Role at 0 and giving null; at() throws
  // for a value beyond the array.
  return std::array{Ref<Object>(), fish, dolphin, prince}.at(static_cast<std::size_t>(who));
}
