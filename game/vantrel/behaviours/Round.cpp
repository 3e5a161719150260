/*
 * Turns the object a little each frame, scaled by frame time so the speed does not depend on frame
 * rate.
 */
#include "game/vantrel/behaviours/Round.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Time.hpp"

GRENDIVAR_DEFINE_COMPONENT(Round, engine::Behaviour)

void Round::declare(engine::TypeBuilder<Round>& t) { GRENDIVAR_FIELDS(t, rotate); }

void Round::Update() { transform().rotate(rotate * engine::Time::deltaTime(), engine::Space::Self); }
