// One TCP connection attempt to an IPv4 address, closed again at once. On a
// phone, an attempt at the local network makes the OS ask the player for
// local-network access; nothing is sent. The attempt throws
// std::system_error when the OS refuses or the address is not a dotted quad;
// the socket is closed in every case. Tests inject their own attempt (it
// belongs to the current world).
#pragma once

#include <functional>
#include <string>

namespace engine {

class TcpConnect {
 public:
  using Attempt = std::function<void(const std::string& ipv4, int port)>;

  // Waits at most `timeoutMs` for the connection; throws on failure.
  static void attempt(const std::string& ipv4, int port, int timeoutMs = 200);
  static void setAttempt(Attempt attempt);  // empty: the OS again
};

}  // namespace engine
