#pragma once
// Where the menu's links lead. The store page is built from the application's identifier; the maker's pages and
// the share link are the game's own configuration.
#include <string>

namespace game::links {

inline constexpr const char* kStorePagePrefix = "market://details?id=";
inline constexpr const char* kMakerSocialPage = "https://www.facebook.com/ravelo.games";
inline constexpr const char* kMakerWebSite = "https://ravelo.games";
inline constexpr const char* SHARE_URL = "https://ravelo.games/carrom";

inline std::string StorePage(const std::string& appId) { return kStorePagePrefix + appId; }

// The maker's other games that the more-games panel offers: a title and the store identifier.
struct OtherGame {
  const char* title;
  const char* storeId;
};
inline constexpr OtherGame kOtherGames[] = {{"LUDO", "com.ravelo.ludo"}, {"CHESS", "com.ravelo.chess"}};

// The menu's share text, ending with the link.
inline std::string MenuShareText() {
  return std::string("I'm playing the most popular family game - Ravelo.\nDownload today and join me for an exciting "
                     "match\n") +
         SHARE_URL;
}

}  // namespace game::links
