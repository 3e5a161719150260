// Registers the offline ad network's view components by name, for content files.
#pragma once

namespace engine {
class TypeRegistry;
void registerAdsTypes(TypeRegistry& types);
}  // namespace engine
