/*
 * Asks the current audio once, at Start, to play the configured piece; nothing here stops it
 * again.
 */
#include "game/vantrel/sound/SceneMusic.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"

GRENDIVAR_DEFINE_COMPONENT(SceneMusic, engine::Behaviour)

void SceneMusic::declare(engine::TypeBuilder<SceneMusic>& t) { GRENDIVAR_FIELDS(t, music, fadeSeconds); }

void SceneMusic::Start() { engine::Audio::current().playMusic(music, fadeSeconds); }
