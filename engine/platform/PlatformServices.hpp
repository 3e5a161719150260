// One call that puts every platform service back to its start state: the
// overrides, the injected backends, the preference and string caches, the
// pinned clock and the culture. Test fixtures call it between cases.
#pragma once

namespace engine {
void resetPlatformServices();
}
