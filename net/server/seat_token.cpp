/*
 * Fills a 64-bit token straight from getrandom, retrying interrupted calls and returning nullopt
 * on an error or short read.
 */
#include "net/server/seat_token.h"

#include <sys/random.h>

#include <cerrno>

namespace net {

std::optional<uint64_t> NewSeatToken() {
  uint64_t token = 0;
  ssize_t got;
  do {
    got = getrandom(&token, sizeof token, 0);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof token)) return std::nullopt;
  return token;
}

}  // namespace net
