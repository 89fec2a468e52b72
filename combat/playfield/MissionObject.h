#pragma once

#include <vector>

#include "combat/playfield/Decoration.h"
#include "combat/playfield/MissionObjectData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class MissionObjectManager;

// The view of a guard object: its picture with a collider, the zone ring (greener while the
// squad wins, redder while the aliens do), the charge bar, and once done a check mark while ring
// and bar fade away. It holds the object's model.
//
// The mission-object manager drives Update; the engine skips it (enabled is off).
class MissionObject : public engine::Behaviour {
public:
    static constexpr float DEFAULT_PROGRESS_BAR_WIDTH = 128;
    static constexpr float DEFAULT_PROGRESS_BAR_HEIGHT = 24;
    static constexpr float PROGRESS_BAR_SPACER = 4;

    MissionObject() { enabled = false; }

    void ApplySettings(const engine::ComponentSettings& settings) override;

    // Takes the model (pointing its unit at this view) and the owner, and builds the picture,
    // the collider, the ring and the bar.
    void Create(const MissionObjectData& md, MissionObjectManager* p);
    // Updates the model and the view. dt in seconds.
    void Update(float dt) override;
    // Nothing to release: the objects go with the map holder.
    void Dispose() {}

    // The picture and its renderer, the zone ring, the check mark, and the charge bar's frame and
    // fill.
    engine::ObjectHandle missionObjectSprite;
    engine::Ref<engine::SpriteRenderer> missionObjectSpriteRenderer;
    engine::ObjectHandle impactRangeIndicator;
    engine::ObjectHandle doneSprite;
    engine::ObjectHandle progressBarOuter;
    engine::ObjectHandle progressBarInner;
    // Animation frames (by the template's "animation" sheet) and the type's sprite.
    std::vector<engine::SpritePtr> missionObjectAnimation;
    engine::SpritePtr mySprite;
    // The model and the owner.
    MissionObjectData missionObjectData;
    engine::Ref<MissionObjectManager> parent;
    // Collider type, picture offset below the position and the object's height, map units.
    Decoration::DecorationType decorationType = Decoration::DecorationType::NONE;
    float visualOffsetY = 0;
    float objectHeight = 0;
    // The template's animation: on, frames used, seconds per frame, clock.
    bool hasAnimation = false;
    int maxAnimationFrames = 0;
    float animationFrameDuration = 0.1f;
    float animationTimer = 0;
    // 1, falling to 0 once done: ring and bar fade out.
    float rangeIndicatorFadeOut = 1;
    bool hasRangeIndicator = false;
    bool hasVisualDone = false;
    // Scale of the check mark, growing to 0.6.
    float doneScale = 0;
    // Bar size factors by the charge at the top.
    float progressBarWidthMultiplier = 1;
    float progressBarHeightMultiplier = 1;
    bool hasProgressBar = false;
    // The shown balance, easing toward the model's.
    float visualInfluence = 0;

private:
    // The template's animation sheet, loaded at Create.
    std::string animationPath_;
    engine::Vec3 ringScale_{1, 1, 1};
    float FillWidth() const;
    float FillHeight() const;
};
