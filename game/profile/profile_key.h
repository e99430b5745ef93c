#pragma once
// A key of the player profile, read and written through engine::PreferenceStore::Current() at the moment of use.
// StoredKey<T> is a key whose default depends on who reads it; ProfileKey<T> carries the one default every reader
// uses. T is int32_t or std::string, the two kinds the store holds. Call from the main thread.
#include <cstdint>
#include <string>
#include <utility>

namespace game {

template <class T>
struct StoredKey {
  const char* name;

  // The stored value, or readerDefault when the key was never written (or written with the other kind).
  T Get(const T& readerDefault) const;
  // False, with the reason logged by the store, when the value could not be stored.
  bool Set(const T& value) const;
};

template <class T>
struct ProfileKey : StoredKey<T> {
  T defaultValue;

  ProfileKey(const char* keyName, T keyDefault) : StoredKey<T>{keyName}, defaultValue(std::move(keyDefault)) {}
  T Get() const { return StoredKey<T>::Get(defaultValue); }
};

extern template struct StoredKey<int32_t>;
extern template struct StoredKey<std::string>;

}  // namespace game
