/*
 * Connects the typed profile keys to the current preference store, choosing the integer or text
 * call at compile time.
 */
#include "game/profile/profile_key.h"

#include <type_traits>

#include "engine/store/preference_store.h"

namespace game {

template <class T>
T StoredKey<T>::Get(const T& readerDefault) const {
  auto& store = engine::PreferenceStore::Current();
  if constexpr (std::is_same_v<T, int32_t>)
    return store.GetInt(name, readerDefault);
  else
    return store.GetString(name, readerDefault);
}

template <class T>
bool StoredKey<T>::Set(const T& value) const {
  auto& store = engine::PreferenceStore::Current();
  if constexpr (std::is_same_v<T, int32_t>)
    return store.SetInt(name, value);
  else
    return store.SetString(name, value);
}

// The member bodies are visible only here, so other files link against these two instantiations.
template struct StoredKey<int32_t>;
template struct StoredKey<std::string>;

}  // namespace game
