#pragma once
// Initialises ENet once per process (deinitialised at exit); every user of ENet calls it first. Thread-safe.
namespace net {
bool EnsureEnet();
}
