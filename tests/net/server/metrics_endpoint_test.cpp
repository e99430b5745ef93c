// The operators' endpoint of a real room server: its figures follow what the clients do, and its health check
// answers while it serves.
#include "net/server/metrics_endpoint.h"

#include <gtest/gtest.h>

#include "tests/net/room_cluster.h"
#include "tests/net/room_test_support.h"
#include "tests/net/ws_test_client.h"

namespace net::testing {
namespace {

TEST(MetricsEndpoint, TellsRoomsClientsMessagesAndRefusalsByKindAndAnswersHealthWhileServing) {
  QuietLog quiet;
  auto server = StartServer(2, {}, {}, true);
  ASSERT_NE(server, nullptr);
  auto metrics = MetricsEndpoint::Start(*server, "127.0.0.1", 0);
  ASSERT_NE(metrics, nullptr);
  Recorder a, b;
  ASSERT_TRUE(ConnectAll(server->Port(), {&a, &b}));
  WsTestClient web;
  ASSERT_TRUE(web.Greet(server->WsPorts()[0]));
  ASSERT_TRUE(Join(a, [](RoomClient& c) { return c.CreateRoom("", {}); }));
  ASSERT_TRUE(a.client.SendRaw(Rpc{a.client.LocalActor() + 1, 1, "Speak", Target::Others, 0, {}}));
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return !a.refusals.empty(); }));

  std::string body;
  // Rooms are counted at the shards' sweeps, a tenth of a second apart.
  EXPECT_TRUE(PumpUntil({&a, &b}, [&] {
    body = HttpGet(metrics->Port(), "/metrics").second;
    return body.find("carrom_rooms 1\n") != std::string::npos;
  })) << body;
  for (const char* line : {"carrom_up 1\n", "carrom_clients 3\n", "carrom_websocket_connections 1\n",
                           "carrom_refusals_total{kind=\"spoofed_sender\"} 1\n",
                           "carrom_refusals_total{kind=\"malformed\"} 0\n",
                           "carrom_dropped_clients_total{reason=\"too_slow\"} 0\n", "# TYPE carrom_messages_total counter\n"})
    EXPECT_NE(body.find(line), std::string::npos) << line << " in\n" << body;
  EXPECT_EQ(body.find("carrom_directory"), std::string::npos) << "alone, it has no directory";
  EXPECT_EQ(HttpGet(metrics->Port(), "/health"), (std::pair<int, std::string>{200, "ok\n"}));
  EXPECT_EQ(HttpGet(metrics->Port(), "/nothing").first, 404);
}

TEST(MetricsEndpoint, HealthFailsWhileTheDirectoryCannotBeReached) {
  QuietLog quiet;
  ServerSettings settings;
  settings.directory.emplace();
  settings.directory->port = FreeTcpPort();  // nobody listens there
  auto server = RoomServer::Start(settings);
  ASSERT_NE(server, nullptr);
  auto metrics = MetricsEndpoint::Start(*server, "127.0.0.1", 0);
  ASSERT_NE(metrics, nullptr);
  EXPECT_EQ(HttpGet(metrics->Port(), "/health").first, 503);
  EXPECT_NE(HttpGet(metrics->Port(), "/metrics").second.find("carrom_directory_up 0\n"), std::string::npos);
}

}  // namespace
}  // namespace net::testing
