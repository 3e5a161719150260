/*
 * Passes a component's routines and timed calls to the Scheduler of the current world, with the
 * component itself as their owner. Nothing is stored here, so these calls need a current world,
 * and it must be the one where the work was started for stopping or cancelling to find it.
 */
#include "engine/schedule/Behaviour.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Scheduler.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Behaviour, Component)

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return Scheduler::of(World::current()).start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { Scheduler::of(World::current()).stop(handle); }
void Behaviour::StopAllCoroutines() { Scheduler::of(World::current()).stopAll(*this); }

void Behaviour::Invoke(const std::string& method, float delay) {
  Scheduler::of(World::current()).invoke(*this, method, delay);
}

void Behaviour::CancelInvoke(const std::string& method) { Scheduler::of(World::current()).cancelInvoke(*this, method); }
void Behaviour::CancelInvoke() { Scheduler::of(World::current()).cancelAllInvokes(*this); }

bool Behaviour::IsInvoking(const std::string& method) const {
  return Scheduler::of(World::current()).isInvoking(*this, method);
}

}  // namespace engine
