/*
 * Carries a win from the end of the battle to the map: it copies the result, clears the battle's
 * interface, lets the sea take the board down, shows the stars and dives away over the loaded home
 * scene. Show starts Surfacing, Showing and Effects side by side, and events of the sea skeleton
 * start Stars. GoToHomeScene stops the show and hands over to Leaving, which destroys the screen
 * at its end. Show sets result_ and mermaid_, so it must run before the later steps.
 */
#include "hud/result/win_canvas.h"

#include "board/grid_content.h"
#include "board/grid_root.h"
#include "data/game_run_time_data.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "framework/effects/fades.h"
#include "framework/screens/scene_loader.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/battle/role.h"
#include "hud/battle/score_bar.h"
#include "hud/battle/tool_panel.h"
#include "hud/battle/top_panel.h"
#include "hud/battle/ui_root.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(LvWinFrontPanel);

namespace {

constexpr float kRecordDelay = 0.1f;
// Both orders apply within Layer::FrontUI, where the mermaid has to stay lower than the interface.
constexpr int kMermaidOrder = 11, kHudOrder = 20;
constexpr float kMermaidSwimTime = 2;

}  // namespace

void AWinCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("bg", bg);
  fields("sea", sea);
  fields("seaWave", seaWave);
  fields("star", star);
  fields("effect", effect);
  fields("roleWinPos", roleWinPos);
  fields("seaFollowPos", seaFollowPos);
  fields("sidePs", sidePs);
  fields("firworks", firworks);
  fields("waterPs", waterPs);
  fields("shakeScript", shakeScript);
  fields("endEffectRoot", endEffectRoot);
  fields("starsPs", starsPs);
  fields.Operation("PlayAgain", this, &AWinCanvas::PlayAgain);
}

void AWinCanvas::Show() {
  ReadResult();
  KvFBLogManager::FinishLvTime(result_.level, result_.special,
                               static_cast<float>(Time::Real() - Battle().startLvTime()));
  GameRunTimeData::lvResutl() = LvPlayResut::Win;
  AFloatCanvas::Show();
  PlaySound(SoundConst::win);
  BgMusicManager::Instance()->FadeOut(0);
  const auto record = [this] {
    // While the play scene is still loaded the result is read again, so a score that moved during
    // the delay is the one recorded. Once the scene has changed, the copy made at the opening
    // stands.
    if (SceneLoader::IsGamePlayScene()) ReadResult();
    GameRunTimeData::Instance()->NoteUnshownWin(result_.level, result_.special);
    Record();
  };
  Delay(this, record, kRecordDelay);

  StopAllRoutines();
  ClearStage();
  CallMermaidAway();
  StartRoutine(Surfacing());
  StartRoutine(Showing());
  StartRoutine(Effects());
}

void AWinCanvas::ReadResult() {
  const auto top = Battle().topPanel;
  // At least one star counts: a bar that reports 0 gives 1, since the name of the star animation
  // and the number of bursts and sounds are built from this value.
  result_ = {.level = Battle().CurrentLv(),
             .special = Battle().IsSpecailLv(),
             .stars = std::max(1, top->scoreBar->starCount()),
             .score = top->scoreBar->nowScore(),
             .needCount = top->needCount()};
}

void AWinCanvas::ClearStage() {
  for (const Ref<Object> unseen : {sidePs, firworks, waterPs, endEffectRoot, star->object, effect->object})
    unseen->SetActive(false);
  for (const Ref<Object> burst : starsPs) burst->SetActive(false);
  bg->object->SetActive(true);
  // The background starts transparent, so that the sinking board can be seen; Surfacing makes it
  // opaque.
  bg->color.a = 0;

  Battle().cellSpawn->object->SetActive(false);
  Battle().magicBallPanel->object->SetActive(false);
  const auto hud = UILvUIRoot::Instance()->object->GetInParent<Canvas>();
  hud->layer = Layer::FrontUI;
  hud->order = kHudOrder;
  Battle().toolPanel->Show(false);
  Battle().topPanel->Show(false);
  if (const auto front = LvWinFrontPanel::Instance()) front->OnWin();
}

