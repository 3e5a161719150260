// What a component implements to hear of its object's physics contacts.
// The contact dispatch (ContactTracker) calls these on every component of
// the collider's object, and of its body's object when the collider rides on
// a body up its hierarchy, in the order the components were added. A
// component that is no receiver costs the dispatch nothing.
//
//   class Bullet : public engine::Behaviour, public engine::ContactReceiver {
//     void OnCollisionEnter2D(engine::Collision2D& c) override;
//   };
//
// A trigger reports OnTriggerEnter2D/Exit2D with the other collider; a solid
// collider reports OnCollisionEnter2D/Exit2D with the contact (Collision2D).
#pragma once

#include "engine/core/InterfaceCache.hpp"

namespace engine {

class Collider2D;
class Collision2D;

class ContactReceiver {
 public:
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}

 protected:
  ContactReceiver() = default;
  ContactReceiver(const ContactReceiver&) = default;
  ContactReceiver& operator=(const ContactReceiver&) = default;
  ~ContactReceiver() = default;  // components are deleted as components, never as receivers
};

// An object's contact receivers, as the dispatch keeps them.
using ContactReceivers = InterfaceCache<ContactReceiver>;

}  // namespace engine
