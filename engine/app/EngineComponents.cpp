/*
 * Fills the component registry with the engine's types and installs the sprite path resolver.
 */
#include "engine/app/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry& registry = ComponentRegistry::Get();
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<SpriteMask>("SpriteMask");
    registry.Register<TextMesh>("TextMesh");
    registry.Register<AudioSource>("AudioSource");
    // One static resolver serves every renderer; the loader is fetched at each call, not at
    // registration.
    SpriteRenderer::spriteResolver = [](const std::string& path) { return SpriteLoader::Get().LoadSprite(path); };
}

} // namespace engine
