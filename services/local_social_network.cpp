#include "services/local_social_network.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/local_clock.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Outcome = LocalSocialConfig::Outcome;

std::optional<Outcome> ParseOutcome(const std::string& text) {
  if (text == "succeed") return Outcome::Succeed;
  if (text == "cancel") return Outcome::Cancel;
  if (text == "fail") return Outcome::Fail;
  return std::nullopt;
}

SocialFriend ReadFriend(const json& j) {
  return {j.value("id", ""), j.value("first_name", ""), j.value("picture", "")};
}

json WriteFriend(const SocialFriend& f) { return {{"id", f.id}, {"first_name", f.firstName}, {"picture", f.picture}}; }

std::optional<json> ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

// Written beside, under a name of this process's own, and renamed over, so another process never reads half a file.
bool WriteJson(const fs::path& file, const json& j) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += "." + std::to_string(::getpid()) + ".part";
  {
    // The block closes the stream before the rename, so the name other processes read appears with
    // the content already handed over.
    std::ofstream out(temp);
    if (!out) return false;
    out << j.dump(2);
    if (!out) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

SocialAnswer Error(const std::string& text) { return {.error = text}; }

// A path of digits and letters only can name a file of the shared folder.
bool IsPlainId(const std::string& id) {
  // Separators, dots and underscores are refused: the first two could lead out of the folder, and
  // the last would upset the split of "<request>_<user>" at its first underscore.
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<LocalSocialConfig> ReadSocialConfig(const fs::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  LocalSocialConfig c;
  try {
    c.user = {j.value("id", c.user.id), j.value("first_name", c.user.firstName), j.value("picture", "")};
    if (!IsPlainId(c.user.id)) throw std::runtime_error("\"id\" must be letters and digits");
    for (const json& f : j.value("friends", json::array())) c.friends.push_back(ReadFriend(f));
    // A key that is left out keeps its default; one that is present but not a string throws in
    // get() and is reported by the catch below.
    for (auto [key, field] : {std::pair{"login", &c.login}, {"invite", &c.invite}, {"share", &c.share}}) {
      if (!j.contains(key)) continue;
      auto outcome = ParseOutcome(j[key].get<std::string>());
      if (!outcome) throw std::runtime_error(std::string("\"") + key + "\" must be succeed, cancel or fail");
      *field = *outcome;
    }
    const std::string graph = j.value("graph", "answer");
    if (graph != "answer" && graph != "fail") throw std::runtime_error("\"graph\" must be answer or fail");
    c.graphFails = graph == "fail";
    c.loggedIn = j.value("logged_in", false);
    c.delay = j.value("delay", c.delay);
    if (c.delay < 0) throw std::runtime_error("\"delay\" must not be negative");
    c.sharedDir = j.value("shared_dir", "");
  } catch (const std::exception& e) {
    error = file.string() + ": " + e.what();
    return std::nullopt;
  }
  return c;
}

LocalSocialNetwork::LocalSocialNetwork(LocalSocialConfig config) : config_(std::move(config)) {
  // Processes with the same temporary directory that leave the folder unset meet here and see each
  // other's users and requests.
  if (config_.sharedDir.empty()) config_.sharedDir = fs::temp_directory_path() / "carrom-social";
  loggedIn_ = config_.loggedIn;
}

void LocalSocialNetwork::Answer(SocialCallback done, SocialAnswer answer) {
  queue_.Add(config_.delay, [done = std::move(done), answer = std::move(answer)] { done(answer); });
}

void LocalSocialNetwork::Init(std::function<void()> ready) {
  // Queued even with no delay, so ready runs outside this call, after the record of an already
  // signed-in user has been written.
  queue_.Add(0, [this, ready = std::move(ready)] {
    initialized_ = true;
    if (loggedIn_) PublishIdentity();
    ready();
  });
}

void LocalSocialNetwork::LogInWithReadPermissions(SocialCallback done) {
  // The outcome is decided when the answer comes, as a real sign-in dialog decides when the player acts.
  queue_.Add(config_.delay, [this, done = std::move(done)] {
    switch (config_.login) {
      case Outcome::Cancel: done({.cancelled = true, .result = {{"cancelled", true}}}); return;
      case Outcome::Fail: done(Error("login failed: the network is unreachable")); return;
      case Outcome::Succeed: break;
    }
    // Reached on success only; the record is written, if it can be, before the callback, so other
    // processes can look it up by the time the game hears.
    loggedIn_ = true;
    PublishIdentity();
    done({.result = {{"cancelled", false}, {"user_id", config_.user.id}}});
  });
}

void LocalSocialNetwork::PublishIdentity() const {
  if (!WriteJson(config_.sharedDir / "users" / (config_.user.id + ".json"), WriteFriend(config_.user)))
    engine::Log::Warn("social: cannot write to %s", config_.sharedDir.string().c_str());
}

// The user itself comes first, then a configured friend with a picture, then the shared folder. A
// friend listed without a picture falls through to the record that friend's own process may have
// published, and is not found when there is none.
std::optional<SocialFriend> LocalSocialNetwork::FindUser(const std::string& id) const {
  if (id == config_.user.id) return config_.user;
  for (const SocialFriend& f : config_.friends)
    if (f.id == id && !f.picture.empty()) return f;
  if (!IsPlainId(id)) return std::nullopt;
  if (auto j = ReadJson(config_.sharedDir / "users" / (id + ".json"))) return ReadFriend(*j);
  return std::nullopt;
}

void LocalSocialNetwork::Graph(GraphMethod method, const std::string& path, SocialCallback done) {
  SocialAnswer answer;
  if (!loggedIn_)
    answer = Error("no user is logged in");
  else if (config_.graphFails)
    answer = Error("graph request failed: the network is unreachable");
  else
    answer = method == GraphMethod::Get ? Get(path) : method == GraphMethod::Post ? Post(path) : Delete(path);
  Answer(std::move(done), std::move(answer));
}

// The paths the game asks for: "me?fields=first_name", "[/]me/picture?..." or "/<id>/picture?...", and
// "/<request>_<user>" for an app request addressed to this user.
SocialAnswer LocalSocialNetwork::Get(const std::string& path) const {
  std::string p = path.substr(0, path.find('?'));
  if (!p.empty() && p[0] == '/') p.erase(0, 1);
  if (p == "me") return {.result = {{"id", config_.user.id}, {"first_name", config_.user.firstName}}};
  if (p == "app/scores") return Scores(path.substr(std::min(path.size(), path.find('?') + 1)));
  const std::string pictureSuffix = "/picture";
  if (p.size() > pictureSuffix.size() && p.ends_with(pictureSuffix)) {
    const std::string id = p.substr(0, p.size() - pictureSuffix.size());
    auto user = FindUser(id == "me" ? config_.user.id : id);
    if (!user || user->picture.empty()) return Error("no picture for " + id);
    return {.result = {{"data", {{"url", "file://" + fs::absolute(user->picture).string()}, {"width", 100},
                                 {"height", 100}, {"is_silhouette", false}}}}};
  }
  const auto underscore = p.find('_');
  if (underscore != std::string::npos && p.substr(underscore + 1) == config_.user.id) {
    const std::string request = p.substr(0, underscore);
    if (!IsPlainId(request)) return Error("no request " + request);
    auto j = ReadJson(config_.sharedDir / "requests" / (request + ".json"));
    if (!j) return Error("no request " + request);
    const json to = j->value("to", json::array());
    if (std::find(to.begin(), to.end(), config_.user.id) == to.end()) return Error("no request " + request);
    return {.result = {{"id", p}, {"data", j->value("data", "")}, {"message", j->value("message", "")},
                       {"from", j->value("from", json::object())}}};
  }
  return Error("unknown graph path " + path);
}

// Deleting "<request>_<user>" takes this user off the request; the file goes with its last recipient.
SocialAnswer LocalSocialNetwork::Delete(const std::string& path) {
  std::string p = path;
  if (!p.empty() && p[0] == '/') p.erase(0, 1);
  const auto underscore = p.find('_');
  const std::string request = p.substr(0, underscore);
  // The npos test comes first because npos + 1 wraps to 0 and would compare the whole path with
  // the user id.
  if (underscore == std::string::npos || p.substr(underscore + 1) != config_.user.id || !IsPlainId(request))
    return Error("cannot delete " + path);
  const fs::path file = config_.sharedDir / "requests" / (request + ".json");
  auto j = ReadJson(file);
  if (!j) return Error("no request " + request);
  json to = json::array();
  // For user 42, ["42", "7"] leaves ["7"]; a user who is not on the list still gets success, with
  // the others kept.
  for (const json& id : j->value("to", json::array()))
    if (id != config_.user.id) to.push_back(id);
  std::error_code ec;
  if (to.empty())
    fs::remove(file, ec);
  else {
    (*j)["to"] = to;
    WriteJson(file, *j);
  }
  return {.result = {{"success", true}}};
}

// "me/scores?score=N": N a whole number from 0 on.
SocialAnswer LocalSocialNetwork::Post(const std::string& path) {
  const std::string prefix = "me/scores?score=";
  std::string p = path;
  if (!p.empty() && p[0] == '/') p.erase(0, 1);
  if (p.rfind(prefix, 0) != 0) return Error("cannot post " + path);
  const std::string digits = p.substr(prefix.size());
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
    return Error("not a score: " + digits);
  const json entry = {{"id", config_.user.id}, {"name", config_.user.firstName},
                      {"score", std::stoi(digits)}, {"ticks", engine::LocalClock::NowTicks()}};
  if (!WriteJson(config_.sharedDir / "scores" / (config_.user.id + ".json"), entry))
    return Error("cannot store the score");
  return {.result = {{"success", true}}};
}

SocialAnswer LocalSocialNetwork::Scores(const std::string& query) const {
  constexpr int64_t kDay = 86400 * engine::LocalClock::kTicksPerSecond;
  const int64_t window = query == "period=day" ? kDay : query == "period=week" ? 7 * kDay : 0;
  const int64_t now = engine::LocalClock::NowTicks();
  std::vector<json> entries;
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(config_.sharedDir / "scores", ec)) {
    auto j = ReadJson(file.path());
    if (!j || !(*j)["score"].is_number_integer() || !(*j)["ticks"].is_number_integer()) continue;
    if (window > 0 && now - (*j)["ticks"].get<int64_t>() > window) continue;
    entries.push_back(*j);
  }
  std::sort(entries.begin(), entries.end(), [](const json& a, const json& b) {
    return a["score"] != b["score"] ? a["score"] > b["score"] : a.value("id", "") < b.value("id", "");
  });
  json data = json::array();
  for (const json& e : entries) {
    if (data.size() >= 100) break;
    data.push_back({{"user", {{"id", e.value("id", "")}, {"name", e.value("name", "")}}}, {"score", e["score"]}});
  }
  return {.result = {{"data", data}}};
}

void LocalSocialNetwork::FetchAppLink(SocialCallback done) { Answer(std::move(done), {.result = {{"url", config_.link}}}); }

std::string LocalSocialNetwork::NextRequestId() const {
  // Unique across the processes sharing the folder: this user's id, then a number no file of it holds yet.
  for (int n = localRequests_ + 1;; ++n) {
    std::string id = config_.user.id + "r" + std::to_string(n);
    std::error_code ec;
    // An error from exists() reads as no such file, so the loop ends instead of running on.
    if (!fs::exists(config_.sharedDir / "requests" / (id + ".json"), ec)) return id;
  }
}

void LocalSocialNetwork::AppRequest(const AppRequestDef& request, SocialCallback done) {
  if (!loggedIn_) return Answer(std::move(done), Error("no user is logged in"));
  if (config_.invite == Outcome::Cancel) return Answer(std::move(done), {.cancelled = true});
  if (config_.invite == Outcome::Fail) return Answer(std::move(done), Error("app request failed"));
  // The friend picker: the first friends, as many as the request allows.
  json to = json::array();
  std::string toText;
  for (const SocialFriend& f : config_.friends) {
    // A limit of 0 or less means no limit; with 2, the first two of five friends are taken.
    if (request.maxRecipients > 0 && static_cast<int>(to.size()) >= request.maxRecipients) break;
    to.push_back(f.id);
    toText += (toText.empty() ? "" : ",") + f.id;
  }
  // With no friend to pick there is nothing to store, and the caller gets the same answer as for a
  // cancelled dialog.
  if (to.empty()) return Answer(std::move(done), {.cancelled = true});
  const std::string id = NextRequestId();
  const json stored = {{"id", id},           {"from", {{"id", config_.user.id}, {"name", config_.user.firstName}}},
                       {"to", to},           {"message", request.message},
                       {"data", request.data}, {"title", request.title}};
  if (!WriteJson(config_.sharedDir / "requests" / (id + ".json"), stored))
    return Answer(std::move(done), Error("cannot store the request"));
  ++localRequests_;
  ++requestsSent_;
  Answer(std::move(done), {.result = {{"request", id}, {"to", toText}}});
}

void LocalSocialNetwork::ShareLink(const ShareLinkDef&, SocialCallback done) {
  if (!loggedIn_) return Answer(std::move(done), Error("no user is logged in"));
  if (config_.share == Outcome::Fail) return Answer(std::move(done), Error("share failed"));
  // A cancelled share is an ordinary answer with posted false; it sets neither error nor
  // cancelled, unlike a cancelled invite.
  const bool posted = config_.share == Outcome::Succeed;
  if (posted) ++linksShared_;
  Answer(std::move(done), {.result = {{"posted", posted}}});
}

void LocalSocialNetwork::DownloadPicture(const std::string& url,
                                         std::function<void(std::optional<std::string>)> done) {
  std::optional<std::string> bytes;
  const std::string scheme = "file://";
  // A URL of another scheme or a file that cannot be opened gives nullopt, whereas an empty file
  // gives an empty string.
  if (url.rfind(scheme, 0) == 0) {
    std::ifstream in(url.substr(scheme.size()), std::ios::binary);
    if (in) {
      // Sized to the limit up front; read() stops at the end of the file or at the limit, and
      // gcount() gives the length to keep, so a longer picture arrives cut.
      std::string data(kMaxDownloadBytes, '\0');
      in.read(data.data(), static_cast<std::streamsize>(data.size()));
      data.resize(static_cast<size_t>(in.gcount()));
      bytes = std::move(data);
    }
  }
  queue_.Add(config_.delay, [done = std::move(done), bytes = std::move(bytes)] { done(bytes); });
}

}  // namespace services