void AWinCanvas::CallMermaidAway() {
  PlaySound(SoundConst::mermaid_laugh);
  mermaid_ = UILvRole::Instance();
  mermaid_->object->SetParent(roleWinPos);
  const auto body = mermaid_->skAni;
  body->layer = Layer::FrontUI;
  body->order = kMermaidOrder;
  // She is moved and hidden only when SL_JS has ended, so the jump to roleWinPos does not cut into
  // that animation.
  const auto waitBackstage = [this, body] {
    mermaid_->object->SetWorldPosition(roleWinPos->WorldPosition());
    body->object->SetActive(false);
  };
  body->Play("SL_JS", false, {this, waitBackstage});
}

// Needs CallMermaidAway to have run, which sets mermaid_ and attaches her to roleWinPos.
void AWinCanvas::BringMermaidUp() {
  mermaid_->object->ResetPose();
  Enter(mermaid_->skAni, "SL_RC", "SL_XH");
}

void AWinCanvas::Enter(Ref<Skeleton> skeleton, std::string_view intro, std::string_view loop) {
  skeleton->object->SetActive(true);
  skeleton->Play(intro);
  skeleton->Queue(loop, true);
}

// Hiding waits for the end of the animation, and Leaving in turn waits for the hiding before it
// destroys the screen.
void AWinCanvas::Exit(Ref<Skeleton> skeleton, std::string_view animation) {
  skeleton->Play(animation, false, {skeleton, [skeleton] { skeleton->object->SetActive(false); }});
}

Routine AWinCanvas::Effects() {
  co_await NextFrame();
  shakeScript->PunchScale();
  firworks->SetActive(true);
}

Routine AWinCanvas::Surfacing() {
  Enter(seaWave, "RC", "XH");
  Enter(sea, "RC", "XH");
  sea->onEvent.Add(this, &AWinCanvas::OnSeaEvent);

  UILvGridRoot::Instance()->InitPos();
  const Ref<Object> board = UILvGridRoot::Instance()->object;
  const Vec2 start = board->WorldPosition();
  // The starting distance between board and sea is kept while the board follows seaFollowPos. With
  // the board at 2 and the sea at 10 the offset is -8: a follow height of 7 puts the board at -1,
  // while 11 would give 3 and is ignored, so the board never rises above its start.
  const float offset = start.y - sea->object->WorldPosition().y;
  while (sea->CurrentAnimation() == "RC") {
    const float height = seaFollowPos->WorldPosition().y + offset;
    if (height < start.y) board->SetWorldPosition({start.x, height});
    co_await NextFrame();
  }
  // The intro is over and the loop has taken its place, so the background may now cover what lies
  // behind.
  bg->color.a = 1;
}

void AWinCanvas::OnSeaEvent(const std::string& name) {
  if (name == "xingxing") StartRoutine(Stars());
  if (name == "qiuqiu") {
    effect->object->SetActive(true);
    Exit(effect, "QQbao");
  }
}

Routine AWinCanvas::Stars() {
  co_await Seconds(1.5f);
  Enter(star, StarAnimation("RC"), StarAnimation("XH"));
  OnStarsAppear();
  StartRoutine(StarSounds());
  co_await Seconds(0.4f);
  // The bursts follow the star intro at 0.4, 1.0 and 1.6 seconds for three stars, and
  // endEffectRoot at 2.7. starsPs needs an entry for each star, because at() throws beyond its
  // end.
  for (int i = 0; i < result_.stars; ++i) {
    starsPs.at(i)->SetActive(true);
    co_await Seconds(0.6f);
  }
  co_await Seconds(0.5f);
  endEffectRoot->SetActive(true);
}

Routine AWinCanvas::StarSounds() {
  co_await Seconds(0.5f);
  // Counted from 1, because the number is part of the sound's name. The sounds keep their own
  // rhythm beside the bursts: 0.5, 1.3 and 2.1 seconds after the star intro begins.
  for (int i = 1; i <= result_.stars; ++i) {
    PlaySound(SoundConst::win_star + std::to_string(i));
    co_await Seconds(0.8f);
  }
}

