#pragma once

namespace engine {

// Registers the engine's own components (SpriteRenderer, SpriteMask, TextMesh, AudioSource) with
// the component registry under those names, and lets sprite renderers resolve sprite paths
// through the sprite loader. Safe to call more than once.
void RegisterEngineComponents();

} // namespace engine
