/*
 * Plays several users of a local social network on one machine, each with a provider and a clock
 * of its own, meeting in one temporary folder. A request takes a callback, and its answer arrives
 * once Poll has been given a late enough time; Device wraps that wait, so most tests read as
 * question and answer. An invitation sent through one provider is read and deleted through the
 * others. Further tests cover configured cancellations and failures, pictures, paths that point
 * out of the folder, and the settings file.
 */
#include "services/local_social_network.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/store/temp_folder.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using Outcome = LocalSocialConfig::Outcome;

// One provider on its own clock: Answer() runs a request and steps the clock until its answer came.
struct Device {
  explicit Device(LocalSocialConfig config) : social(std::move(config)) {}

  // Polls up to 100 times in steps of 0.1 s, so a configured delay must stay below 10 s; past that
  // the result is empty. The callback writes to a local variable, which is why the answer has to
  // come before this returns.
  template <class Request>
  std::optional<SocialAnswer> Answer(Request request) {
    std::optional<SocialAnswer> got;
    request(social, [&got](const SocialAnswer& a) { got = a; });
    for (int i = 0; i < 100 && !got; ++i) social.Poll(now += 0.1);
    return got;
  }
  std::optional<SocialAnswer> Get(const std::string& path) {
    return Answer([&](SocialNetwork& s, SocialCallback done) { s.Graph(GraphMethod::Get, path, done); });
  }
  std::optional<SocialAnswer> Delete(const std::string& path) {
    return Answer([&](SocialNetwork& s, SocialCallback done) { s.Graph(GraphMethod::Delete, path, done); });
  }
  std::optional<SocialAnswer> LogIn() {
    return Answer([](SocialNetwork& s, SocialCallback done) { s.LogInWithReadPermissions(done); });
  }
  // A max of 0 means no limit: with three friends configured, all three are invited.
  std::optional<SocialAnswer> Invite(const std::string& data, int max) {
    return Answer([&](SocialNetwork& s, SocialCallback done) {
      s.AppRequest({.message = "Come and play", .data = data, .title = "Invite", .maxRecipients = max}, done);
    });
  }

  LocalSocialNetwork social;
  double now = 0;
};

class LocalSocialNetworkTest : public ::testing::Test {
 protected:
  // The user starts signed in, sharing the test's folder. Tests that need another state change the
  // returned settings before building a provider from them, since the provider takes them at
  // construction.
  LocalSocialConfig User(const std::string& id, const std::string& name, std::vector<SocialFriend> friends = {}) {
    LocalSocialConfig c;
    c.user = {id, name, ""};
    c.friends = std::move(friends);
    c.sharedDir = dir;
    c.loggedIn = true;
    return c;
  }
  // Must stay declared before dir, which is initialised from its path.
  engine::TempFolder folder;
  fs::path dir = folder.path();
};

TEST_F(LocalSocialNetworkTest, ALoginAnswersAfterItsDelayWithTheConfiguredOutcome) {
  struct Case {
    Outcome outcome;
    bool loggedIn, cancelled, error;
  };
  for (const Case& c : {Case{Outcome::Succeed, true, false, false}, Case{Outcome::Cancel, false, true, false},
                        Case{Outcome::Fail, false, false, true}}) {
    LocalSocialConfig config = User("7", "Asha");
    config.loggedIn = false;
    config.login = c.outcome;
    config.delay = 2;
    LocalSocialNetwork social(config);
    std::optional<SocialAnswer> got;
    social.LogInWithReadPermissions([&got](const SocialAnswer& a) { got = a; });
    // Polled directly rather than through Device, to look just before and exactly at the 2 s
    // delay. The login was requested before the first Poll, so the delay counts from zero.
    social.Poll(1.9);
    EXPECT_FALSE(got) << "the answer waits for its delay";
    EXPECT_FALSE(social.IsLoggedIn());
    social.Poll(2.0);
    ASSERT_TRUE(got);
    // The two ways of not signing in stay distinct: a cancelled login sets the flag and carries no
    // error, a failed one carries an error and leaves the flag unset.
    EXPECT_EQ(social.IsLoggedIn(), c.loggedIn);
    EXPECT_EQ(got->cancelled, c.cancelled);
    EXPECT_EQ(!got->error.empty(), c.error);
    if (c.loggedIn) {
      EXPECT_EQ(SocialText(got->result, "user_id"), "7");
    }
  }
}

TEST_F(LocalSocialNetworkTest, TheGraphAnswersTheFirstNameAndThePictureOfTheSignedInUserAndFailsSignedOut) {
  LocalSocialConfig config = User("7", "Asha");
  config.user.picture = (dir / "asha.png").string();
  std::ofstream(config.user.picture) << "picture bytes";
  Device d(config);
  EXPECT_EQ(SocialText(d.Get("me?fields=first_name")->result, "first_name"), "Asha");
  auto picture = d.Get("me/picture?type=square&width=100&height=100&redirect=false");
  const std::string url = SocialText(picture->result["data"], "url");
  EXPECT_EQ(url, "file://" + config.user.picture);
  std::optional<std::string> bytes;
  // Answer() does not fit here, as this callback receives optional bytes instead of a
  // SocialAnswer; the clock is moved on by hand.
  d.social.DownloadPicture(url, [&bytes](std::optional<std::string> b) { bytes = std::move(b); });
  d.social.Poll(d.now += 1);
  EXPECT_EQ(bytes, "picture bytes");

  d.social.LogOut();
  EXPECT_FALSE(d.Get("me?fields=first_name")->ok());
}

