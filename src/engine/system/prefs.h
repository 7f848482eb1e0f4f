#pragma once

#include <optional>
#include <string>
#include <vector>

// The player's key-value store. Changes reach the storage at the end of the frame, or at once through Save.
namespace Prefs {

bool Has(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);
void SetString(const std::string& key, std::string value);
void SetInt(const std::string& key, int value);
void Delete(const std::string& key);

// Every text that the store's file gave for the key, in its order, when it gave more than one; GetString has the last.
// For a reader that can tell which of them is sound.
std::vector<std::string> Copies(const std::string& key);
// For a value that proves unusable after the store was read. What the copy before the store's file held under the key.
std::optional<std::string> Earlier(const std::string& key);
// Keeps the store's file aside, once, so that the next save cannot push it over the copy before it. The values stay,
// and the next save writes them.
void SetAside();

// False, after a logged error, when the write failed; what was stored before is then still whole.
bool Save();
// Saves twice, so that the copy before the file holds what the file holds: for what must outlive no save, such as
// personal data that an older build kept in the clear.
bool SaveOverTheCopyBefore();
// The end-of-frame save. It tries once for each change, so that a full disk is not reported every frame.
void SaveChanges();

}  // namespace Prefs
