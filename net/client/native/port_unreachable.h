#pragma once
// Hearing at once that a server process is gone. A host whose server died answers each datagram sent to its port
// with an ICMP "port unreachable"; a UDP socket that asks for them (IP_RECVERR) gets them on its error queue, where
// the link's silence would tell only after its time-out (many seconds). A machine that is gone answers nothing,
// and the time-out stays the rule for it.
#include <enet/enet.h>

namespace net {

// Asks the system to keep the socket's ICMP errors; false when it cannot.
bool WatchPortUnreachable(ENetSocket socket);
// Drains the socket's error queue; true when it held a "port unreachable" for `address`.
bool PortUnreachable(ENetSocket socket, const ENetAddress& address);

}  // namespace net
