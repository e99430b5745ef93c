#pragma once
// Reading image assets into ARGB8888 surfaces (the caller owns and frees them).
#include <SDL.h>

#include <filesystem>
#include <string>

namespace engine {

// Decodes a file; nullptr on failure (the reason in SDL's error). Safe on any thread once IMG_Init has run.
SDL_Surface* DecodeImage(const std::filesystem::path& path);
// Whether a file decodes as an image (the whole of it, not only its header).
bool CanDecodeImage(const std::filesystem::path& path);
// Finds an asset by name in the asset folders and decodes it; nullptr, logged, when missing or unreadable.
SDL_Surface* LoadImage(const std::string& name);

}  // namespace engine
