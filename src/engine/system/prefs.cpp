#include "engine/system/prefs.h"

#include <nlohmann/json.hpp>

#include <cctype>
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

// A line of the store's file, `"key": "text",`, whose JSON was damaged. The text runs from the quote after the key to
// the last one of the line, or to its end when it was cut short; a quote or backslash in it that JSON does not allow
// is read as itself, for the reader of that text to find the damage in its place.
std::optional<std::pair<std::string, std::string>> DamagedLine(std::string_view line) {
  constexpr std::string_view kEscapes = "\"\\/bfnrtu";
  const std::size_t keyEnd = line.find('"', 1);
  if (line.empty() || line[0] != '"' || keyEnd == line.npos) return std::nullopt;
  const std::size_t begin = line.find('"', keyEnd + 1);
  if (begin == line.npos) return std::nullopt;
  // It ends in a quote that is not escaped, or was cut short.
  std::size_t end = line.size() - 1, backslashes = 0;
  while (end > begin + backslashes && line[end - 1 - backslashes] == '\\') ++backslashes;
  if (end == begin || line[end] != '"' || backslashes % 2 == 1) end = line.size();
  std::string text = "\"";
  for (std::size_t i = begin + 1; i < end; ++i) {
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const bool escape = line[i] == '\\' && i + 1 < end && kEscapes.find(line[i + 1]) != kEscapes.npos &&
                        (line[i + 1] != 'u' || (i + 5 < end && std::ranges::all_of(line.substr(i + 2, 4), hex)));
    if (escape) {
      text.append(line.substr(i, 2));
      ++i;
    } else {
      text += line[i] == '"' || line[i] == '\\' ? std::string{'\\', line[i]} : std::string{line[i]};
    }
  }
  try {
    return std::pair{std::string(line.substr(1, keyEnd - 1)), ParseStoredJson(text + '"').get<std::string>()};
  } catch (const DataError&) {
    return std::nullopt;
  }
}

// The store writes one entry a line, and no text holds a line break. So a file that is no JSON as a whole is read line
// by line, and a damaged byte costs at most the entry on its line. None when no line gives one.
std::optional<Json> ReadLineByLine(const std::string& text) {
  Json json = Json::object();
  for (std::size_t from = 0; from < text.size();) {
    std::size_t to = std::min(text.find('\n', from), text.size());
    std::string_view line = std::string_view(text).substr(from, to - from);
    from = to + 1;
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (!line.empty() && line.back() == ',') line.remove_suffix(1);
    try {
      if (const Json entry = ParseStoredJson("{" + std::string(line) + "}"); !entry.empty()) {
        json.update(entry);
        continue;
      }
    } catch (const DataError&) {
    }
    if (auto entry = DamagedLine(line)) json[entry->first] = std::move(entry->second);
  }
  if (json.empty()) return std::nullopt;
  return json;
}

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
    auto lines = ReadLineByLine(text);
    if (!lines) return std::nullopt;
    json = std::move(*lines);
    if (unreadable) {
      ++*unreadable;
      Log::Error("the preferences are no JSON; the file is read line by line, and kept");
    }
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

bool SaveOverTheCopyBefore() {
  Store& store = RunState<Store>();
  store.Touch();
  if (!Save()) return false;
  store.Touch();
  return Save();
}

void SaveChanges() {
  if (RunState<Store>().untried) Save();
}

}  // namespace Prefs
