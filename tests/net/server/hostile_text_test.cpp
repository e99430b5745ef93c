// A live server against clients that send names and strings no game would: line breaks that once let two rooms
// share a key (and crashed the server), control characters and invalid UTF-8 in every kind of name and string.
#include <gtest/gtest.h>

#include "../room_test_support.h"

namespace net::testing {
namespace {

TEST(HostileText, NamesWithLineBreaksNeverShareARoomAndNothingCrashes) {
  QuietLog quiet;
  auto server = StartServer();
  ASSERT_TRUE(server);
  // Once the key was version + "\n" + name: ("a", "b\nc") and ("a\nb", "c") met, and a join after a leave threw.
  RawPeer x, y, z;
  ASSERT_TRUE(x.Greet(server->Port(), "a"));
  x.Send(CreateRoom{"b\nc", {}});
  ASSERT_TRUE(x.PumpUntil([&] { return x.Count<JoinFailed>() == 1; }));
  EXPECT_EQ(x.Last<JoinFailed>().error, JoinError::BadRequest);
  EXPECT_FALSE(y.Greet(server->Port(), "a\nb"));
  EXPECT_EQ(y.Last<Refused>().refusal, Refusal::Malformed);
  y.Send(CreateRoom{"c", {}});
  y.Send(LeaveRoom{});
  ASSERT_TRUE(z.Greet(server->Port(), "a"));
  z.Send(JoinRoom{"b\nc"});
  ASSERT_TRUE(z.PumpUntil([&] { return z.Count<JoinFailed>() == 1; }));
  EXPECT_EQ(z.Last<JoinFailed>().error, JoinError::BadRequest);
  EXPECT_EQ(y.Count<Joined>(), 0u);

  // Names that differ only where a separator might be still make two rooms.
  RawPeer v;
  ASSERT_TRUE(v.Greet(server->Port(), "a:1"));
  v.Send(CreateRoom{"b", {}});
  x.Send(CreateRoom{"1b", {}});  // key of ("a", "1b") next to ("a:1", "b")
  ASSERT_TRUE(v.PumpUntil([&] { return v.Count<Joined>() == 1; }));
  ASSERT_TRUE(x.PumpUntil([&] { return x.Count<Joined>() == 1; }));
  z.Send(JoinRoom{"1b"});
  ASSERT_TRUE(z.PumpUntil([&] { return z.Count<Joined>() == 1; }));
  EXPECT_EQ(z.Last<Joined>().players.size(), 2u);  // x's room, not v's
}

TEST(HostileText, ControlCharactersAndInvalidUtf8AreRefusedWhereverTheyAppear) {
  QuietLog quiet;
  auto server = StartServer();
  ASSERT_TRUE(server);
  for (const char* nickname : {"As\x1bha", "\xff\xfe", "line\nbreak"}) {
    RawPeer hostile;
    EXPECT_FALSE(hostile.Greet(server->Port(), "carrom_v1", nickname)) << nickname;
  }
  RawPeer sender, receiver;
  ASSERT_TRUE(sender.Greet(server->Port()));
  ASSERT_TRUE(receiver.Greet(server->Port()));
  sender.Send(CreateRoom{"4821", {}});
  ASSERT_TRUE(sender.PumpUntil([&] { return sender.Count<Joined>() == 1; }));
  receiver.Send(JoinRoom{"4821"});
  ASSERT_TRUE(receiver.PumpUntil([&] { return receiver.Count<Joined>() == 1; }));

  struct Case {
    Message message;
    bool relayed;
  };
  const std::string bell = "\x07", broken = "\xe2\x28\xa1";
  const Case cases[] = {
      {Rpc{1, 1, "ShowMessage", Target::Others, 0, {"Good shot!\nWell played", int32_t{1}}}, true},  // chat
      {Rpc{1, 1, "ShowMessage", Target::Others, 0, {"ring" + bell, int32_t{1}}}, false},
      {Rpc{1, 1, "ShowMessage", Target::Others, 0, {ValueList{broken}, int32_t{1}}}, false},
      {Rpc{1, 1, "Show" + bell, Target::Others, 0, {}}, false},
      {Rpc{1, 1, broken, Target::Others, 0, {}}, false},
      {Event{1, 7, Target::Others, true, {"tab\there"}}, false},
      {Instantiate{1, {1001, 1, "Red\n", {}, {}}}, false},
      {SetPlayer{"Asha\x01", {}}, false},
      {SetPlayer{"Asha", {{"pic\x02", "Empty:1"}}}, false},
      {SetPlayer{"Asha", {{"pic", broken}}}, false},
      {SetRoomProperties{{{"Turn" + bell, int32_t{1}}}}, false},
      {SetRoomProperties{{{"Turn", int32_t{1}}}}, true},
  };
  for (const Case& k : cases) {
    size_t before = receiver.received.size();
    sender.Send(k.message);
    sender.Send(Rpc{1, 1, "Marker", Target::Others, 0, {}});  // behind it on the reliable channel
    ASSERT_TRUE(receiver.PumpUntil([&] { return receiver.Last<Rpc>().method == "Marker"; }));
    receiver.received.pop_back();
    EXPECT_EQ(receiver.received.size() - before, k.relayed ? 1u : 0u) << k.message.index();
  }
  // The sender hears why (a few refusals a second at most).
  ASSERT_TRUE(sender.PumpUntil([&] { return sender.Count<Refused>() > 0; }));
  EXPECT_EQ(sender.Last<Refused>().refusal, Refusal::Malformed);
}

}  // namespace
}  // namespace net::testing
