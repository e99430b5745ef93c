/*
 * Marks a stream as failed, logging only on the first failure.
 */
#include "net/client/view_stream.h"

#include "net/protocol/net_log.h"

namespace net {

void ViewStream::Bad() {
  if (ok_) LogLine(LogLevel::Warn, "streamed state does not match what its reader expects");
  ok_ = false;
}

}  // namespace net
