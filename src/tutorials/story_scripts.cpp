/*
 * Turns a table of story scenes into components, one for each row. Registration links a row's name
 * to a factory that builds a StoryScript on that row. When a hook is called, Play looks up the
 * row's scene for it, plays the lines and calls back after the dialogue has closed, or at once if
 * the row has no such scene. Chapter3GuidLv60 reuses this for its dialogue and adds a chest and a
 * gift after the win.
 */
#include "data/game_run_time_data.h"
#include "map/buttons/reward_buttons.h"
#include "map/gifts/chapter_gift_panel.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "tutorials/map_lv_guid.h"
#include "tutorials/role_guid_panel.h"

namespace {

enum class Hook { None, AfterUnLockShow, WinBefore, WinAfter, AfterFishArrive };

// A dialogue, and the moment at which it plays.
struct Scene {
  // None marks an unused slot. A row that lists one scene gets a second one with this default, and
  // since no hook method asks for None, it is never played.
  Hook hook = Hook::None;
  GuidRoleType left = GuidRoleType::Role;
  int firstLine = 0, lastLine = 0;
  // The story steps to report as it opens and once it has closed.
  void (*logOpen)() = nullptr;
  // Either may be null, which reports nothing at that moment.
  void (*logClose)() = nullptr;
};

struct Script {
  const char* name;  // by which templates place it
  int lv;
  bool isSpecial;
  std::array<Scene, 2> scenes;
};

using enum Hook;
using enum GuidRoleType;
using namespace KvFBLogManager;

constexpr Script kScripts[] = {
    {"Chapter1GuidLv1", 1, false, {{{WinBefore, Role, 8, 10, Story2, FinishStory2}}}},
    {"Chapter1GuidLv2", 2, false, {{{WinBefore, Role, 11, 13, Story3}}}},
    {"Chapter1GuidLv3", 3, false, {{{WinAfter, Role, 14, 14, Story4}}}},
    {"Chapter1GuidLv4", 4, false, {{{WinBefore, Fish, 15, 19}, {WinAfter, Fish, 20, 22, nullptr, Story5}}}},
    {"Chapter1GuidLv8", 8, false, {{{WinBefore, Fish, 23, 24}, {WinAfter, Fish, 25, 27}}}},
    {"Chapter1GuidLv14", 14, false, {{{WinBefore, Fish, 28, 31, Story8}}}},
    {"Chapter1GuidLvS1", 1, true, {{{AfterUnLockShow, Fish, 32, 34}, {WinBefore, Fish, 35, 36}}}},
    {"Chapter1GuidLv20", 20, false, {{{WinBefore, Fish, 37, 43, Story10}}}},
    {"Chapter2GuidLv21", 21, false, {{{WinBefore, Fish, 49, 50, Story12}}}},
    {"Chapter2GuidLv25", 25, false, {{{WinBefore, Fish, 51, 53, Story13}}}},
    {"Chapter2GuidLv27", 27, false, {{{WinAfter, Fish, 54, 57, Story14}}}},
    {"Chapter2GuidLv30", 30, false, {{{WinBefore, Fish, 58, 59}}}},
    {"Chapter2GuidLv32", 32, false, {{{WinBefore, Fish, 60, 61, Story15}}}},
    {"Chapter2GuidLv36", 36, false, {{{WinBefore, Fish, 62, 66, Story16}}}},
    {"Chapter2GuidLv40", 40, false, {{{WinBefore, Fish, 67, 69, Story17}}}},
    {"Chapter3GuidLv44", 44, false, {{{WinBefore, Dolphin, 72, 75}}}},
    {"Chapter3GuidLv46", 46, false, {{{WinAfter, Fish, 76, 78}}}},
    {"Chapter3GuidLv52", 52, false, {{{WinAfter, Dolphin, 79, 82}}}},
    {"Chapter3GuidLv58", 58, false, {{{WinAfter, Dolphin, 83, 85}}}},
    {"Chapter3GuidLv59", 59, false, {}},
    {"Chapter4GuidLv61", 61, false, {{{WinAfter, Fish, 99, 103}}}},
    {"Chapter4GuidLv65", 65, false, {{{WinBefore, Prince, 104, 106}}}},
    {"Chapter4GuidLv73", 73, false, {{{WinAfter, Prince, 109, 112}}}},
    {"Chapter4GuidLv80", 80, false, {{{AfterFishArrive, Fish, 113, 115}, {WinBefore, Prince, 116, 123}}}},
    {"Chapter5GuidLv99", 99, false, {{{WinAfter, Fish, 133, 134}}}},
    {"Chapter5GuidLv110", 110, false, {{{AfterFishArrive, Fish, 136, 137}}}},
    {"Chapter6GuidLv114", 114, false, {{{WinAfter, Fish, 141, 141}}}},
    {"Chapter6GuidLv119", 119, false, {{{WinAfter, Fish, 138, 140}}}},
    {"Chapter6GuidLv125", 125, false, {{{WinBefore, Fish, 142, 142}}}},
    {"Chapter6GuidLv133", 133, false, {{{WinAfter, Fish, 146, 146}}}},
    {"Chapter6GuidLv139", 139, false, {{{WinAfter, Fish, 143, 145}}}},
    {"Chapter7GuidLv144", 144, false, {{{WinAfter, Fish, 147, 149}}}},
    {"Chapter7GuidLv145", 145, false, {{{WinBefore, Fish, 150, 150}}}},
    {"Chapter7GuidLv149", 149, false, {{{WinAfter, Fish, 151, 151}}}},
    {"Chapter7GuidLv155", 155, false, {{{WinBefore, Fish, 152, 152}}}},
    {"Chapter7GuidLv159", 159, false, {{{WinAfter, Fish, 153, 154}}}},
    {"Chapter7GuidLv169", 169, false, {{{WinAfter, Fish, 155, 156}}}},
    {"Chapter8GuidLv171", 171, false, {{{WinBefore, Fish, 161, 161}, {WinAfter, Fish, 162, 162}}}},
    {"Chapter8GuidLv179", 179, false, {{{WinAfter, Fish, 163, 163}}}},
};

// Kept out of the table, where it would also be registered under the same name as a plain
// StoryScript, without the chest.
constexpr Script kChestScript{"Chapter3GuidLv60", 60, false, {{{WinBefore, Dolphin, 86, 89}}}};

class StoryScript : public AMapLvGuid {
 public:
  // Keeps a reference, so the script must outlive the component; the constants above do, as they
  // last as long as the program.
  explicit StoryScript(const Script& script) : script_(script) {}

