#pragma once
// Where the player's profile lives and how it is kept. Natively a folder on disk ($XDG_DATA_HOME/carrom, else
// ~/.local/share/carrom), which keeps what is written by itself. In the page the folder /profile lives in
// memory, loaded from the browser's IndexedDB before main runs (profile_mount.js); after every committed change
// the page writes it back, and tells the player (Module.carromError) when the browser refuses the storage.
#include <filesystem>

namespace engine::ProfileFolder {

std::filesystem::path Default();
// A change to a file of the profile folder has been committed: the page writes the folder back now.
void Committed();

}  // namespace engine::ProfileFolder
