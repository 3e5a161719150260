#include "game/vantrel/ui/splash/PhoneLogo.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/ad/AdPlatform.hpp"

GRENDIVAR_DEFINE_COMPONENT(PhoneLogo, engine::Behaviour)

void PhoneLogo::declare(engine::TypeBuilder<PhoneLogo>&) {}

// The platform is the build's (or pretended from the start): asking once is
// enough. At Start, not Awake: an object must not hide itself while it is
// being woken.
void PhoneLogo::Start() {
  if (AdPlatform::onWeb()) gameObject().setActive(false);
}
