// Registers the UI component types by name, for content files.
#pragma once

namespace engine {
void registerUiTypes();
}
