#pragma once
// The attackers of the room service, each run in a child process against a live server on 127.0.0.1 so that its
// own memory and CPU are not counted as the server's. They send from 127.0.0.2, one address apart from the
// victims'; the players of FullShards stand for many addresses and send from 127.0.0.1. Each gives a few figures
// of what it achieved, in the order its comment lists them.
#include <array>
#include <cstdint>
#include <vector>

namespace attack {

using Figures = std::array<double, 4>;

struct Server {
  std::vector<uint16_t> ports;  // of every shard; the first is where players enter
  std::vector<uint16_t> wsPorts;  // the shards' WebSocket ports, for the attacks over WebSocket
  double seconds;               // how long to keep attacking
};

// Two versions and names that met under one key when keys were version + "\n" + name: whether each step joined
// (the create, the colliding create, the join after a leave) and whether the server still answers.
Figures CollidingKeys(const Server& t);
// A member that services its link once a second while another sends it 4,000-byte calls at 230 a second:
// the disconnect reasons of the reader and of the sender (-1: none), calls sent, seconds until the reader went.
Figures SlowReader(const Server& t);
// 40 connections that each send the first window of a 32 MB packet and never the rest: peers that sent.
Figures GiantPackets(const Server& t);
// 2,048 connections from one socket that never say hello: most connected at once, dropped with a reason.
Figures ConnectionFlood(const Server& t);
// 40 connections creating rooms with endless lifetimes and large properties: rooms made, refused.
Figures RoomFlood(const Server& t);
// 20,000 waiting rooms of 3 on the first shard, then random joins asking for 2 from 20 connections: rooms made,
// random joins answered, their p50 and p99 in microseconds.
Figures RandomJoins(const Server& t);
// 50 connections from one address trying every four-digit code: answers that told something, answers refused
// as too many attempts, the creator's room found (1) or not, seconds a full scan would take at the pace of the
// attack's second half.
Figures CodeScan(const Server& t);
// 312 seat tokens harvested, the next predicted: 1 when the prediction was right.
Figures TokenHarvest(const Server& t);
// A non-master reopening a closed room and the master taking another player's striker: 1 each when it worked.
Figures Rights(const Server& t);
// 8,500 players entering a server of 4 shards of 2,048 in waves: placed, told the server is full, no answer.
Figures FullShards(const Server& t);
// Nicknames, chat, method names and keys with control characters or invalid UTF-8: how many were relayed.
Figures HostileStrings(const Server& t);

// --- over WebSocket (ws_attackers.cpp)
// Connection after connection that says hello, then sends one broken frame (too large, announcing petabytes,
// fragments past the limit, a reserved opcode, text): connections made, closed by the server within 4 s.
Figures WsBrokenFrames(const Server& t);
// 100 connections that each begin a message of 4,000 bytes and never finish it, made again when closed:
// connections made, closed by the server.
Figures WsUnfinishedMessages(const Server& t);
// A web member that reads nothing while a native one sends it 4,000-byte calls at 15 a second, within the sender's
// byte budget: the reader's close code as it saw it at the end (0: cut without one, -1: still open), the sender's
// disconnect code (-1: none), calls sent, seconds until the sender heard that the reader went.
Figures WsSlowReader(const Server& t);
// 160 connections from each of 12 addresses (127.0.0.10 on) that never say hello, half of them never finishing
// the upgrade, each made again when closed: most open at once, refused or closed by the server, attempts.
Figures WsConnectionFlood(const Server& t);

}  // namespace attack
