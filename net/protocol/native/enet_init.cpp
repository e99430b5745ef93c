#include "net/protocol/enet_init.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>

namespace net {

bool EnsureEnet() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  return ok;
}

}  // namespace net
