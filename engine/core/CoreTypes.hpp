// Registers the core component types by name, for content files.
#pragma once

namespace engine {
void registerCoreTypes();
}