  int lv() const override { return script_.lv; }
  bool isSpecial() const override { return script_.isSpecial; }
  void AfterUnLockShow(Ref<AChapterPanel>, Action onFinish) override { Play(Hook::AfterUnLockShow, onFinish); }
  void WinBefore(Ref<AChapterPanel>, Action onFinish) override { Play(Hook::WinBefore, onFinish); }
  void WinAfter(Ref<AChapterPanel>, Action onFinish) override { Play(Hook::WinAfter, onFinish); }
  void AfterFishArrive(Ref<AChapterPanel>, Action onFinish) override { Play(Hook::AfterFishArrive, onFinish); }

 private:
  void Play(Hook hook, const Action& onFinish) const {
    const auto scene = std::ranges::find(script_.scenes, hook, &Scene::hook);
    // The chapter's panel waits for the callback, so a hook without a scene must still answer.
    if (scene == script_.scenes.end()) return onFinish();
    if (scene->logOpen) scene->logOpen();
    std::vector<int> lines;
    for (int id = scene->firstLine; id <= scene->lastLine; ++id) lines.push_back(id);
    // Holds copies, because it runs after Play() has returned. The closing step is reported before
    // the callback, which may already start what comes next.
    const auto onClosed = [logClose = scene->logClose, onFinish] {
      if (logClose) logClose();
      onFinish();
    };
    RoleGuidPanel::Play(scene->left, lines, Unowned{onClosed});
  }

  const Script& script_;
};

// Ends chapter three with its chest.
class Chapter3GuidLv60 : public StoryScript {
 public:
  Chapter3GuidLv60() : StoryScript(kChestScript) {}

  void Bind(Fields& fields) override {
    fields("chestBtt", chestBtt);
    fields("skData", skData);
    fields("gift", gift);
  }

  bool HasWinGift() const override { return true; }

  void WinAfter(Ref<AChapterPanel>, Action onFinish) override {
    // A story reward that is already paid opens neither the chest nor the gift panel, and the
    // story goes straight on.
    if (GameRunTimeData::Paid(ShowReward::kStory)) return onFinish();
    const auto showGift = [this, onFinish] {
      const auto panel = CommonChapterAreaGiftPanel::Instance();
      // The callback travels on to the gift panel, so the chapter resumes when that panel calls it
      // and not when the chest has opened.
      panel->ShowGift(gift, skData, "jin", GiftEffectLvType::Lv3, onFinish);
      panel->onGrant = GameRunTimeData::Paying(ShowReward::kStory);
    };
    // The chest comes first, and the gift panel is fetched and shown from its callback.
    chestBtt->GetGift({this, showGift});
  }

 private:
  Ref<Chapter3ChestLvBtt> chestBtt;
  const SkeletonData* skData = nullptr;
  GiftData gift;
};

// The factory takes no arguments, so the row is fixed as a template parameter and each row gets a
// function of its own.
template <std::size_t kIndex>
std::unique_ptr<Component> MakeScript() {
  return std::make_unique<StoryScript>(kScripts[kIndex]);
}

template <std::size_t... kIndex>
bool RegisterScripts(std::index_sequence<kIndex...>) {
  // Uses & and not &&, which would stop at the first false and leave the remaining rows
  // unregistered.
  return (RegisterComponent(kScripts[kIndex].name, MakeScript<kIndex>) & ...);
}

// Exists for its initializer, which registers the table during static initialization. The count
// comes from the table itself, so a new row needs no further entry here.
const bool kScriptsRegistered = RegisterScripts(std::make_index_sequence<std::size(kScripts)>());

}  // namespace

// Registered separately because this class has fields to bind, which the table's factory does not
// provide for.
REGISTER_COMPONENT(Chapter3GuidLv60);
