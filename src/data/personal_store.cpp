#include "data/personal_store.h"

#include <sodium.h>

namespace {

constexpr std::size_t kNonceSize = crypto_secretbox_NONCEBYTES, kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

// Named after the preferences, so that the designer's profile has its own.
std::string KeyFile() { return Application::Env().prefsName + ".key"; }
std::string DataFile() { return Application::Env().prefsName + ".personal"; }

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The nonce, then the authenticated cipher text.
std::string Seal(const std::string& plain, const std::string& key) {
  std::string sealed(kOverhead + plain.size(), '\0');
  randombytes_buf(sealed.data(), kNonceSize);
  crypto_secretbox_easy(Bytes(sealed) + kNonceSize, Bytes(plain), plain.size(), Bytes(sealed), Bytes(key));
  return sealed;
}

std::optional<PersonalData> Open(const std::string& sealed, const std::string& key) {
  if (key.empty() || sealed.size() < kOverhead) return std::nullopt;
  std::string plain(sealed.size() - kOverhead, '\0');
  if (crypto_secretbox_open_easy(Bytes(plain), Bytes(sealed) + kNonceSize, sealed.size() - kNonceSize, Bytes(sealed),
                                 Bytes(key)) != 0) {
    return std::nullopt;
  }
  try {
    return FromJson<PersonalData>(plain);
  } catch (const DataError&) {
    return std::nullopt;
  }
}

// The key is made once and the data written only when it changes, so neither would have a copy before it to fall back
// on, as the archive has, and one damaged file would cost the player's identity. The copy before holds the same.
void KeepACopy(Storage& storage, const std::string& name, const std::string& content) {
  if (storage.ReadEarlier(name) != content) storage.Write(name, content);
}

}  // namespace

void PersonalData::Bind(Fields& fields) {
  fields("name", name);
  fields("idNumber", idNumber);
}

PersonalStore::PersonalStore() {
  Storage* storage = Application::Env().storage;
  if (!storage || sodium_init() < 0) return;
  // Any damaged byte of the key leaves it a key, but one that opens nothing: it must open a copy of the data there is.
  const auto newest = storage->Read(DataFile(), nullptr), earlier = storage->ReadEarlier(DataFile());
  const auto opens = [&](const std::string& key) {
    return key.size() == crypto_secretbox_KEYBYTES &&
           ((!newest && !earlier) || (newest && Open(*newest, key)) || (earlier && Open(*earlier, key)));
  };
  key_ = storage->Read(KeyFile(), opens).value_or("");
  const auto sealed = storage->Read(DataFile(), [&](const auto& text) { return Open(text, key_).has_value(); });
  if (sealed) stored_ = *Open(*sealed, key_);
  // Also for what an older build stored, or what came from the copy before.
  if (!key_.empty()) KeepACopy(*storage, KeyFile(), key_);
  if (sealed) KeepACopy(*storage, DataFile(), *sealed);
}

void PersonalStore::Store(const PersonalData& data) {
  Storage* storage = Application::Env().storage;
  if (data == stored_ || !storage || !EnsureKey()) return;
  if (const std::string sealed = Seal(ToJson(data), key_); storage->Write(DataFile(), sealed)) {
    stored_ = data;
    KeepACopy(*storage, DataFile(), sealed);
  }
}

bool PersonalStore::EnsureKey() {
  if (!key_.empty()) return true;
  if (sodium_init() < 0) {
    Log::Error("personal data cannot be stored: there is no source of keys");
    return false;
  }
  std::string key(crypto_secretbox_KEYBYTES, '\0');
  crypto_secretbox_keygen(Bytes(key));
  if (Storage& storage = *Application::Env().storage; storage.Write(KeyFile(), key)) {
    KeepACopy(storage, KeyFile(), key);
    key_ = std::move(key);
  }
  return !key_.empty();
}
