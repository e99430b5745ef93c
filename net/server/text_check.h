#pragma once
// What the server accepts as text from a client. Names (game versions, room names, nicknames, method and template
// names, property keys) are valid UTF-8 with no control character. Text values (every string a call, an event, a
// stream or a property carries, chat among them) are valid UTF-8 whose only control characters are line breaks.
// Everything else is refused before it reaches a room, so no client ever receives bytes it cannot show.
#include <string_view>

#include "net/protocol/value.h"

namespace net {

// Non-empty, at most kMaxNameBytes, valid UTF-8, no control character.
bool IsCleanName(std::string_view name);
// Valid UTF-8 with no control character but "\n" and "\r".
bool IsCleanText(std::string_view text);
// Every string among the values, arrays included, is clean text.
bool AreCleanValues(const ValueList& values);
// Every key is a clean name and every string value clean text.
bool AreCleanProperties(const Properties& properties);

}  // namespace net
