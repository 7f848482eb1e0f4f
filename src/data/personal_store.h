#pragma once

#include <string>

#include "engine/engine.h"

struct PersonalData {
  void Bind(Fields& fields);
  bool operator==(const PersonalData&) const = default;

  std::string name, idNumber;
};

// Keeps the player's identity out of the archive: encrypted, under a key made on this device.
class PersonalStore {
 public:
  static PersonalStore& Get() { return RunState<PersonalStore>(); }
  PersonalStore();

  // Empty when nothing is stored, or when what is stored cannot be decrypted.
  const PersonalData& data() const { return stored_; }
  // Writes only a change. A failed write is tried again by the next call.
  void Store(const PersonalData& data);

 private:
  bool EnsureKey();

  std::string key_;
  PersonalData stored_;
};
