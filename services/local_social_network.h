#pragma once
// The social network of a machine without one: a configured identity (id, first name, a picture file, friends),
// log-ins that succeed, are cancelled or fail after a set delay, graph answers from that identity, and app
// requests kept as files in a folder that every game process on the machine may share, so that one process can
// invite another. Its configuration is a small JSON file (README, "Social network and adverts"); the link that
// opened the game is given apart (--link).
//
// Shared folder: users/<id>.json holds the identity of every user that logged in there (so an opponent's picture
// can be found by id), requests/<id>.json one app request with its remaining recipients, scores/<id>.json a user's
// score on the leaderboard with the local time of its last post (the day's and the week's boards list the players
// who posted in the last 24 hours or 7 days).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/answer_queue.h"
#include "services/social_network.h"

namespace services {

struct SocialFriend {
  std::string id;
  std::string firstName;
  std::string picture;  // a PNG file; empty: none
};

struct LocalSocialConfig {
  enum class Outcome { Succeed, Cancel, Fail };
  SocialFriend user{"100001", "Asha", ""};
  std::vector<SocialFriend> friends;
  Outcome login = Outcome::Succeed;
  Outcome invite = Outcome::Succeed;  // the friend picker sends, is backed out of, or fails
  Outcome share = Outcome::Succeed;
  bool graphFails = false;
  bool loggedIn = false;  // a session kept from an earlier run
  double delay = 0.2;     // seconds every answer takes
  std::filesystem::path sharedDir;  // empty: carrom-social in the temporary folder
  std::string link;                 // the link that opened the game
};

// Reads the JSON configuration; nullopt with `error` set when it cannot be read or a value is wrong. Keys: "id",
// "first_name", "picture", "friends" ([{"id", "first_name", "picture"}]), "login", "invite", "share" ("succeed",
// "cancel" or "fail"), "graph" ("answer" or "fail"), "logged_in", "delay", "shared_dir".
std::optional<LocalSocialConfig> ReadSocialConfig(const std::filesystem::path& file, std::string& error);

class LocalSocialNetwork : public SocialNetwork {
 public:
  static constexpr size_t kMaxDownloadBytes = (1 << 20) + 1;  // one past what the picture check accepts

  explicit LocalSocialNetwork(LocalSocialConfig config);

  void Init(std::function<void()> ready) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return loggedIn_; }
  std::string UserId() const override { return loggedIn_ ? config_.user.id : ""; }
  void LogInWithReadPermissions(SocialCallback done) override;
  void LogOut() override { loggedIn_ = false; }
  void Graph(GraphMethod method, const std::string& path, SocialCallback done) override;
  void FetchAppLink(SocialCallback done) override;
  void AppRequest(const AppRequestDef& request, SocialCallback done) override;
  void ShareLink(const ShareLinkDef& share, SocialCallback done) override;
  void DownloadPicture(const std::string& url, std::function<void(std::optional<std::string>)> done) override;
  void Poll(double now) override { queue_.Run(now); }

  const LocalSocialConfig& config() const { return config_; }
  int requestsSent() const { return requestsSent_; }
  int linksShared() const { return linksShared_; }

 private:
  void Answer(SocialCallback done, SocialAnswer answer);
  SocialAnswer Get(const std::string& path) const;
  SocialAnswer Delete(const std::string& path);
  SocialAnswer Post(const std::string& path);
  SocialAnswer Scores(const std::string& query) const;
  std::optional<SocialFriend> FindUser(const std::string& id) const;
  void PublishIdentity() const;
  std::string NextRequestId() const;

  LocalSocialConfig config_;
  AnswerQueue queue_;
  bool initialized_ = false;
  bool loggedIn_ = false;
  int requestsSent_ = 0;
  int linksShared_ = 0;
  int localRequests_ = 0;
};

}  // namespace services
