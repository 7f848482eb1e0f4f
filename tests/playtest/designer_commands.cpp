/*
 * Adds the script commands that drive the designers' tool. One starts it on a temporary project
 * folder, so that what it saves goes into a copy; the others feed mouse and key input and step the
 * driver after each event, so that the tool handles them one frame at a time.
 */
#include "engine/ui/mouse.h"
#include "playtest/commands.h"
#include "playtest/temp_folder.h"
#include "tools/editor/tool_panel.h"
#include "tools/project_folder.h"

namespace {

namespace fs = std::filesystem;

void OpenDesigner(Driver& driver) {
  const auto project = std::make_shared<TempFolder>();
  const fs::path assets = Application::AssetRoot();
  fs::create_directories(project->path / "assets");
  fs::create_directories(project->path / "PlayBackOut");
  fs::copy(assets / "Map", project->path / "assets/Map", fs::copy_options::recursive);
  fs::copy(assets / "../PlayBackOut/Copy.xlsx", project->path / "PlayBackOut");
  // The hook shares ownership of the folder, which therefore outlives this function and lasts as
  // long as the driver keeps the hook. It has to be added before Launch, as Boot runs the hooks.
  driver.onBoot.push_back([project] { ProjectFolder() = project->path; });
  driver.environment.isEditor = true;
  driver.Launch(CEToolPanel::kScene);
  driver.Wait(0.1f);
}

void DragOver(Driver& driver, const Words& words) {
  const std::string& name = words.Text(0);
  const MouseButton button = name == "right"    ? MouseButton::Right
                             : name == "middle" ? MouseButton::Middle
                                                : MouseButton::Left;
  Vec2 at{0};
  for (int i = 1; i < words.Count(); ++i) {
    at = driver.WaitFor(words.Text(i))->WorldPosition();
    // The press goes to the first object and a move to each later one, so "mouse left A B C"
    // presses on A, moves to B and C, and lets go at C.
    i == 1 ? Input::FeedButton(at, button, true) : Input::FeedMove(at);
    driver.Step();
  }
  Input::FeedButton(at, button, false);
  driver.Wait(0.05f);
}

void Retype(Driver& driver, const Words& words) {
  driver.Tap(words.Text(0));
  // The field is looked up afresh for each key, and one character at most goes in a frame.
  while (!driver.Find(words.Text(0))->Get<InputField>()->Value().empty()) {
    Input::FeedKey(Key::Backspace);
    driver.Step();
  }
  driver.Type(words.Rest(1));
  Input::FeedKey(Key::Enter);
  driver.Wait(0.05f);
}

const Command kDesignerCommands[] = {
    {"designer", "starts the designers' tool, which saves into a copy of the project",
     [](Driver& d, const Words&) { OpenDesigner(d); }},
    {"mouse BUTTON NAME...", "presses the left, right or middle button on an object and drags over the others",
     DragOver},
    {"retype NAME TEXT", "replaces what a text field holds", Retype},
};

}  // namespace
