#include <set>
#include <sstream>

#include "engine/render/draw_state.h"
#include "framework/text/language_util.h"
#include "playtest/commands.h"

namespace {

namespace fs = std::filesystem;

constexpr float kSettleTime = 0.7f;
// Letters do not fill their line's box, so boxes may touch by this much.
constexpr float kHarmlessOverlap = 6;

struct Findings {
  void Note(std::set<std::string>& kind, const std::string& what) {
    if (kind.insert(what).second) fmt::print("{}\n", what);
  }

  int screens = 0;
  std::set<std::string> overflows, missing;
};

// Sees every screen in one language: those that the scripts pass through, and then the popups that none of them opens.
class Tour {
 public:
  Tour(eLanguageSetting language, fs::path folder, Findings& findings)
      : language_(language),
        name_(EnumNames(language)[static_cast<int>(language)]),
        folder_(std::move(folder)),
        findings_(findings) {}

  void Run() {
    std::set<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(Application::AssetRoot() / "../tests/scripts"))
      scripts.insert(entry);
    for (const fs::path& script : scripts) Follow(*ReadFile(script));
    for (const std::string& path : Assets::List("Prefabs/Canvas")) {
      if (!seen_.contains(fs::path(path).filename())) Follow(fmt::format("launch\nwait 1\nspawn {}\nwait 0.1", path));
    }
    MeasureTemplates();
  }

 private:
  void Prepare(Driver& driver) const {
    driver.onBoot.push_back([this] { LanguageUtil::instance().SetLanguageType(language_); });
    // The driver puts its predecessor's sink back when it ends.
    Log::SetSink([this](Log::Level, const std::string& message) {
      if (message.starts_with("没有这个文本")) findings_.Note(findings_.missing, message);
    });
  }

  // Pausing for pictures upsets a script's timing, and its labels are English, so it is followed only as far as it
  // goes.
  void Follow(const std::string& script) {
    Driver driver;
    Prepare(driver);
    driver.onStep.push_back([&] { Look(driver); });
    std::istringstream lines(script);
    try {
      for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("expect")) RunScript(driver, line);
      }
    } catch (const PlayFailure&) {
      // The script's own test is the place to fail.
    }
  }

  void Look(Driver& driver) {
    if (looking_) return;
    for (const Ref<Object> root : Scenes::Root().Children()) {
      if (!root || !root->ActiveSelf() || !root->Get<Canvas>() || seen_.contains(root->name)) continue;
      looking_ = true;
      driver.Wait(kSettleTime);
      looking_ = false;
      if (!root || !root->ActiveSelf()) continue;
      seen_.insert(root->name);
      driver.Screenshot(folder_ / fmt::format("{}-{}.png", root->name, name_));
      ++findings_.screens;
      MeasureShown(*root);
    }
  }

  void Measure(Text& text) {
    const auto place = [&] { return fmt::format("{} in {}: \"{}\"", text.object->Path(), name_, text.text); };
    if (text.Laid().overflows) findings_.Note(findings_.overflows, "overflow: " + place());
    if (!std::ranges::all_of(DecodeUtf8(text.text), [](char32_t c) { return c == '\n' || Fonts::HasGlyph(c); })) {
      findings_.Note(findings_.missing, "no glyph: " + place());
    }
  }

  // Only labels that sort together can be said to overlap; the others are meant to lie over one another.
  void MeasureShown(const Object& root) {
    struct Ink {
      const Object* object;
      std::pair<int, int> depth;
      Rect box;
    };
    std::vector<Ink> inks;
    WalkScene({}, [&](const Object& object, const DrawState& state) {
      const Ref<Text> text = object.Get<Text>();
      if (!text || !object.IsWithin(root) || state.alpha * text->color.a < 0.5f) return;
      Measure(*text);
      for (const Text::Line& line : text->Laid().lines) {
        const Rect box = state.matrix.Bounds(line.box);
        const Ink ink{&object, {state.key[0], state.key[1]}, box.Intersection(state.clip.value_or(box))};
        for (const Ink& other : inks) {
          const Vec2 shared = ink.box.Intersection(other.box).Size();
          if (other.object == &object || other.depth != ink.depth || std::min(shared.x, shared.y) < kHarmlessOverlap)
            continue;
          findings_.Note(findings_.overflows,
                         fmt::format("overlap: {} and {} in {}", object.Path(), other.object->Path(), name_));
        }
        inks.push_back(ink);
      }
    });
  }

  // Also the labels on pages and in states that no picture shows.
  void MeasureTemplates() {
    Driver driver;
    Prepare(driver);
    driver.Boot();
    for (const char* folder : {"Prefabs", "Scenes"}) {
      for (const std::string& path : Assets::List(folder)) {
        const Ref<Object> root = LoadTemplate(path);
        for (const auto label :
             root ? root->GetAllInChildren<LanguageTextConvert>() : std::vector<Ref<LanguageTextConvert>>()) {
          label->Refresh();
          if (const auto text = label->object->Get<Text>()) Measure(*text);
        }
      }
    }
  }

  eLanguageSetting language_;
  std::string name_;
  fs::path folder_;
  Findings& findings_;
  std::set<std::string> seen_;
  bool looking_ = false;
};

const Verb kScreens("screens DIR [--language N]", "writes every screen in every language, and checks its texts",
                    [](Words words) {
                      const int only = words.TakeOption("language", -1);
                      fs::create_directories(words.Text(0));
                      Findings findings;
                      for (int language = 0; language < std::ssize(EnumNames(eLanguageSetting{})); ++language) {
                        if (only < 0 || only == language)
                          Tour(static_cast<eLanguageSetting>(language), words.Text(0), findings).Run();
                      }
                      fmt::print("screens={} overflows={} missing={}\n", findings.screens, findings.overflows.size(),
                                 findings.missing.size());
                      return findings.overflows.empty() && findings.missing.empty();
                    });

}  // namespace
