/*
 * Makes one connection attempt and turns anything it throws into two log lines, so the caller
 * needs no error handling.
 */
#include "game/vantrel/iOS/IOSNetworkPermission.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/platform/TcpConnect.hpp"

void IOSNetworkPermission::TriggerDialog() {
  // The attempt closes its socket however it ends.
  try {
    engine::TcpConnect::attempt("255.255.255.255", 8052);
  } catch (const std::exception& e) {
    engine::Log::info("IOSNetworkPermission exception occured");
    engine::Log::info(e.what());
  } catch (...) {
    // A thrown value that is not a std::exception has no message to print, so a fixed text takes
    // its place.
    engine::Log::info("IOSNetworkPermission exception occured");
    engine::Log::info("unknown error");
  }
}
