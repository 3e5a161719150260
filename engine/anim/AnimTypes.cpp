/*
 * Adds the Animator and ParticleSystem component types to the registry the caller passes in.
 */
#include "engine/anim/AnimTypes.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleSystem.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

void registerAnimTypes(TypeRegistry& types) {
  types.add<Animator>();
  types.add<ParticleSystem>();
}

}  // namespace engine
