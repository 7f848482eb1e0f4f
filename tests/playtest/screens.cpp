/*
 * Plays scripted tours through the game, language by language, and collects what is wrong with the
 * texts on the way. SeeScreens gathers the scripts, then makes one Tourist for each language asked
 * for, which follows the tours with a fresh Driver for each. The tourists share one TextFindings,
 * and the verb passes only when that stays empty. CheckTheRest relies on the roots that Look has
 * noted, so it has to come after the tours.
 */
#include <set>
#include <sstream>

#include "engine/render/painter.h"
#include "engine/system/desktop.h"
#include "framework/text/language_util.h"
#include "playtest/asset_checks.h"
#include "playtest/commands.h"
#include "playtest/text_checks.h"

namespace {

namespace fs = std::filesystem;

constexpr float kSettleTime = 1;

// Each tutorial card, over the level that it explains.
std::string CardsScript() {
  std::string script;
  for (const std::string& path : Assets::List("Prefabs/Canvas/BattleGuid")) {
    if (!LoadTemplate(path)->Get<Canvas>()) continue;
    // The level is everything from the first digit on: a card "s_12" gives "level S12", "wait-for
    // s_12" and "look 012 1.5". Each card needs a digit in its name, as substr throws without one.
    const std::string card = fs::path(path).filename(), lv = card.substr(card.find_first_of("0123456789"));
    script +=
        fmt::format("level {}{}\nwait-for {}\nlook {:0>3} 1.5\n", card.starts_with("s_") ? "S" : "", lv, card, lv);
  }
  return script;
}

std::map<std::string, std::string> Scripts() {
  std::map<std::string, std::string> scripts{{"cards", CardsScript()}};
  // The stem of a file is the name of its tour, so a file called "cards" would replace the
  // generated one.
  for (const auto& entry : fs::directory_iterator(Application::AssetRoot() / "../tests/tours"))
    scripts[entry.path().stem()] = *ReadFile(entry);
  return scripts;
}

// A window of the size a player chose, no smaller than the game lets it be, shows the view as large as fits.
void ShootInWindow(Vec2Int size, const fs::path& file) {
  // Kept by size, so that later pictures of the same size reuse the painter. The map is never
  // destroyed, so no painter is torn down at exit.
  static auto& painters = *new std::map<std::pair<int, int>, Painter>;
  const Vec2Int least = LeastWindowSize(Camera::View().Size());
  // Width and height are raised separately: with a least size of 300x500, 200x800 becomes 300x800.
  size = {std::max(size.x, least.x), std::max(size.y, least.y)};
  Painter& painter = painters.try_emplace({size.x, size.y}, "playtest", size, true).first->second;
  painter.Paint();
  if (!painter.Save(file)) throw PlayFailure("cannot write " + file.string());
}

std::optional<Vec2Int> WindowSize(const std::string& option) {
  if (option.empty()) return {};
  Vec2Int size;
  char by = 0;
  std::istringstream in(option);
  // "800x600" reads as 800, 'x' and 600 and leaves the stream at its end. "800x600px" fails the
  // test for the end, "800x" the last read, and "0x600" the range.
  if (!(in >> size.x >> by >> size.y) || by != 'x' || size.x <= 0 || size.y <= 0 || !in.eof())
    throw PlayFailure("a window size reads WIDTHxHEIGHT, not " + option);
  return size;
}

// Sees the screens in one language. A tour is a script with one more command: "look NAME [SECONDS]" lets the screen
// settle, checks its texts and takes its picture.
class Tourist {
 public:
  Tourist(eLanguageSetting language, std::optional<fs::path> folder, std::optional<Vec2Int> window,
          TextFindings& findings)
      : language_(language),
        name_(EnumNames(language)[static_cast<int>(language)]),
        folder_(std::move(folder)),
        window_(window),
        findings_(findings) {}

  void Follow(const std::string& tour, const std::string& script) {
    Driver driver;
    Prepare(driver);
    std::istringstream lines(script);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      try {
        line.starts_with("look ") ? Look(driver, tour, line) : RunScript(driver, line);
      } catch (const PlayFailure& failure) {
        // The first failure ends the tour, since later lines would play on from the wrong state.
        // It counts as one finding, and the next tour still runs.
        return findings_.Missing(fmt::format("tour {}:{} stops in {}: {}", tour, number, name_, failure.what()));
      }
    }
  }

