#pragma once
// The check a picture from the network passes before the game shows it: a PNG (its signature and a well-formed
// header chunk) of at most kMaxBytes, with sides from 1 to kMaxSide pixels.
#include <optional>
#include <string_view>

namespace services {

struct PictureSize {
  int width = 0, height = 0;
};

inline constexpr size_t kMaxPictureBytes = 1 << 20;
inline constexpr int kMaxPictureSide = 1024;

// The picture's size, or nullopt (with the reason in `why`) when it fails the check.
std::optional<PictureSize> CheckPicture(std::string_view bytes, const char** why = nullptr);

}  // namespace services
