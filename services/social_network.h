#pragma once
// The social network as the game uses it: sign-in, the signed-in user's graph (first name, picture, app
// requests), the link that opened the game, invitations (app requests to friends) and link sharing. A provider
// answers every request later, never inside the call: the callback runs on the main thread from Poll, which the
// platform service calls once a frame. The game holds no provider type; it reaches the live one through
// services::Platform.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace services {

// What a request came back with: an error text (empty when none), the cancelled flag and the result dictionary.
struct SocialAnswer {
  std::string error{};
  bool cancelled = false;
  nlohmann::json result = nlohmann::json::object();

  bool ok() const { return error.empty() && !cancelled; }
};

// The text under `key` of a result dictionary; empty when it is missing or not a text.
inline std::string SocialText(const nlohmann::json& dict, const char* key) {
  if (!dict.is_object()) return "";
  auto it = dict.find(key);
  return it != dict.end() && it->is_string() ? it->get<std::string>() : "";
}

using SocialCallback = std::function<void(const SocialAnswer&)>;

enum class GraphMethod { Get, Post, Delete };

// An invitation: the friend picker offers at most maxRecipients friends; `data` travels with the request.
struct AppRequestDef {
  std::string message{};
  std::string data{};
  std::string title{};
  int maxRecipients = 0;  // 0: no limit
};

struct ShareLinkDef {
  std::string link{};
  std::string title{};
  std::string description{};
  std::string picture{};
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;

  virtual void Init(std::function<void()> ready) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string UserId() const = 0;  // empty while nobody is logged in

  // Logs in with the default read permissions. A successful answer's result holds "user_id".
  virtual void LogInWithReadPermissions(SocialCallback done) = 0;
  virtual void LogOut() = 0;
  // A graph request on a path such as "me?fields=first_name"; the answer's result is the graph's dictionary. The
  // scores of the game's players: POST "me/scores?score=N" keeps this user's, GET "app/scores?period=all|day|week"
  // answers "data": [{"user": {"id", "name"}, "score"}], best first, at most 100.
  virtual void Graph(GraphMethod method, const std::string& path, SocialCallback done) = 0;
  // The link that opened the game: its result holds "url" (empty when the game was not opened by a link).
  virtual void FetchAppLink(SocialCallback done) = 0;
  // Lets the player pick friends and sends them the request; the result holds "request" (its id) and "to" (the
  // recipients' ids joined by ",").
  virtual void AppRequest(const AppRequestDef& request, SocialCallback done) = 0;
  // Posts a link; the result holds "posted" (false when the player backed out of the share sheet).
  virtual void ShareLink(const ShareLinkDef& share, SocialCallback done) = 0;
  // The bytes behind a picture URL of a graph answer; nullopt when it cannot be fetched.
  virtual void DownloadPicture(const std::string& url, std::function<void(std::optional<std::string>)> done) = 0;

  // Delivers the answers that are due; `now` is the game's clock in seconds.
  virtual void Poll(double now) = 0;
};

}  // namespace services