void AWinCanvas::PlayAgain() {
  // Once the way to the map has begun, a replay must not start a second scene load.
  if (_isGoing) return;
  const auto play = GameRunTimeData::Instance();
  play->currentLv = result_.level;
  play->autoNextLv = true;
  Scenes::Load(SceneLoader::kPlayScene);
}

void AWinCanvas::DoGoToLv(int nextLv) {
  // If the level cannot be loaded, currentLv stays as it was and no scene change begins.
  if (!LvLoader::LoadLv(nextLv)) return Log::Debug("未找到关卡定义文件:{}", nextLv);
  GameRunTimeData::Instance()->currentLv = nextLv;
  Scenes::Load(SceneLoader::kPlayScene);
}

void AWinCanvas::Hide() {
  AFloatCanvas::Hide();
  GoToHomeScene();
}

// The map waits for this screen to be gone, so a close that cuts the leave sequence short must end it too.
void AWinCanvas::OnDisable() {
  AFloatCanvas::OnDisable();
  // A disable before leaving destroys nothing. Afterwards the mermaid has to go as well, since she
  // was kept across the scene load apart from this screen.
  if (!_isGoing) return;
  if (mermaid_) Destroy(mermaid_->object);
  Destroy(object);
}

void AWinCanvas::GoToHomeScene() {
  // The flag is raised on the first call, so a button press and the timed exit together still
  // leave only once.
  if (std::exchange(_isGoing, true)) return;
  // Nothing of the show may replace an exit animation, or reach for the board, from here on.
  StopAllRoutines();
  sea->onEvent.Remove(this);
  // Both the mermaid and this screen must be kept before Leaving loads the home scene, or they
  // would go with the battle.
  mermaid_->NotDestroyOnLoad();
  object->KeepAcrossScenes();
  PlaySound(SoundConst::win_end_swim_away);
  if (MermaidStars()) mermaid_->skAni->Play("SL_TC");
  BeforeLeaving();
  StartRoutine(Leaving());
}

Routine AWinCanvas::Leaving() {
  GameRunTimeData::Instance()->ResumeUnshownWin();
  Scenes::Load(SceneLoader::kHomeScene);
  co_await Until([] { return !Scenes::IsLoadPending(); });
  co_await NextFrame();

  Exit(star, StarAnimation("TC"));
  Exit(seaWave, "TC");
  Exit(sea, "TC");
  for (const auto& particles : object->GetAllInChildren<ParticleSystem>()) particles->Stop();
  const auto dismissMermaid = [this] {
    if (mermaid_) Destroy(mermaid_->object);
  };
  // With MermaidStars she gets two seconds for the SL_TC begun in GoToHomeScene; otherwise no
  // delay is asked for.
  Delay(this, dismissMermaid, MermaidStars() ? kMermaidSwimTime : 0);

  KillTweens(bg);
  co_await Seconds(1.2f);
  TweenFade(bg, 0, 0.5f);
  co_await Seconds(0.5f);
  const auto showing = [](Ref<Skeleton> skeleton) { return skeleton->object->ActiveInHierarchy(); };
  // The exits differ in length, so the screen lasts until the slowest is done: the mermaid
  // destroyed and the three skeletons hidden.
  co_await Until([&] { return !mermaid_ && !showing(star) && !showing(seaWave) && !showing(sea); });
  Destroy(object);
}

void LvWinFrontPanel::Bind(Fields& fields) {
  fields("root", root);
  fields("glassAni", glassAni);
  fields("seaBedRoot", seaBedRoot);
}

void LvWinFrontPanel::OnWin() {
  // Attached to root first, so that the sea bed slides down with it and is hidden with it.
  if (seaBedRoot) seaBedRoot->SetParent(root);
  const auto hide = [this] { root->SetActive(false); };
  TweenLocalMove(root, root->LocalPosition() - Vec2(0, 500), 0.5f).OnComplete({this, hide});
}
