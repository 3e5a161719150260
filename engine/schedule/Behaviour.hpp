// The base of the game's components: a component that can start routines
// and timed calls, in the vocabulary the game is written in.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/schedule/Routine.hpp"

namespace engine {

class Behaviour : public Component {
  GRENDIVAR_COMPONENT(Behaviour)

 public:
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // `method` is an operation declared in the class's `declare`.
  void Invoke(const std::string& method, float delay);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;

 protected:
  Behaviour() = default;
};

}  // namespace engine
