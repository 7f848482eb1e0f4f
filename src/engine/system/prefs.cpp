#include "engine/system/prefs.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/assets/values.h"
#include "engine/system/application.h"
#include "engine/system/log.h"
#include "engine/system/run_state.h"
#include "engine/system/storage.h"

namespace Prefs {
namespace {

using Values = std::map<std::string, std::string>;

struct Entries {
  Values values;
  // The texts of each entry that the file gives more than once, in its order.
  std::map<std::string, std::vector<std::string>> copies;
};

// Entry by entry, so that one that holds no text costs only itself and is logged with its key. An entry given twice is
// damage too, though each copy that holds a text is kept, and the last stands. None for a text that is no record at
// all.
std::optional<Entries> Parse(const std::string& text, int* unreadable = nullptr) {
  std::map<std::string, std::vector<Json>> replaced;
  Json json;
  int damagedBytes = 0;
  try {
    json = ParseStoredJson(
        text,
        [&](int depth, const std::string& key, Json& value) {
          if (depth == 1) replaced[key].push_back(std::move(value));
        },
        &damagedBytes);
  } catch (const DataError&) {
    return std::nullopt;
  }
  if (!json.is_object()) return std::nullopt;
  if (damagedBytes > 0 && unreadable) {
    ++*unreadable;
    Log::Error("the texts of the preferences hold {} bytes that no text may hold; the file is kept", damagedBytes);
  }
  Entries entries;
  for (auto& [key, value] : json.items()) {
    std::vector<Json> given;
    if (const auto found = replaced.find(key); found != replaced.end()) given = std::move(found->second);
    given.push_back(std::move(value));
    std::vector<std::string> texts;
    for (Json& entry : given) {
      if (entry.is_string()) {
        texts.push_back(std::move(entry.get_ref<std::string&>()));
      } else if (unreadable) {
        ++*unreadable;
        Log::Error("the preference {} cannot be read (expected a text, found {}); it keeps its default", key,
                   entry.type_name());
      }
    }
    if (given.size() > 1 && unreadable) {
      ++*unreadable;
      Log::Error("the preference {} is given {} times; the file is kept", key, given.size());
    }
    if (texts.empty()) continue;
    entries.values[key] = texts.back();
    if (texts.size() > 1) entries.copies[key] = std::move(texts);
  }
  return entries;
}

struct Store {
  Store() {
    const Environment& environment = Application::Env();
    if (!environment.storage) return;
    const auto text =
        environment.storage->Read(environment.prefsName, [](const auto& t) { return Parse(t).has_value(); });
    if (!text) return;
    int unreadable = 0;
    auto entries = *Parse(*text, &unreadable);
    values = std::move(entries.values);
    copies = std::move(entries.copies);
    // The file is kept as it is, and what could be read of it written in its place.
    if (unreadable > 0) {
      damaged = true;
      Touch();
    }
  }

  void Touch() { unsaved = untried = true; }

  Values values;
  std::map<std::string, std::vector<std::string>> copies;
  bool unsaved = false, untried = false, setAside = false, damaged = false;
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
  if (!earlier || !earlier->values.contains(key)) return std::nullopt;
  return std::move(earlier->values[key]);
}

std::vector<std::string> Copies(const std::string& key) {
  const auto& copies = RunState<Store>().copies;
  const auto found = copies.find(key);
  return found == copies.end() ? std::vector<std::string>{} : found->second;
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
  if (store.damaged) SetAside();
  const std::string text = Json(store.values).dump(1, ' ', false, Json::error_handler_t::replace);
  store.unsaved = !environment.storage->Write(environment.prefsName, text);
  return !store.unsaved;
}

void SaveChanges() {
  if (RunState<Store>().untried) Save();
}

}  // namespace Prefs
