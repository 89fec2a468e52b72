/*
 * Shows a picture fitted to a share of the panel's width and derives the widget's height from it.
 * Create reads the over-scale and the shift, so both are set before it, and it stores the width
 * and scales that SetImage, SetTouchEffect and OnClick use later. SetTouchEffect makes the widget
 * tappable, and OnClick then sends the event for taps inside the band.
 */
#include "ui/ComponentFullGFX.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"

void ComponentFullGFX::Create(MenuBaseComponent* p, const std::string& g, float w, float sc, float gs,
                              float s, float hf) {
    gfxString = g;
    width = w;
    gfxScale = gs;
    scale = sc;
    parent = engine::Ref<MenuBaseComponent>(p);
    menuComponentParent = parent;
    hasSpotlight = s;
    spotlightHeightFactor = hf;

    engine::SceneObject* picture = MenuSprites::MakeSprite("GFX/" + g, &Object(), {0, 0, -0.1f}, {1, 1, 1});
    fullGfx = picture ? picture->Handle() : engine::ObjectHandle();
    const engine::Vec2 size = MenuSprites::SizeOf(picture);
    // A picture of 512 x 256 with w = 640 and gs = 0.5 gives k = 0.625 and height 160. A sprite
    // without width gives 0 instead of a division by zero.
    const float k = size.x > 0 ? w * gs / size.x : 0;
    height = size.y * k;
    if (picture) {
        // Over-scale enlarges only the drawing: height stays as computed, so the picture may reach
        // past the widget's area.
        picture->transform.localPosition = {w / 2, height / 2 - offsetY, -0.1f};
        picture->transform.localScale = {k * (1 + overScale), k * (1 + overScale), 1};
    }

    if (s > 0) {
        engine::SceneObject* shine = MenuSprites::MakeSprite(
            SHINE_SPRITE, &Object(), {w / 2, height / 4, -0.05f}, {1, 1, 1}, {1, 1, 1, s});
        if (shine) {
            const engine::Vec2 shineSize = MenuSprites::SizeOf(shine);
            // Width and height are stretched separately, so the shine need not keep its
            // proportions.
            if (shineSize.x > 0 && shineSize.y > 0)
                shine->transform.localScale = {w * gs / shineSize.x, height * hf / shineSize.y, 1};
            spotlightGfx = shine->Handle();
        }
    }
}

void ComponentFullGFX::SetImage(const std::string& i) {
    gfxString = i;
    engine::SceneObject* picture = fullGfx.Get();
    if (!picture) return;
    auto* renderer = picture->GetComponent<engine::SpriteRenderer>();
    // Swapped before SizeOf, which has to measure the new sprite.
    if (renderer) renderer->sprite = MenuSprites::Load("GFX/" + i);
    const engine::Vec2 size = MenuSprites::SizeOf(picture);
    const float k = size.x > 0 ? width * gfxScale / size.x : 0;
    height = size.y * k;
    picture->transform.localPosition = {width / 2, height / 2, -0.1f};
    picture->transform.localScale = {k, k, 1};
}

// Its z of -0.025 puts the side picture behind both the shine and the main picture.
void ComponentFullGFX::SetSideImage(const std::string& i, float x, float y, float spritescale) {
    engine::SceneObject* side =
        MenuSprites::MakeSprite("GFX/" + i, &Object(), {x, y, -0.025f}, {spritescale, spritescale, 1});
    sideGfx = side ? side->Handle() : engine::ObjectHandle();
}

void ComponentFullGFX::SetTouchEffect(EventType et, EventObject o, float x, float w) {
    touchX = x;
    touchW = w;
    clickEvent = et;
    clickObject = std::move(o);
    hasTouch = true;
    const MenuBaseComponent* panel = parent.Get();
    // Takes the height of this moment, so the picture should be in place first. The rectangle
    // covers the whole widget; OnClick narrows it to the band.
    RegisterTouch(width * scale, height * scale,
                  (panel ? panel->ScreenTouchBaseZ() : 0) + BACKGROUND_TOUCH_OFFSET);
}

bool ComponentFullGFX::OnClick(float x, float y, int touchID) {
    // The band is measured from the widget's left edge.
    const float local = x - Object().WorldPosition().x;
    // With width 600, scale 0.5, touchX 0.25 and touchW 0.5 the band runs from 75 up to, but not
    // including, 225. Taps beside it send nothing but are still consumed.
    if (local >= touchX * width * scale && local < (touchX + touchW) * width * scale &&
        GameEventManager::instance)
        GameEventManager::instance->SendEvent(clickEvent, clickObject);
    return true;
}
