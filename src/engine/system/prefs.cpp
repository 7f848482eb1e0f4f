#include "engine/system/prefs.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/assets/values.h"
#include "engine/system/application.h"
#include "engine/system/run_state.h"
#include "engine/system/storage.h"

namespace Prefs {
namespace {

using Values = std::map<std::string, std::string>;

std::optional<Values> Parse(const std::string& text) {
  try {
    return ParseJson(text).get<Values>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct Store {
  Store() {
    const Environment& environment = Application::Env();
    if (!environment.storage) return;
    const auto text =
        environment.storage->Read(environment.prefsName, [](const auto& t) { return Parse(t).has_value(); });
    if (text) values = *Parse(*text);
  }

  void Touch() { unsaved = untried = true; }

  Values values;
  bool unsaved = false, untried = false, setAside = false;
};

}  // namespace

bool Has(const std::string& key) { return RunState<Store>().values.contains(key); }

std::string GetString(const std::string& key, const std::string& fallback) {
  return Has(key) ? RunState<Store>().values[key] : fallback;
}

int GetInt(const std::string& key, int fallback) {
  const std::string text = GetString(key);
  std::from_chars(text.data(), text.data() + text.size(), fallback);
  return fallback;
}

void SetString(const std::string& key, std::string value) {
  Store& store = RunState<Store>();
  if (Has(key) && store.values[key] == value) return;
  store.values[key] = std::move(value);
  store.Touch();
}

void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void Delete(const std::string& key) {
  if (Store& store = RunState<Store>(); store.values.erase(key)) store.Touch();
}

std::optional<std::string> Earlier(const std::string& key) {
  const Environment& environment = Application::Env();
  if (RunState<Store>().setAside || !environment.storage) return std::nullopt;
  const auto text = environment.storage->ReadEarlier(environment.prefsName);
  auto earlier = text ? Parse(*text) : std::nullopt;
  if (!earlier || !earlier->contains(key)) return std::nullopt;
  return std::move((*earlier)[key]);
}

void SetAside() {
  Store& store = RunState<Store>();
  const Environment& environment = Application::Env();
  if (std::exchange(store.setAside, true) || !environment.storage) return;
  environment.storage->SetAside(environment.prefsName);
}

bool Save() {
  Store& store = RunState<Store>();
  const Environment& environment = Application::Env();
  store.untried = false;
  if (!store.unsaved || !environment.storage) return true;
  const std::string text = Json(store.values).dump(1, ' ', false, Json::error_handler_t::replace);
  store.unsaved = !environment.storage->Write(environment.prefsName, text);
  return !store.unsaved;
}

void SaveChanges() {
  if (RunState<Store>().untried) Save();
}

}  // namespace Prefs
