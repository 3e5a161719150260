// Provokes the phone's local-network permission dialog: a TCP connection
// attempt to the broadcast address, port 8052. On iOS the attempt alone makes
// the OS ask the player. Whatever the attempt does, no error escapes: a
// failure is two log lines. Nothing in the game's flow calls it; an iOS build
// may, where it sees fit.
#pragma once

class IOSNetworkPermission {
 public:
  static void TriggerDialog();
};
