/*
 * Implements the walks over a class's field list that load from JSON, write JSON and copy from one
 * object to another. A walk calls Bind, which calls back into the reader, writer or copier for
 * each key, item and value, so one list of fields serves all three. The reader keeps a stack of
 * places in the document, which serves both navigation and error messages. It gives up at the
 * first problem, unless it is given a report function to call instead. The copier relies on both
 * of its walks visiting the same fields in the same order.
 */
#include "engine/assets/serializer.h"

#include <nlohmann/json.hpp>

#include "engine/scene/handler.h"
#include "engine/scene/scenes.h"

namespace {

// Each entered key or item pushes a place and Leave pops it. An exception skips the Leave calls,
// and that is how Place can still name the spot after a failure. The JSON must outlive the reader,
// which keeps pointers and views into it.
class JsonReader final : public Fields {
 public:
  JsonReader(const Json& json, UnknownKeys unknownKeys, Object* context, const ReadProblem* report = nullptr)
      : places_{{&json}}, unknownKeys_(unknownKeys), context_(context), report_(report) {}

  bool Loading() const override { return true; }

  // Where the reader stands; after an exception, where it failed.
  std::string Place() const {
    std::string text;
    // The root has no name and is skipped. Key "waves", item 1 and key "delay" give
    // "waves[1].delay".
    for (const auto& place : std::span(places_).subspan(1)) {
      text += place.key.empty() ? fmt::format("[{}]", place.index)
                                : fmt::format("{}{}", text.empty() ? "" : ".", place.key);
    }
    return text;
  }

 private:
  // The two key lists belong to the record at this place and are compared with its JSON in
  // EndRecord. They hold views, so the names passed to EnterKey must live until then.
  struct Position {
    const Json* json;
    std::string_view key;
    std::size_t index = 0;
    std::vector<std::string_view> keysRead, keysMissing;
  };

  const Json& Here() const { return *places_.back().json; }

  bool EnterKey(std::string_view key) override {
    for (const auto& [name, value] : Here().get_ref<const Json::object_t&>()) {
      if (name != key) continue;
      // Must come before the push, after which back() would be the new place and no longer the
      // record that owns the key.
      if (unknownKeys_ != UnknownKeys::Ignore || report_) places_.back().keysRead.push_back(name);
      places_.push_back({&value, name});
      return true;
    }
    // Returning false makes the walk skip the field, so a key that is absent leaves the field's
    // present value alone.
    if (unknownKeys_ != UnknownKeys::Ignore || report_) places_.back().keysMissing.push_back(key);
    return false;
  }
  void EnterItem(std::size_t index) override { places_.push_back({&Here()[index], {}, index}); }
  void Leave() override { places_.pop_back(); }

  void BeginRecord() override {
    static const Json kEmpty = Json::object();
    if (!Here().is_object()) Tolerate(fmt::format("expected an object, found {}", Here().type_name()), kEmpty);
  }
  // Runs while the record is still the top place and after all its keys were asked for. The
  // "class" key of an owned object is asked for in the same way, so it does not count as unknown.
  void EndRecord() override {
    if ((report_ || unknownKeys_ == UnknownKeys::RejectDamaged) && Here().is_object()) ReportRenamed();
    if (unknownKeys_ != UnknownKeys::Reject) return;
    for (const auto& entry : Here().items()) {
      if (!std::ranges::count(places_.back().keysRead, entry.key()))
        throw DataError("unknown field \"" + entry.key() + "\"");
    }
  }
  std::size_t BeginList(std::size_t) override {
    static const Json kEmpty = Json::array();
    // In the lenient case this swaps in an empty list, so the size must be read afterwards; it is
    // then 0.
    if (!Here().is_array()) Tolerate(fmt::format("expected a list, found {}", Here().type_name()), kEmpty);
    return Here().size();
  }
  bool Present(bool) override { return !Here().is_null(); }
  void VisitValue(void* value, const ValueType& type) override {
    try {
      type.read(Here(), value);
    } catch (const DataError& error) {
      // A strict reader passes the exception on with the stack untouched. A lenient one reports it
      // and goes on with the next field.
      if (!report_) throw;
      (*report_)(Place(), error.what());
    }
  }

