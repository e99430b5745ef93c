#include "bare_relay.h"

#include <cstring>

namespace bench {

void BareRelayHost::Serve(const std::atomic<bool>& stop) {
  ENetEvent e;
  while (!stop) {
    int got = enet_host_service(host, &e, 1);
    bool handled = got > 0;
    while (got > 0) {
      if (e.type == ENET_EVENT_TYPE_RECEIVE) {
        if (!e.peer->data) {
          uint32_t pair = 0;
          std::memcpy(&pair, e.packet->data, std::min<size_t>(4, e.packet->dataLength));
          size_t slot = 2 * (pair % 4096) + (pairs[2 * (pair % 4096)] ? 1 : 0);
          pairs[slot] = e.peer;
          e.peer->data = reinterpret_cast<void*>(slot + 1);
          enet_packet_destroy(e.packet);
        } else {
          size_t slot = reinterpret_cast<size_t>(e.peer->data) - 1;
          if (ENetPeer* other = pairs[slot ^ 1])
            enet_peer_send(other, 0, e.packet);
          else
            enet_packet_destroy(e.packet);
        }
      }
      got = enet_host_check_events(host, &e);
    }
    if (handled) enet_host_flush(host);
  }
}

}  // namespace bench
