/*
 * Connects the engine to a desktop through SDL. RunOnDesktop() locks the storage, opens the
 * window, fills the Environment with the machine's services and starts the Application. Play()
 * then repeats one cycle until a quit is requested: feed the waiting events to Input and
 * Application, step the game by the real time passed, paint, and sleep until the next frame is
 * due. Failures before the Application exists end in Refuse().
 */
#include "engine/system/desktop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

#include "engine/audio/sound_card.h"
#include "engine/render/painter.h"
#include "engine/system/prefs.h"
#include "engine/system/storage.h"
#include "engine/ui/mouse.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"

namespace {

using namespace std::chrono;

std::filesystem::path UserDataDirectory() {
  // Only an absolute path counts: a value such as "data" is passed over, and the folder becomes
  // .local/share under HOME, or under the working directory when HOME is unset.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share";
}

DateTime LocalNow() {
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  // Adds the zone's offset, summer time included, so that the value reads as local wall time:
  // 12:00 UTC with an offset of 3600 seconds gives 13:00.
  return DateTime(duration_cast<milliseconds>(now.time_since_epoch()) + seconds(local.tm_gmtoff));
}

std::string SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  // SDL gives null when it knows no locale. The text is copied here because the list is freed
  // before the return.
  std::string language = locales && locales->language ? locales->language : "en";
  SDL_free(locales);
  return language;
}

// Made up once for this installation; the machine's own identifiers are none of the game's business.
std::string InstallationId() {
  constexpr auto kKey = "_installation_id";
  // Two 32-bit draws, each padded to eight hex digits, make 16 characters; a draw of 42 gives
  // "0000002a".
  if (std::random_device random; !Prefs::Has(kKey))
    Prefs::SetString(kKey, fmt::format("{:08x}{:08x}", random(), random()));
  return Prefs::GetString(kKey);
}

void OnKey(const SDL_KeyboardEvent& event) {
  switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      // A held key goes back only once, while the editing keys below do repeat.
      return event.repeat ? void() : Input::FeedKey(Key::Back);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Input::FeedKey(Key::Enter);
    case SDLK_BACKSPACE:
      return Input::FeedKey(Key::Backspace);
    case SDLK_DELETE:
      return Input::FeedKey(Key::Delete);
  }
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Application::OnFocus()(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Application::OnFocus()(false);
    case SDL_WINDOWEVENT_MINIMIZED:
      return Application::OnPause()(true);
    case SDL_WINDOWEVENT_RESTORED:
      return Application::OnPause()(false);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Not every window manager keeps to the least size, and without one nothing does.
      if (SDL_Window* window = SDL_GetWindowFromID(event.windowID)) {
        Vec2Int least;
        SDL_GetWindowMinimumSize(window, &least.x, &least.y);
        // A window dragged to 300 by 900 with a least size of 400 by 700 becomes 400 by 900. The
        // event that this resize causes then passes the test, so it ends there.
        if (event.data1 < least.x || event.data2 < least.y)
          SDL_SetWindowSize(window, std::max(event.data1, least.x), std::max(event.data2, least.y));
      }
      return;
  }
}

void OnButton(const SDL_MouseButtonEvent& event, const Painter& painter) {
  const auto feed = [&](MouseButton button) {
    Input::FeedButton(painter.ToWorld({event.x, event.y}), button, event.state == SDL_PRESSED);
  };
  if (event.button == SDL_BUTTON_LEFT) feed(MouseButton::Left);
  if (event.button == SDL_BUTTON_RIGHT) feed(MouseButton::Right);
  if (event.button == SDL_BUTTON_MIDDLE) feed(MouseButton::Middle);
}

// SDL reports touches as mouse events too.
void OnEvent(const SDL_Event& event, const Painter& painter) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return OnWindowEvent(event.window);
    case SDL_KEYDOWN:
      return OnKey(event.key);
    case SDL_TEXTINPUT:
      return Input::FeedText(event.text.text);
    case SDL_MOUSEWHEEL:
      return Input::FeedWheel(event.wheel.preciseY);
    case SDL_MOUSEMOTION:
      return Input::FeedMove(painter.ToWorld({event.motion.x, event.motion.y}));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return OnButton(event.button, painter);
  }
}

