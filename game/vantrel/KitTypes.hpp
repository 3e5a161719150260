// The kit's component types (pool, visual behaviours, input, toasts, UI
// widgets, tools, the ad and consent managers), registered by name so
// content can name them; also installs the ad manager behind the spine's ad
// seam (AdLayer).
#pragma once

namespace engine {
class TypeRegistry;
}

void registerKitTypes(engine::TypeRegistry& types);
