/*
 * Turns presses on a sprite into a click count, a colour change and a log line, once per frame at
 * most. Components have to be registered before the scene is built, so that the template can
 * create them by name.
 */
#include "core/DemoScene.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLibrary.h"

namespace {

// Indexed by clicks % COLOR_COUNT: clicks 1 and 2 pick the second and third colour, click 3
// returns to white.
constexpr engine::Color kColors[DemoClickTarget::COLOR_COUNT] = {
    {1, 1, 1, 1}, {1, 0.45f, 0.35f, 1}, {0.4f, 1, 0.5f, 1}};

// True when a click or a tap began this frame inside the renderer's drawn rectangle.
bool PressedInside(const engine::SpriteRenderer& renderer) {
    if (!renderer.sprite) return false;
    const engine::SceneObject& obj = renderer.Object();
    const engine::Affine m = obj.WorldMatrix();
    const engine::Vec2 size = renderer.sprite->size;
    const engine::Vec2 pivot = renderer.sprite->pivot;
    const float sx = m.ScaleX(), sy = m.ScaleY();
    // The pivot is a fraction of the size: a 100 by 50 sprite at (300, 200), scale 2 and pivot
    // 0.5, starts at (200, 150) and measures 200 by 100. Rotation is not considered.
    const engine::Rect rect(m.tx - pivot.x * size.x * sx, m.ty - pivot.y * size.y * sy, size.x * sx,
                            size.y * sy);
    engine::Input& input = engine::Input::Get();
    if (input.GetMouseButtonDown(0) && rect.Contains(input.MousePosition())) return true;
    for (const engine::Touch& t : input.Touches())
        if (t.phase == engine::TouchPhase::BEGAN && rect.Contains(t.position)) return true;
    return false;
}

} // namespace

void DemoClickTarget::Update(float) {
    auto* renderer = Object().GetComponent<engine::SpriteRenderer>();
    if (!renderer || !PressedInside(*renderer)) return;
    ++clicks;
    renderer->color = kColors[clicks % COLOR_COUNT];
    engine::Log::Info("Demo click " + std::to_string(clicks));
}

void RegisterDemoComponents() { engine::ComponentRegistry::Get().Register<DemoClickTarget>("DemoClickTarget"); }

void BuildDemoScene() { engine::TemplateLibrary::Get().Instantiate("Demo/DemoScene"); }