TEST_F(LocalSocialNetworkTest, AnInvitationReachesEachFriendOnceThroughTheSharedFolder) {
  Device a(User("1001", "Asha", {{"1002", "Ravi", ""}, {"1003", "Mira", ""}, {"1004", "Noor", ""}}));
  Device b(User("1002", "Ravi"));
  Device c(User("1003", "Mira"));
  auto sent = a.Invite("4711", 2);
  ASSERT_TRUE(sent && sent->ok());
  EXPECT_EQ(SocialText(sent->result, "to"), "1002,1003");  // the picker stops at the request's limit
  const std::string request = SocialText(sent->result, "request");

  // Each recipient has a copy named by the request's id, an underscore and the user's id. Only the
  // user named in the suffix can read it.
  auto got = b.Get("/" + request + "_1002");
  ASSERT_TRUE(got->ok()) << got->error;
  EXPECT_EQ(SocialText(got->result, "data"), "4711");
  EXPECT_EQ(SocialText(got->result, "id"), request + "_1002");
  EXPECT_FALSE(b.Get("/" + request + "_1003")->ok()) << "another recipient's copy is not this user's";
  // Deleting takes away this user's copy alone: 1003 can still read the same request afterwards.
  EXPECT_TRUE(b.Delete("/" + request + "_1002")->ok());
  EXPECT_FALSE(b.Get("/" + request + "_1002")->ok()) << "a consumed request is gone";
  EXPECT_EQ(SocialText(c.Get("/" + request + "_1003")->result, "data"), "4711");
  EXPECT_TRUE(c.Delete("/" + request + "_1003")->ok());
  EXPECT_FALSE(fs::exists(dir / "requests" / (request + ".json"))) << "the last recipient takes the file away";

  auto second = a.Invite("invite", 0);
  EXPECT_NE(SocialText(second->result, "request"), request);
  EXPECT_EQ(SocialText(second->result, "to"), "1002,1003,1004");
}

TEST_F(LocalSocialNetworkTest, AnotherUsersPictureIsFoundOnceThatUserHasSignedInOnTheMachine) {
  LocalSocialConfig ravi = User("1002", "Ravi");
  // Ravi starts signed out, so the first lookup has nothing to find. His login through a second
  // provider on the same folder is what makes his picture known to Asha's.
  ravi.loggedIn = false;
  ravi.user.picture = (dir / "ravi.png").string();
  Device a(User("1001", "Asha"));
  EXPECT_FALSE(a.Get("/1002/picture?type=square")->ok());
  Device b(ravi);
  ASSERT_TRUE(b.LogIn()->ok());
  EXPECT_EQ(SocialText(a.Get("/1002/picture?type=square")->result["data"], "url"), "file://" + ravi.user.picture);
}

TEST_F(LocalSocialNetworkTest, CancelledOrFailedInvitationsAndSharesSendNothing) {
  for (Outcome outcome : {Outcome::Cancel, Outcome::Fail}) {
    LocalSocialConfig config = User("1001", "Asha", {{"1002", "Ravi", ""}});
    config.invite = outcome;
    config.share = outcome;
    Device a(config);
    EXPECT_FALSE(a.Invite("1234", 2)->ok());
    auto shared = a.Answer([](SocialNetwork& s, SocialCallback done) { s.ShareLink({.link = "x"}, done); });
    // A share that was given up may still answer without an error, so it counts as done only if
    // "posted" is true as well; a missing "posted" reads as false.
    EXPECT_FALSE(shared->ok() && shared->result.value("posted", false));
    EXPECT_EQ(a.social.requestsSent(), 0);
    EXPECT_EQ(a.social.linksShared(), 0);
    EXPECT_FALSE(fs::exists(dir / "requests"));
  }
}

TEST_F(LocalSocialNetworkTest, PathsThatCouldLeaveTheSharedFolderAreRefused) {
  Device b(User("1002", "Ravi"));
  // The folder must exist, or a path through "requests/.." could fail merely for want of it. The
  // bait names 1002 as its recipient, so it is the path, not the user, that has to be refused.
  fs::create_directories(dir / "requests");
  std::ofstream(dir / "secret.json") << R"({"to": ["1002"], "data": "x"})";
  EXPECT_FALSE(b.Get("/../secret_1002")->ok());
  EXPECT_FALSE(b.Delete("/../secret_1002")->ok());
  EXPECT_TRUE(fs::exists(dir / "secret.json"));
}

TEST_F(LocalSocialNetworkTest, TheConfigurationFileIsReadAndWrongValuesAreNamed) {
  const fs::path file = dir / "social.json";
  std::ofstream(file) << R"({"id": "42", "first_name": "Asha", "friends": [{"id": "43", "first_name": "Ravi"}],
                            "login": "cancel", "delay": 1.5, "logged_in": true, "shared_dir": "/tmp/x"})";
  std::string error;
  auto config = ReadSocialConfig(file, error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->user.id, "42");
  EXPECT_EQ(config->friends.at(0).firstName, "Ravi");
  EXPECT_EQ(config->login, Outcome::Cancel);
  EXPECT_EQ(config->delay, 1.5);
  EXPECT_TRUE(config->loggedIn);
  for (const char* wrong : {R"({"login": "maybe"})", R"({"delay": -1})", R"({"id": "../x"})", R"([1])", "{"}) {
    std::ofstream(file) << wrong;
    // Cleared so that the message checked below comes from this read and not from the one before.
    error.clear();
    EXPECT_FALSE(ReadSocialConfig(file, error)) << wrong;
    EXPECT_FALSE(error.empty());
  }
  // A file that is not there fails like a wrong one, instead of giving default settings.
  EXPECT_FALSE(ReadSocialConfig(dir / "missing.json", error));
}

}  // namespace
}  // namespace services