  // What no picture shows: every line of the story in its box, and the labels of pages and states that no tour opens.
  void CheckTheRest() {
    Driver driver;
    Prepare(driver);
    driver.Boot();
    CheckStory(name_, findings_);
    CheckTemplateTexts(name_, findings_);
    for (const std::string& path : WholeTemplates()) {
      if (!path.starts_with("Prefabs/Canvas/") && !path.starts_with("Prefabs/SDK/StandIn")) continue;
      const Ref<Object> root = LoadTemplate(path);
      if (root->Get<Canvas>() && !seen_.contains(root->name)) findings_.Missing("no tour looks at " + path);
    }
  }

  int Screens() const { return screens_; }

 private:
  void Prepare(Driver& driver) {
    // Set at boot, so that a tour that restarts the game stays in its language; the hook has to be
    // in place before the first launch.
    driver.onBoot.push_back([this] { LanguageUtil::instance().SetLanguageType(language_); });
    // The driver puts its predecessor's sink back when it ends.
    Log::SetSink([this](Log::Level level, const std::string& message) {
      if (level == Log::Level::Error || message.starts_with("没有这个文本")) findings_.Missing(message);
    });
  }

  void Look(Driver& driver, const std::string& tour, const std::string& line) {
    // Word 0 is "look" itself here, so NAME is word 1 and SECONDS word 2.
    Words words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.list.push_back(word);
    driver.Wait(words.Number(2, kSettleTime));
    const std::string screen = fmt::format("{}-{}-{}", tour, words.Text(1), name_);
    if (folder_ && window_) ShootInWindow(*window_, *folder_ / (screen + ".png"));
    if (folder_ && !window_) driver.Screenshot(*folder_ / (screen + ".png"));
    ++screens_;
    CheckShownTexts(screen, findings_);
    // Only roots active at a look count as seen; a page that a tour passes without looking is
    // still reported.
    for (const Ref<Object> root : Scenes::Root().Children()) {
      if (root->ActiveSelf()) seen_.insert(root->name);
    }
  }

  eLanguageSetting language_;
  std::string name_;
  std::optional<fs::path> folder_;
  std::optional<Vec2Int> window_;
  TextFindings& findings_;
  std::set<std::string> seen_;
  int screens_ = 0;
};

bool SeeScreens(Words words) {
  const int only = words.TakeOption("language", -1);
  const std::optional<Vec2Int> window = WindowSize(words.TakeOption("size", ""));
  const std::optional<fs::path> folder = words.Text(0) == "-" ? std::optional<fs::path>() : words.Text(0);
  if (folder) fs::create_directories(*folder);
  const std::set<std::string> chosen(words.list.begin() + 1, words.list.end());
  const auto scripts = [] {
    Driver driver;
    driver.Boot();
    return Scripts();
  }();
  for (const std::string& tour : chosen) {
    if (!scripts.contains(tour)) throw PlayFailure("there is no tour " + tour);
  }

  TextFindings findings;
  int screens = 0;
  // The index is cast to the language and also picks its name, so the enum has to run from 0
  // without gaps.
  for (int language = 0; language < std::ssize(EnumNames(eLanguageSetting{})); ++language) {
    if (only >= 0 && only != language) continue;
    Tourist tourist(static_cast<eLanguageSetting>(language), folder, window, findings);
    for (const auto& [tour, script] : scripts) {
      if (chosen.empty() || chosen.contains(tour)) tourist.Follow(tour, script);
    }
    // With only some tours chosen, the pages of the others would be reported as never looked at.
    if (chosen.empty()) tourist.CheckTheRest();
    screens += tourist.Screens();
  }
  fmt::print("screens={} overflows={} shrunk={} missing={}\n", screens, findings.overflows.size(),
             findings.shrunk.size(), findings.missing.size());
  return findings.overflows.empty() && findings.shrunk.empty() && findings.missing.empty();
}

const Verb kScreens("screens DIR [TOUR...] [--language N] [--size WxH]",
                    "writes every screen in every language, and checks its texts; with - for DIR, only checks; "
                    "--size pictures them in a window of that size",
                    SeeScreens);

}  // namespace
