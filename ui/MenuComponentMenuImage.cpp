/*
 * Sizes a picture panel from its sprite and stretches it over the height the rest of the column
 * leaves free. AddComponents builds the pictures and derives the required height; UpdateHeight
 * then refits the panel from the screen's column height and moves the centre and top pictures.
 * Update repeats the refit when the heights differ. Panel sizes are in reference pixels and column
 * heights in screen pixels, so scale converts between them.
 */
#include "ui/MenuComponentMenuImage.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "ui/BaseMenu.h"
#include "ui/MenuSprites.h"

namespace {

// Depths inside the panel: the top picture in front of the centre one, the background behind.
constexpr float kTopZ = 0.1f, kCenterZ = 0.2f, kBackgroundZ = 0.3f;

engine::Vec2 SpriteSize(const engine::SceneObject* object) {
    const auto* renderer = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer && renderer->sprite ? renderer->sprite->size : engine::Vec2{};
}

}  // namespace

void MenuComponentMenuImage::AddComponents() {
    offsetY = IMAGE_OFFSET_Y;
    overlappingWidth = width + IMAGE_OVERLAP;
    engine::SceneObject* center =
        MenuSprites::MakeSprite("GFX/" + centerImageGfxName, &Object(), {}, {1, 1, 1});
    centerImage = center ? center->Handle() : engine::ObjectHandle();
    const engine::Vec2 size = SpriteSize(center);
    imageWidth = size.x;
    imageHeight = size.y;
    // A panel width of 500 gives a picture width of 516, so a sprite 1032 wide is drawn at 0.5. A
    // missing sprite has size 0 and takes scale 1 instead of dividing by zero.
    imageScale = imageWidth > 0 ? overlappingWidth / imageWidth : 1;
    if (center) {
        center->transform.localPosition = {overlappingWidth * 0.5f, height * 0.5f - outerSpacer * scale,
                                           kCenterZ};
        center->transform.localScale = {imageScale, imageScale, 1};
    }
    // At scale 0.5 a sprite 800 high gives 400 - 24 = 376. This has to precede the background,
    // whose vertical scale is taken from height.
    requiredHeight = height = targetHeight = imageScale * imageHeight - offsetY;

    if (hasBackgroundGFX) {
        engine::SceneObject* back =
            MenuSprites::MakeSprite("GFX/" + backgroundGfxName, &Object(), {0, 0, kBackgroundZ}, {1, 1, 1});
        background = back ? back->Handle() : engine::ObjectHandle();
        const engine::Vec2 b = SpriteSize(back);
        backgroundWidth = b.x;
        backgroundHeight = b.y;
        backgroundScaleX = backgroundWidth > 0 ? overlappingWidth / backgroundWidth : 1;
        backgroundScaleY = backgroundHeight > 0 ? height / backgroundHeight : 1;
        if (back) back->transform.localScale = {backgroundScaleX, backgroundScaleY, 1};
    }
    if (hasTopImage)
        if (engine::SceneObject* top = MenuSprites::MakeSprite(
                "GFX/" + topImageGfxName, &Object(), {0, height, kTopZ}, {imageScale, imageScale, 1}))
            topImage = top->Handle();
    // As a child of the centre picture it moves and scales with it, hence the need for that
    // object.
    if (hasAddImage && center)
        if (engine::SceneObject* extra = MenuSprites::MakeSprite("GFX/" + addImageGfxName, center,
                                                                 {addImageX, addImageY, -0.1f}, {1, 1, 1}))
            addImage = extra->Handle();
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentMenuImage::UpdateHeight() {
    BaseMenu* screen = menuParent.Get();
    if (!screen || !screen->IsValidColumn(menuColumn)) return;
    screen->UpdateHeight(menuColumn);
    const float c = screen->contentHeight[menuColumn];
    // A column without height yet leaves the panel at the height it already has, at first the one
    // from AddComponents.
    if (c <= 0) return;
    const float others = c - height * scale;
    const float visible = static_cast<float>(engine::Screen::Height()) - screen->upperHudHeight;
    // With scale 2, required height 376 and 1000 visible pixels, others of 400 make 1152, too
    // much, so the panel takes 376; others of 100 make 852, so it grows to 900 / 2 - 24 = 426.
    const float h =
        others + requiredHeight * scale > visible ? requiredHeight : (visible - others) / scale - offsetY;
    // Setting height and target together leaves the base class nothing to ease.
    height = targetHeight = lastVisualMenuParentHeight = h;
    if (engine::SceneObject* center = centerImage.Get())
        center->transform.localPosition = {width * 0.5f, imageScale * imageHeight * 0.5f - offsetY, kCenterZ};
    if (engine::SceneObject* top = topImage.Get()) top->transform.localPosition = {0, height, kTopZ};
}

void MenuComponentMenuImage::UpdateComponents() {
    ForceHeightCorrection();
    UpdateBasePositions();
}

void MenuComponentMenuImage::Update(float dt) {
    MenuBaseComponent::Update(dt);
    BaseMenu* screen = menuParent.Get();
    if (!screen || menuColumn < 0 || menuColumn >= screen->menuColumns) return;
    if (std::fabs(lastVisualMenuParentHeight * scale - screen->contentHeight[menuColumn]) > 1) {
        UpdateHeight();
        // UpdateHeight measured the column before it changed this panel, so the screen lays the
        // column out again with the new height.
        screen->UpdateHeight(menuColumn);
    }
}

void MenuComponentMenuImage::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}