  // A record that lacks a key and holds one that it does not know, which is the same but for one character in one
  // place: most likely the key, damaged. A key that a later version adds, or an older one lacks, is no such pair.
  void ReportRenamed() {
    const Position& here = places_.back();
    // Counts the characters shared at the front and then at the back, never counting one twice,
    // and allows one character of the key to differ. "lexel" against "level" shares 2 and 2, and 2
    // + 2 + 1 reaches 5; "levxx" shares 3 and 0, which falls short.
    const auto damaged = [](std::string_view unknown, std::string_view key) {
      const std::size_t shorter = std::min(unknown.size(), key.size());
      std::size_t front = 0, back = 0;
      while (front < shorter && unknown[front] == key[front]) ++front;
      while (back < shorter - front && unknown[unknown.size() - 1 - back] == key[key.size() - 1 - back]) ++back;
      // A broken byte reads as a character of three bytes, and a broken character as two of them.
      return unknown != key && front + back + 1 >= key.size() && unknown.size() <= key.size() + 6;
    };
    const std::string place = Place();
    for (const std::string_view key : here.keysMissing) {
      const bool renamed = std::ranges::any_of(Here().items(), [&](const auto& entry) {
        return !std::ranges::count(here.keysRead, entry.key()) && damaged(entry.key(), key);
      });
      if (!renamed) continue;
      const std::string where = place.empty() ? std::string(key) : fmt::format("{}.{}", place, key);
      if (!report_) throw DataError(fmt::format("{}: {}", where, kMissingBesideUnknown));
      (*report_)(where, kMissingBesideUnknown);
    }
  }

  // A lenient reader goes on over `instead`, which holds nothing, where a strict one gives up.
  void Tolerate(const std::string& problem, const Json& instead) {
    // At the outermost place there would be nothing left to read, so even a lenient reader throws
    // there.
    if (!report_ || places_.size() == 1) throw DataError(problem);
    (*report_)(Place(), problem);
    // The place keeps this pointer after the call, which is why the callers pass static values.
    // Later key lookups and the size of a list then see the empty value.
    places_.back().json = &instead;
  }

  // Null and the empty name both mean no reference. A name under "Prefabs/" is loaded as a
  // template; any other is resolved from the context object, and without one it counts as not
  // found.
  void VisitReference(Tracked*& target, const std::type_info&, TypeTest fits) override {
    target = nullptr;
    const std::string name = Here().is_null() ? "" : ValueOf<std::string>(Here());
    if (name.empty()) return;
    const Ref<Object> object = name.starts_with("Prefabs/") ? LoadTemplate(name)
                               : context_                   ? ResolveName(*context_, name)
                                                            : nullptr;
    if (!object) throw DataError("there is no \"" + name + "\"");
    // The object itself is tried first and then its components in order, so the first that fits
    // wins. The assignment inside the test leaves the match in `target`.
    if (fits(target = object.Get())) return;
    for (const auto& component : object->components()) {
      if (fits(target = component.get())) return;
    }
    throw DataError("\"" + name + "\" lacks the component that this field needs");
  }

  std::vector<Position> places_;
  UnknownKeys unknownKeys_;
  Object* context_;
  const ReadProblem* report_;
};

// Appends to one string as the walk goes. Commas are put before a key or item, so records, lists
// and values never write their own.
class JsonWriter final : public Fields {
 public:
  std::string out;

 private:
  void Separate() {
    // Looks at the last character, so something must have been written already: a walk has to open
    // a record or list before its first key or item.
    if (out.back() != '{' && out.back() != '[') out += ',';
  }
  bool EnterKey(std::string_view key) override {
    Separate();
    // The key is written without escaping, so field names must not contain quotes or backslashes.
    out.append(1, '"').append(key).append("\":");
    return true;
  }
  void EnterItem(std::size_t) override { Separate(); }
  void BeginRecord() override { out += '{'; }
  void EndRecord() override { out += '}'; }
  std::size_t BeginList(std::size_t size) override {
    out += '[';
    return size;
  }
  void EndList() override { out += ']'; }
  bool Present(bool present) override {
    // The walk goes no further into an absent field, so this is its whole value, and the reader
    // takes null as absent again.
    if (!present) out += "null";
    return present;
  }
  void VisitValue(void* value, const ValueType& type) override { type.write(out, value); }
  void VisitReference(Tracked*&, const std::type_info&, TypeTest) override {
    throw DataError("a reference cannot be saved");
  }
};

// A copy is two walks in the same order: the first notes down each field, the second takes the notes over.
class Copier final : public Fields {
 public:
  // Keeps a reference to `remap`, which must outlive the copier.
  explicit Copier(const std::function<Tracked*(Tracked*)>& remap) : remap_(remap) {}
  void BeginPlayback() { recording_ = false; }

