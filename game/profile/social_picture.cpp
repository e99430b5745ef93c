/*
 * Fetches a picture in two asynchronous steps and turns its bytes into a file whose path serves as
 * the sprite name. LoadSocialPicture asks for the URL, downloads it and passes the bytes to
 * PictureSprite, which checks them, stores them under a name made from their hash and tries to
 * decode the result. A failure at one step ends the chain before show is called.
 */
#include "game/profile/social_picture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/image_file.h"
#include "services/picture_check.h"
#include "services/platform.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// FNV-1a: the same picture keeps one file.
uint64_t Hash(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

std::optional<std::string> PictureSprite(std::string_view bytes) {
  const char* why = "";
  if (!services::CheckPicture(bytes, &why)) {
    engine::Log::Warn("social: picture refused: %s", why);
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec) / "carrom-pictures";
  fs::create_directories(folder, ec);
  const fs::path file = folder / (std::to_string(Hash(bytes)) + ".png");
  if (!fs::exists(file, ec)) {
    // A name of this process's own: another game may be writing the same picture at the same time.
    const fs::path part = fs::path(file) += "." + std::to_string(::getpid()) + ".part";
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the rename gives the file its final name.
    std::ofstream(part, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fs::rename(part, file, ec);
  }
  // Here ec holds the result of the exists test or the rename. A folder that could not be created
  // shows up as a failed rename.
  if (ec || !engine::CanDecodeImage(file)) {
    engine::Log::Warn("social: picture refused: it does not decode");
    // Removed so that a bad file is not found under this name next time and the bytes are written
    // afresh.
    fs::remove(file, ec);
    return std::nullopt;
  }
  return file.string();
}

void LoadSocialPicture(engine::Component& owner, const std::string& graphPath,
                       std::function<void(const std::string& sprite)> show) {
  auto& social = owner.runtime().Service<services::Platform>().social();
  // The owner may be gone (a scene change) by the time an answer arrives.
  const engine::ObjectRef ref = owner.object()->Ref();
  // The callback holds social by reference, so the platform service must outlive the request; the
  // owner is held only through ref.
  social.Graph(services::GraphMethod::Get, graphPath,
               [&social, ref, show = std::move(show)](const services::SocialAnswer& answer) {
                 if (!answer.ok()) {
                   engine::Log::Warn("social: no picture: %s", answer.cancelled ? "cancelled" : answer.error.c_str());
                   return;
                 }
                 // An answer that is not an object yields end(), which leaves the URL empty and
                 // stops quietly below.
                 const auto data = answer.result.is_object() ? answer.result.find("data") : answer.result.end();
                 const std::string url = data != answer.result.end() ? services::SocialText(*data, "url") : "";
                 if (url.empty()) return;
                 social.DownloadPicture(url, [ref, show](std::optional<std::string> bytes) {
                   if (!ref.Alive()) return;
                   if (!bytes) {
                     engine::Log::Warn("social: picture download failed");
                     return;
                   }
                   if (auto sprite = PictureSprite(*bytes)) show(*sprite);
                 });
               });
}

}  // namespace game
