#include "net/protocol/codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "net/protocol/byte_writer.h"
#include "net/protocol/limits.h"

namespace net {
namespace {

// One message of every kind, with values of every type, so a field left out of a field list shows up.
std::vector<Message> Samples() {
  ValueList args{int32_t{-7}, true, "Red", Vec2f{1.5f, -2}, Vec3f{0, -1.741f, 0}, Quat{0, 0, 1, 0},
                 ValueList{Vec3f{1, 2, 3}, ValueList{int32_t{9}}}};
  Properties props{{"pic", "Empty:3"}, {"striker", int32_t{2}}};
  RoomOptions options{2, false, true, 120000, 30000};
  ViewInfo view{3001, 3, "Ball", {0, 1.741f, 0}, {0, 0, 1, 0}};
  return {Hello{"carrom_v1", "Asha", true},
          JoinRandom{2},
          CreateRoom{"4821", options},
          JoinOrCreate{"4821", options},
          JoinRandomOrCreate{options},
          JoinRoom{"4821"},
          Rejoin{"4821", 2, 0x0123456789abcdefULL},
          LeaveRoom{},
          SetRoomFlags{false, false},
          SetPlayer{"Asha", props},
          SetRoomProperties{props},
          ClockPing{123456},
          Rpc{2, 5, "MoveStriker", Target::All, 0, args},
          Event{2, 101, Target::Others, false, {ValueList{Vec3f{0.3f, -1.741f, 0}}}},
          Instantiate{3, view},
          Destroy{3, 3001},
          Transfer{1, 1004, 2},
          Stream{1, {{1004, {int32_t{1}, false}}, {1005, {}}}},
          Welcome{99},
          Redirect{40001, "10.0.0.2"},
          JoinFailed{JoinError::RoomFull},
          Joined{"4821", options, true, 1, 42, 1, {{1, "Asha", props, true}, {2, "Ravi", {}, false}}, props},
          PlayerEntered{{2, "Ravi", props, true}},
          PlayerLeft{2, true},
          MasterSwitched{2},
          PlayerUpdated{2, "Ravi", props},
          RoomUpdated{false, false, props},
          ClockPong{1, 2},
          Refused{Refusal::NotOwner, "1004"}};
}

// Compares the encoded bytes, so the message types need no equality operator of their own.
bool SameMessage(const Message& a, const Message& b) {
  return a.index() == b.index() && Encode(a) == Encode(b);
}

TEST(Codec, EveryKindRoundTrips) {
  std::vector<Message> samples = Samples();
  // A kind added to Message without a sample here fails at once instead of going untested.
  ASSERT_EQ(samples.size(), std::variant_size_v<Message>);
  for (const Message& m : samples) {
    std::vector<uint8_t> bytes = Encode(m);
    std::optional<Message> back = Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back) << "kind " << m.index();
    EXPECT_TRUE(SameMessage(m, *back)) << "kind " << m.index();
    if (auto* rpc = std::get_if<Rpc>(&m)) {
      EXPECT_EQ(std::get<Rpc>(*back).args, rpc->args);  // values compared as values, not only as bytes
    }
  }
}

TEST(Codec, EveryTruncationAndEveryTrailingByteIsRejected) {
  for (const Message& m : Samples()) {
    std::vector<uint8_t> bytes = Encode(m);
    // Starts at length 0, so empty input is covered, and stops one byte short of the whole
    // message.
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(Decode(bytes.data(), n)) << m.index() << " at " << n;
    bytes.push_back(0);
    EXPECT_FALSE(Decode(bytes.data(), bytes.size())) << m.index();
  }
}

// A valid Rpc with one byte-level fault each; the offsets follow the field order of Rpc.
struct Fault {
  // `name` is printed when a case fails; `write` produces the argument part that follows the valid
  // fields of the Rpc.
  const char* name;
  std::function<void(ByteWriter&)> write;
};

// The defaults give a well-formed message, so a caller changes only the part it wants to break. 11
// is the index of Rpc within Message, which is also its kind byte.
std::vector<uint8_t> RpcBytes(const std::function<void(ByteWriter&)>& args, uint8_t version = kProtocolVersion,
                              uint8_t kind = 11, uint8_t target = 0) {
  ByteWriter w;
  w.U8(version);
  w.U8(kind);
  w.I32(1);               // sender
  w.I32(5);               // view
  w.Str("SyncPuck");      // method
  w.U8(target);           // target
  w.I32(0);               // target actor
  args(w);
  return w.Take();
}

TEST(Codec, MalformedFieldsAreRejectedWhole) {
  // Writes an argument list with one entry: the count 1, the type tag, then the payload. For the
  // bool case that is 1, tag 1 and the value 2.
  auto oneArg = [](uint8_t tag, auto payload) {
    return [=](ByteWriter& w) {
      w.U16(1);
      w.U8(tag);
      payload(w);
    };
  };
  // Wraps one integer in `depth` arrays of a single element. With depth 2 it writes the count 1,
  // then an array tag and 1 twice, then tag 0 and the integer.
  auto nested = [](int depth) {
    return [=](ByteWriter& w) {
      w.U16(1);
      for (int i = 0; i < depth; ++i) w.U8(static_cast<uint8_t>(ValueType::Array)), w.U16(1);
      w.U8(0), w.I32(1);
    };
  };
  const Fault faults[] = {
      {"bool other than 0 or 1", oneArg(1, [](ByteWriter& w) { w.U8(2); })},
      {"unknown value type", oneArg(7, [](ByteWriter& w) { w.U8(0); })},
      {"NaN in a vector", oneArg(3, [](ByteWriter& w) { w.F32(NAN), w.F32(0), w.F32(0); })},
      {"infinity in a quaternion",
       oneArg(5, [](ByteWriter& w) { w.F32(0), w.F32(std::numeric_limits<float>::infinity()), w.F32(0), w.F32(1); })},
      {"string longer than its bytes", oneArg(2, [](ByteWriter& w) { w.U16(50), w.U8('x'); })},
      {"string over the limit", oneArg(2, [](ByteWriter& w) { w.Str(std::string(kMaxStringBytes + 1, 'x')); })},
      {"more arguments than the limit", [](ByteWriter& w) {
         // All the announced entries are really written, so the count over the limit is the only
         // fault. The next case is the reverse: its bytes run out after one entry.
         w.U16(kMaxListItems + 1);
         for (size_t i = 0; i <= kMaxListItems; ++i) w.U8(1), w.U8(0);
       }},
      {"count larger than the bytes left", [](ByteWriter& w) { w.U16(1000), w.U8(1), w.U8(0); }},
      {"arrays nested too deep", nested(kMaxValueDepth + 1)},
  };
  // The deepest nesting allowed must still decode, so the rejection of one level more marks the
  // exact limit.
  EXPECT_TRUE(Decode(RpcBytes(nested(kMaxValueDepth)).data(), RpcBytes(nested(kMaxValueDepth)).size()));
  for (const Fault& f : faults) {
    std::vector<uint8_t> bytes = RpcBytes(f.write);
    EXPECT_FALSE(Decode(bytes.data(), bytes.size())) << f.name;
  }
  auto none = [](ByteWriter& w) { w.U16(0); };
  // The unbroken frame decodes, which shows that the three rejections below come from the one byte
  // changed in each.
  std::vector<uint8_t> ok = RpcBytes(none);
  EXPECT_TRUE(Decode(ok.data(), ok.size()));
  std::vector<uint8_t> badVersion = RpcBytes(none, kProtocolVersion + 1);
  // Indices start at 0, so the number of kinds is itself the first invalid one.
  std::vector<uint8_t> badKind = RpcBytes(none, kProtocolVersion, std::variant_size_v<Message>);
  std::vector<uint8_t> badTarget = RpcBytes(none, kProtocolVersion, 11, static_cast<uint8_t>(Target::Last) + 1);
  EXPECT_FALSE(Decode(badVersion.data(), badVersion.size()));
  EXPECT_FALSE(Decode(badKind.data(), badKind.size()));
  EXPECT_FALSE(Decode(badTarget.data(), badTarget.size()));
}

TEST(Codec, PropertiesWithARepeatedKeyAreRejected) {
  ByteWriter w;
  w.U8(kProtocolVersion);
  w.U8(9);  // SetRoomProperties
  w.U16(2);
  // The same key comes with the values 0 and 1. Neither wins: the whole message is refused.
  for (int i = 0; i < 2; ++i) w.Str("Turn"), w.U8(0), w.I32(i);
  EXPECT_FALSE(Decode(w.Bytes().data(), w.Bytes().size()));
}

}  // namespace
}  // namespace net
