#pragma once

#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class HeroHelperData;
class Squad;

// The scene object of a placed helper gadget: its sheet frame (a blinking bomb, a turret turning
// toward its targets and firing, a striking decoy, the isolator's figure), the grow-in and
// fade-out, and a small bar of the working time left.
//
// The gadget's logic drives it; the engine skips its Update (enabled is off).
class HeroHelper : public engine::Behaviour {
public:
    // The bar's size and the fill's inset, pixels.
    static constexpr float DEFAULT_HEALTH_BAR_WIDTH = 128;
    static constexpr float DEFAULT_HEALTH_BAR_HEIGHT = 16;
    static constexpr float HEALTH_BAR_SPACER = 3;

    HeroHelper() { enabled = false; }

    // --- life cycle ---
    // Takes the gadget's logic (owned by the playfield's helper list) and the squad, and builds
    // the sprite and the bar.
    void Create(HeroHelperData* hhd, Squad* p);

    // --- per frame ---
    // Facing, frame, mirroring, size and fade, and the bar; dt in seconds.
    void Update(float dt) override;
    int GetDirection() const { return direction; }
    void SetDirection(int d) { direction = d; }
    // Turns the gadget toward (difX, difY); a zero component leaves the facing.
    void SetMovementVector(float difX, float difY);

    // --- rules ---
    // The sheet frame (without the texture element) of a gadget state.
    static int Frame(int craftingType, float lifeTime, float animationTimer, bool shooting, int row,
                     int framesPerDirection);

    // The gadget's sheet frames.
    std::vector<engine::SpritePtr> tilesSprite;
    engine::ObjectHandle helperSprite;
    engine::Ref<engine::SpriteRenderer> helperSpriteRenderer;
    engine::Ref<Squad> parent;
    // The logic; null once the playfield has dropped the gadget.
    HeroHelperData* heroHelperData = nullptr;
    engine::ObjectHandle healthBarOuter, healthBarInner;
    float healthBarWidthMultiplier = 1, healthBarHeightMultiplier = 1;
    // Fill shown, 1 full to 0 empty; the bar's height above the gadget; the sprite's drop below it.
    float visualHealthBarStatus = 1;
    float healthBarOffsetY = 140;
    float visualOffsetY = 12;
    // Facing: 0 down, 1 up, 2 left, 3 right; the sprite is mirrored.
    int direction = 0;
    bool invertSpriteStatus = false;
    int framesPerDirection = 1;
    int maxDirections = 1;
    // Animation clock, reset when the gadget fires or strikes (seconds).
    float animationTimer = 0;
    float internalScale = 1;
};
