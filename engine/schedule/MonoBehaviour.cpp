/*
 * Gives components routines and delayed calls by forwarding to the current world's Scheduler,
 * which keeps all the state. Starting, bulk stopping and the Invoke family pass `*this` as owner,
 * while StopCoroutine goes by the handle's id alone and so does not check which component started
 * the routine.
 */
#include "engine/schedule/MonoBehaviour.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/schedule/Scheduler.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(MonoBehaviour, Component)

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
  return Scheduler::of(World::current()).start(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(RoutineHandle handle) { Scheduler::of(World::current()).stop(handle); }
void MonoBehaviour::StopAllCoroutines() { Scheduler::of(World::current()).stopAll(*this); }

void MonoBehaviour::Invoke(const std::string& method, float delay) {
  Scheduler::of(World::current()).invoke(*this, method, delay);
}

void MonoBehaviour::CancelInvoke(const std::string& method) { Scheduler::of(World::current()).cancelInvoke(*this, method); }
void MonoBehaviour::CancelInvoke() { Scheduler::of(World::current()).cancelAllInvokes(*this); }

bool MonoBehaviour::IsInvoking(const std::string& method) const {
  return Scheduler::of(World::current()).isInvoking(*this, method);
}

}  // namespace engine
