#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

// The decorative picture panel of a scrolling column: a picture as wide as the column (plus 8
// reference pixels on each side) anchored at its bottom, 24 reference pixels below the panel's
// origin, with an optional background, a picture on its top edge and an extra picture on it.
// When the column is shorter than the visible area, the panel grows so that the column reaches
// the bottom of the screen less 24 reference pixels; it follows the other panels' heights every
// frame.
//
// The screen sets the picture names (below "GFX/") before it creates the panel with
// CreateWithoutBox (start height 512 on every screen).
class MenuComponentMenuImage : public MenuBaseComponent, public GameEventReceiver {
public:
    // Reference pixels the picture reaches below the panel's origin.
    static constexpr float IMAGE_OFFSET_Y = 24;
    // Reference pixels the picture is wider than the panel (half on each side).
    static constexpr float IMAGE_OVERLAP = 16;

    // --- set before creation ---
    void SetImageName(const std::string& n) { centerImageGfxName = n; }
    void SetBackground(const std::string& b) {
        backgroundGfxName = b;
        hasBackgroundGFX = true;
    }
    void SetTopImage(const std::string& n) {
        topImageGfxName = n;
        hasTopImage = true;
    }
    // An extra picture at (x, y) of the centre picture's own units.
    void SetAddImage(const std::string& n, float x, float y) {
        addImageGfxName = n;
        hasAddImage = true;
        addImageX = x;
        addImageY = y;
    }

    // --- panel ---
    // Makes the pictures; the required height is the scaled picture's height less IMAGE_OFFSET_Y.
    void AddComponents() override;
    // Relays the column out, then fills the column's visible height when it is short.
    void UpdateHeight() override;
    void UpdateComponents() override;
    // The base easing, then follows the column's height when it changed.
    void Update(float dt) override;
    // The base disposal, then leaves the bus.
    void Dispose() override;
    // Takes no events.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override {}

    // --- state ---
    engine::ObjectHandle centerImage, background, topImage, addImage;
    // Sprite paths below "GFX/".
    std::string centerImageGfxName, topImageGfxName, backgroundGfxName, addImageGfxName;
    bool hasBackgroundGFX = false;
    bool hasTopImage = false;
    bool hasAddImage = false;
    // The centre picture's and the background's own sizes, pixels.
    float imageHeight = 0, imageWidth = 0, backgroundHeight = 0, backgroundWidth = 0;
    // Scales of the background and of the centre and top pictures.
    float backgroundScaleX = 1, backgroundScaleY = 1, imageScale = 1;
    // The height the panel took last, reference pixels.
    float lastVisualMenuParentHeight = 0;
    // IMAGE_OFFSET_Y once made; reference pixels.
    float offsetY = 0;
    // Place of the extra picture in the centre picture's units.
    float addImageX = 0, addImageY = 0;
    // The picture's width: width + IMAGE_OVERLAP; reference pixels.
    float overlappingWidth = 0;
    // The scaled picture's height less offsetY: the panel's height in a full column.
    float requiredHeight = 0;
};
