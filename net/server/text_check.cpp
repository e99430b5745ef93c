#include "net/server/text_check.h"

#include <cstdint>

#include "net/protocol/limits.h"

namespace net {

namespace {
// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp < 0xa0); }

// Walks the UTF-8 code points of `text`; false at the first malformed sequence (overlong, surrogate, past
// U+10FFFF, cut short) or the first code point `allowed` refuses.
template <class Allowed>
bool Utf8All(std::string_view text, Allowed allowed) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : 4;
    if (extra == 4 || text.size() - i <= extra) return false;
    uint32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
    for (size_t k = 1; k <= extra; ++k) {
      if ((byte(i + k) & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || !allowed(cp)) return false;
    i += extra + 1;
  }
  return true;
}

bool IsCleanValue(const Value& value) {
  if (const std::string* s = value.Get<std::string>()) return IsCleanText(*s);
  if (const ValueList* list = value.Get<ValueList>()) return AreCleanValues(*list);
  return true;
}
}  // namespace

bool IsCleanName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameBytes && Utf8All(name, [](uint32_t cp) { return !IsControl(cp); });
}

bool IsCleanText(std::string_view text) {
  return Utf8All(text, [](uint32_t cp) { return cp == '\n' || cp == '\r' || !IsControl(cp); });
}

bool AreCleanValues(const ValueList& values) {
  for (const Value& v : values)
    if (!IsCleanValue(v)) return false;
  return true;
}

bool AreCleanProperties(const Properties& properties) {
  for (const auto& [key, value] : properties)
    if (!IsCleanName(key) || !IsCleanValue(value)) return false;
  return true;
}

}  // namespace net