 private:
  // Holds the address of a source value or the target of a source reference; for lists and
  // optional fields it holds the size or presence instead.
  struct Note {
    void* address = nullptr;
    std::size_t count = 0;
  };

  // While recording, the note is stored and handed straight back, so the source walk sees its own
  // sizes. In playback the argument is ignored and the source's note returned, which resizes the
  // destination's lists to match. A second walk that asks for more notes than were made throws.
  Note Exchange(Note note) { return recording_ ? notes_.emplace_back(note) : notes_.at(next_++); }

  std::size_t BeginList(std::size_t size) override { return Exchange({.count = size}).count; }
  bool Present(bool present) override { return Exchange({.count = present}).count != 0; }
  void VisitValue(void* value, const ValueType& type) override {
    // Notes hold addresses into the source, so the source must not be changed or moved before
    // playback ends.
    const Note note = Exchange({value});
    if (!recording_) type.copy(note.address, value);
  }
  void VisitReference(Tracked*& target, const std::type_info&, TypeTest) override {
    const Note note = Exchange({target});
    // `remap` is also called for a null reference, so it must accept null.
    if (!recording_) target = remap_(static_cast<Tracked*>(note.address));
  }

  const std::function<Tracked*(Tracked*)>& remap_;
  std::vector<Note> notes_;
  std::size_t next_ = 0;
  bool recording_ = true;
};

}  // namespace

// The elements have no addresses, so they travel as the one thing that a copy can note down without one.
void Fields::Visit(std::vector<bool>& list) {
  if (Loading()) list.clear();
  list.resize(BeginList(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    EnterItem(i);
    bool value = list[i];
    // The address of the local `value` would be dead by playback, so a copier notes the bit as a
    // presence. Other walks cannot take that way: the writer would print null for false.
    if (dynamic_cast<Copier*>(this))
      value = Present(value);
    else
      Visit(value);
    list[i] = value;
    Leave();
  }
  EndList();
}

void ReadFields(const Json& json, const FieldWalk& walk, UnknownKeys unknownKeys, Object* context) {
  // Declared outside the try block so that the handler can still ask it for the place.
  JsonReader reader(json, unknownKeys, context);
  try {
    // Catches every standard exception, including the JSON library's own, so callers have
    // DataError alone to handle for these.
    walk(reader);
  } catch (const std::exception& error) {
    const std::string place = reader.Place();
    throw DataError(place.empty() ? error.what() : place + ": " + error.what());
  }
}

void ReadFieldsLeniently(std::string_view text, const FieldWalk& walk, const ReadProblem& report) {
  // The key and not its whole place: the record around it is still being built.
  const Json json = ParseStoredJson(text, [&](int, const std::string& key, Json&) { report(key, kGivenAgain); });
  // There is no context object here, so names outside "Prefabs/" cannot be resolved. Malformed
  // text still throws from the parse above, before any field is touched.
  JsonReader reader(json, UnknownKeys::Ignore, nullptr, &report);
  walk(reader);
}

void ReadFieldsFromText(std::string_view text, const FieldWalk& walk, UnknownKeys unknownKeys) {
  ReadFields(ParseJson(text), walk, unknownKeys);
}

std::string WriteFields(const FieldWalk& walk) {
  JsonWriter writer;
  walk(writer);
  // A member of a local is not moved on return by itself, so the move avoids copying the text.
  return std::move(writer.out);
}

// Both walks must visit the same kinds of fields in the same order, since notes are matched by
// position alone.
void CopyFields(const FieldWalk& from, const FieldWalk& to, const std::function<Tracked*(Tracked*)>& remap) {
  Copier copier(remap);
  from(copier);
  copier.BeginPlayback();
  to(copier);
}
