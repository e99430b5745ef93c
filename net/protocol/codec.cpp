/*
 * Turns a Message into bytes and back through two mirrored overload sets, Put and Get, which must
 * agree on the order and width of what they handle. Message structs need no code of their own: the
 * tuple from Tie() is walked field by field, recursing into nested structs, lists and values.
 * Decoding errors are recorded in the ByteReader instead of being returned, so Get calls may carry
 * on with zeros until Decode tests the reader.
 */
#include "net/protocol/codec.h"

#include <array>
#include <type_traits>
#include <utility>

#include "net/protocol/byte_reader.h"
#include "net/protocol/byte_writer.h"
#include "net/protocol/limits.h"

namespace net {
namespace {

template <class T>
concept Tied = requires(T t) { t.Tie(); };

// --- encoding
void Put(ByteWriter& w, uint8_t v) { w.U8(v); }
void Put(ByteWriter& w, bool v) { w.U8(v ? 1 : 0); }
void Put(ByteWriter& w, uint16_t v) { w.U16(v); }
void Put(ByteWriter& w, uint32_t v) { w.U32(v); }
void Put(ByteWriter& w, uint64_t v) { w.U64(v); }
void Put(ByteWriter& w, int32_t v) { w.I32(v); }
void Put(ByteWriter& w, const std::string& v) { w.Str(v); }
void Put(ByteWriter& w, Vec2f v) { w.F32(v.x), w.F32(v.y); }
void Put(ByteWriter& w, Vec3f v) { w.F32(v.x), w.F32(v.y), w.F32(v.z); }
void Put(ByteWriter& w, Quat v) { w.F32(v.x), w.F32(v.y), w.F32(v.z), w.F32(v.w); }
template <class E>
  requires std::is_enum_v<E>
void Put(ByteWriter& w, E v) {
  w.U8(static_cast<uint8_t>(v));
}
// Declared ahead of the list and property overloads, whose items may be values or structs that are
// defined further down.
void Put(ByteWriter& w, const Value& v);
template <Tied T>
void Put(ByteWriter& w, const T& s);
template <class T>
void Put(ByteWriter& w, const std::vector<T>& list) {
  w.U16(static_cast<uint16_t>(list.size()));
  for (const T& item : list) Put(w, item);
}
void Put(ByteWriter& w, const Properties& props) {
  w.U16(static_cast<uint16_t>(props.size()));
  for (const auto& [key, value] : props) Put(w, key), Put(w, value);
}
template <Tied T>
void Put(ByteWriter& w, const T& s) {
  // The comma fold runs left to right, so the order in NET_FIELDS is the wire order; a struct
  // without fields writes nothing.
  std::apply([&w](const auto&... field) { (Put(w, field), ...); }, s.Tie());
}
void Put(ByteWriter& w, const Value& v) {
  // The type byte goes first because the reader must know which alternative to build.
  w.U8(static_cast<uint8_t>(v.Type()));
  std::visit([&w](const auto& alt) { Put(w, alt); }, v.v);
}

// --- decoding
void Get(ByteReader& r, uint8_t& v) { v = r.U8(); }
void Get(ByteReader& r, bool& v) {
  uint8_t b = r.U8();
  // Only 0 and 1 are accepted, so a bool has a single valid encoding.
  if (b > 1) r.Fail();
  v = b == 1;
}
void Get(ByteReader& r, uint16_t& v) { v = r.U16(); }
void Get(ByteReader& r, uint32_t& v) { v = r.U32(); }
void Get(ByteReader& r, uint64_t& v) { v = r.U64(); }
void Get(ByteReader& r, int32_t& v) { v = r.I32(); }
void Get(ByteReader& r, std::string& v) { v = r.Str(kMaxStringBytes); }
// Braced initialisers are evaluated left to right, which guarantees that x is read before y;
// function arguments would give no such guarantee.
void Get(ByteReader& r, Vec2f& v) { v = {r.F32(), r.F32()}; }
void Get(ByteReader& r, Vec3f& v) { v = {r.F32(), r.F32(), r.F32()}; }
void Get(ByteReader& r, Quat& v) { v = {r.F32(), r.F32(), r.F32(), r.F32()}; }
template <class E>
  requires std::is_enum_v<E>
void Get(ByteReader& r, E& v) {
  uint8_t raw = r.U8();
  // An enum decoded here needs Last equal to its highest enumerator, otherwise newly added values
  // are refused.
  if (raw > static_cast<uint8_t>(E::Last)) r.Fail();
  v = static_cast<E>(raw);
}
void GetValue(ByteReader& r, Value& v, int depth);
void Get(ByteReader& r, Value& v) { GetValue(r, v, 0); }
template <Tied T>
void Get(ByteReader& r, T& s);
// The count is checked against the limit and against the bytes left (each item takes at least one), so a forged
// count never makes the decoder allocate more than the message could hold.
bool GetCount(ByteReader& r, size_t& count, size_t limit) {
  count = r.U16();
  if (count > limit || count > r.Remaining()) r.Fail();
  return r.ok();
}
template <class T>
void Get(ByteReader& r, std::vector<T>& list) {
  size_t n = 0;
  if (!GetCount(r, n, kMaxListItems)) return;
  list.resize(n);
  for (T& item : list) Get(r, item);
}
void Get(ByteReader& r, Properties& props) {
  size_t n = 0;
  if (!GetCount(r, n, kMaxProperties)) return;
  for (size_t i = 0; i < n && r.ok(); ++i) {
    std::string key = r.Str(kMaxNameBytes);
    Value value;
    Get(r, value);
    if (!props.emplace(std::move(key), std::move(value)).second) r.Fail();  // a key twice is not a set
  }
}
template <Tied T>
void Get(ByteReader& r, T& s) {
  std::apply([&r](auto&... field) { (Get(r, field), ...); }, s.Tie());
}

template <size_t I>
void GetAlternative(ByteReader& r, Value& v) {
  std::variant_alternative_t<I, decltype(Value::v)> alt{};
  Get(r, alt);
  v.v = std::move(alt);
}

void GetValue(ByteReader& r, Value& v, int depth) {
  ValueType type{};
  Get(r, type);
  if (!r.ok()) return;
  if (type == ValueType::Array) {
    size_t n = 0;
    // Depth starts at 0, so with a limit of 4 arrays nest four deep and a fifth level fails. This
    // bounds the recursion a message can cause.
    if (depth >= kMaxValueDepth || !GetCount(r, n, kMaxListItems)) return r.Fail();
    ValueList items(n);
    for (Value& item : items) GetValue(r, item, depth + 1);
    v.v = std::move(items);
    return;
  }
  // Arrays are the last type and recurse above with their depth bound; the plain types are read here.
  [&]<size_t... I>(std::index_sequence<I...>) {
    ((static_cast<size_t>(type) == I ? GetAlternative<I>(r, v) : void()), ...);
  }(std::make_index_sequence<static_cast<size_t>(ValueType::Array)>{});
}

template <size_t I>
Message DecodeKind(ByteReader& r) {
  std::variant_alternative_t<I, Message> m{};
  Get(r, m);
  return m;
}

using KindDecoder = Message (*)(ByteReader&);
// The table is built from the variant itself, one decoder per alternative, so a new message type
// gets its entry without an edit here.
constexpr auto kDecoders = []<size_t... I>(std::index_sequence<I...>) {
  return std::array<KindDecoder, sizeof...(I)>{&DecodeKind<I>...};
}(std::make_index_sequence<std::variant_size_v<Message>>{});

}  // namespace

std::vector<uint8_t> Encode(const Message& message) {
  ByteWriter w;
  w.U8(kProtocolVersion);
  w.U8(static_cast<uint8_t>(message.index()));
  std::visit([&w](const auto& m) { Put(w, m); }, message);
  return w.Take();
}

std::optional<Message> Decode(const uint8_t* data, size_t size) {
  ByteReader r(data, size);
  uint8_t version = r.U8();
  uint8_t kind = r.U8();
  // The kind must be checked before it indexes the table.
  if (!r.ok() || version != kProtocolVersion || kind >= kDecoders.size()) return std::nullopt;
  Message m = kDecoders[kind](r);
  // Leftover bytes also refuse the message: a ClockPing is 2 header bytes plus a 4-byte
  // clientTime, so 6 bytes decode and 7 do not.
  if (!r.ok() || r.Remaining() != 0) return std::nullopt;
  return m;
}

}  // namespace net
