/*
 * Loads clips through the shared audio system and frees a clip's mixer chunk at most once, on
 * shutdown or destruction.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioClip::~AudioClip() { ReleaseSamples(); }

AudioClipPtr AudioClip::Load(std::string_view resourcePath) {
    return AudioSystem::Get().LoadClip(resourcePath);
}

void AudioClip::ReleaseSamples() {
    if (!chunk_) return;
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

} // namespace engine