void Play(Application& application, Painter& painter) {
  auto last = steady_clock::now(), due = last;
  while (!Application::QuitRequested()) {
    for (SDL_Event event; SDL_PollEvent(&event);) OnEvent(event, painter);
    const auto now = steady_clock::now();
    // The exchange hands back the previous frame's time while storing this one, so each step gets
    // exactly the time since the last. The first is close to zero.
    application.Step(duration<double>(now - std::exchange(last, now)).count());
    // A minimized window is not painted, but the game still steps.
    if (!(SDL_GetWindowFlags(painter.Window()) & SDL_WINDOW_MINIMIZED)) {
      painter.Paint();
      painter.Present();
    }
    // Vertical sync alone is not enough: it may be missing, or the display faster than the game.
    due = std::max(due + nanoseconds(1s) / Application::TargetFrameRate(), steady_clock::now());
    // At 60 frames a second the period is about 16.7 ms. A frame that took 10 ms sleeps for the
    // other 6.7; one that took 30 ms does not sleep, and its delay is not made up by hurrying
    // later frames. The rate is a divisor, so it must not be zero.
    std::this_thread::sleep_until(due);
  }
}

void SetIcon(const Painter& painter, const std::string& name) {
  const Sprite* icon = name.empty() ? nullptr : Sprite::Load(name);
  // Loads the sheet's whole file, which is why the icon must be alone on it. SDL copies the
  // picture for the window, and freeing a null surface does nothing.
  SDL_Surface* picture = icon ? IMG_Load(icon->texture->files.front().c_str()) : nullptr;
  if (picture) SDL_SetWindowIcon(painter.Window(), picture);
  SDL_FreeSurface(picture);
}

int Refuse(const std::string& title, const std::string& reason) {
  Log::Error("{}", reason);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), reason.c_str(), nullptr);
  return EXIT_FAILURE;
}

}  // namespace

Vec2Int LeastWindowSize(Vec2 view) {
  // If the least font size were 16, a view of 750 by 1400 could shrink by half, to 375 by 700.
  // Rounding up keeps texts from falling below the limit.
  const Vec2 least = view * kLeastTextPixels / Text().minFontSize;
  return {static_cast<int>(std::ceil(least.x)), static_cast<int>(std::ceil(least.y))};
}

int RunOnDesktop(DesktopOptions options) {
  Environment& environment = options.environment;
  FileStorage storage(UserDataDirectory() / options.dataFolder);
  // Comes before the window opens; an empty answer means that the lock was obtained.
  if (const std::string why = storage.Lock(environment.prefsName); !why.empty())
    return Refuse(options.title, options.title + " " + why);

  std::optional<Painter> painter;
  try {
    painter.emplace(options.title, options.windowSize, false);
  } catch (const std::exception& error) {
    return Refuse(options.title, std::string("Cannot open a window: ") + error.what());
  }
  SetIcon(*painter, options.icon);
  // Never above the size it opened at, which is fitted to a small screen.
  Vec2Int opened;
  SDL_GetWindowSize(painter->Window(), &opened.x, &opened.y);
  const Vec2Int least = LeastWindowSize(Vec2(options.windowSize));
  SDL_SetWindowMinimumSize(painter->Window(), std::min(least.x, opened.x), std::min(least.y, opened.y));
  const auto soundCard = OpenSoundCard();
  environment.storage = &storage;
  environment.audio = soundCard.get();
  environment.clock = LocalNow;
  environment.openUrl = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
  environment.systemLanguage = SystemLanguage();
  environment.seed = std::random_device()();

  // Declared after the storage, painter and sound card, so it is destroyed first: its destructor
  // still saves through the storage.
  Application application(std::move(environment));
  // Needs the Application to exist, because the preferences find their storage through its Env().
  Application::Env().deviceId = InstallationId();
  options.start();
  Play(application, *painter);
  return EXIT_SUCCESS;
}
