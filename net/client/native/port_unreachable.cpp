#include "net/client/native/port_unreachable.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>

namespace net {

bool WatchPortUnreachable(ENetSocket socket) {
  int on = 1;
  return setsockopt(socket, SOL_IP, IP_RECVERR, &on, sizeof on) == 0;
}

bool PortUnreachable(ENetSocket socket, const ENetAddress& address) {
  bool unreachable = false;
  for (;;) {
    sockaddr_in to{};
    char data[64];
    char control[512];
    iovec io{data, sizeof data};
    msghdr msg{};
    msg.msg_name = &to;
    msg.msg_namelen = sizeof to;
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    if (recvmsg(socket, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return unreachable;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
      const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
      // msg_name is where the datagram that drew the error was going.
      unreachable |= error->ee_origin == SO_EE_ORIGIN_ICMP && error->ee_type == ICMP_DEST_UNREACH &&
                     error->ee_code == ICMP_PORT_UNREACH && to.sin_addr.s_addr == address.host &&
                     ntohs(to.sin_port) == address.port;
    }
  }
}

}  // namespace net
