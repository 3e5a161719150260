/*
 * Opens a TCP connection to an IPv4 address and drops it at once, reporting failure by throwing.
 * TcpConnect::attempt first looks in the current world for an injected function and only without
 * one goes to osAttempt, which connects without blocking so that poll can bound the wait.
 */
#include "engine/platform/TcpConnect.hpp"

#include <cerrno>
#include <system_error>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/World.hpp"

namespace engine {

namespace {
struct InjectedAttempt : WorldService {
  explicit InjectedAttempt(World&) {}
  TcpConnect::Attempt attempt;
};
TcpConnect::Attempt& injected() { return World::current().service<InjectedAttempt>().attempt; }

// Closes the descriptor on every way out of osAttempt, including the throws.
struct Socket {
  int fd = -1;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void fail(int err, const std::string& what) { throw std::system_error(err, std::generic_category(), what); }

void osAttempt(const std::string& ipv4, int port, int timeoutMs) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  // The range is tested here, before the narrowed port is used: 65616 would otherwise wrap to port
  // 80.
  if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, ipv4.c_str(), &to.sin_addr) != 1)
    fail(EINVAL, "not an IPv4 address and port: " + ipv4 + ":" + std::to_string(port));
  Socket s;
  s.fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s.fd < 0) fail(errno, "socket");
  ::fcntl(s.fd, F_SETFL, ::fcntl(s.fd, F_GETFL, 0) | O_NONBLOCK);
  if (::connect(s.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return;
  // EINPROGRESS is the normal answer of a non-blocking connect; any other error is final.
  if (errno != EINPROGRESS) fail(errno, "connect to " + ipv4 + ":" + std::to_string(port));
  pollfd p{s.fd, POLLOUT, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) fail(ETIMEDOUT, "connect to " + ipv4 + ":" + std::to_string(port));
  // Becoming writable only means the attempt is over, so SO_ERROR tells whether it succeeded.
  int err = 0;
  socklen_t len = sizeof err;
  ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &err, &len);
  if (err != 0) fail(err, "connect to " + ipv4 + ":" + std::to_string(port));
}
}  // namespace

void TcpConnect::attempt(const std::string& ipv4, int port, int timeoutMs) {
  if (injected())
    injected()(ipv4, port);
  else
    osAttempt(ipv4, port, timeoutMs);
}

void TcpConnect::setAttempt(Attempt a) { injected() = std::move(a); }

}  // namespace engine
