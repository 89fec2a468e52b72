#pragma once

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

class Alien;
class AlienData;
class Hero;
class HeroData;
class HeroHelper;
class HeroHelperData;

// A short-lived number rising from a unit on the playfield: damage an alien, hero or helper
// takes, life or energy a hero gains, damage-over-time ticks, and the hero's level-up and
// out-of-energy notices. It follows its unit while the unit's view exists (then stays where it
// last was), sways as it rises, fades in and out and destroys itself. It runs on the engine's
// own frame time, so neither the mission's clamp nor a time freeze slows it; it stands still
// while the confirm dialog is open.
//
// Make() puts a number under the playfield's map holder; then the caller may call SetIsEnergy or
// SetIsDOT, and calls one of the Create... operations.
class NumberFX : public engine::Behaviour {
public:
    // --- creation ---
    // A new number object from its template under the running playfield's map holder, scale 1;
    // null (logged by the factory) when the template is missing.
    static NumberFX* Make();
    // Damage over an alien: numberH 125 x the view's height factor. crit is the hit's critical
    // multiplier; showDoctorDamage marks a hit with the doctor damage bonus.
    void CreateDamageNumber(const AlienData& ad, float damage, float crit, bool showDoctorDamage);
    // Damage over a hero (numberH 135); a negative damage is a gain of life, or of energy after
    // SetIsEnergy.
    void CreateDamageNumber(const HeroData& hd, float damage, float crit);
    // The same over a placed helper gadget.
    void CreateDamageNumber(const HeroHelperData& hhd, float damage, float crit);
    // The localised "LEVEL_UP" notice over a hero, with its sound.
    void CreateLevelUp(const HeroData& hd);
    // The localised "OUT_OF_ENERGY" notice over a hero, with its sound.
    void CreateOutOfEnergy(const HeroData& hd);
    void SetIsEnergy() { isEnergy = true; }
    void SetIsLevelUp() { isLevelUp = true; }
    void SetIsDOT() { isDOT = true; }
    void SetXTargetOffset(float xo) { xTargetOffset = xo; }

    // --- per frame ---
    // Rise, placement, age, fades; destroys the own object once faded out. dt in seconds.
    void Update(float dt) override;
    // One placement step with the engine's frame time: drift toward xTargetOffset, follow the
    // unit, pulse and sway, grow in.
    void UpdateNumberPosition();

    // The child text.
    engine::Ref<engine::TextMesh> numberText;
    // The unit the number belongs to, reached through its view; exactly one is set.
    engine::Ref<Hero> heroData;
    engine::Ref<HeroHelper> heroHelperData;
    engine::Ref<Alien> alienData;
    // Anchor on the map, copied from the unit.
    float x = 0;
    float y = 0;
    // Sideways offset the number drifts to, and its current sideways offset.
    float xTargetOffset = 0;
    float xOffset = 0;
    // Face colour, 0 to 1.
    float r = 1;
    float g = 1;
    float b = 1;
    // Age in seconds times speedMultiplier.
    float numberShowStatus = 0;
    // Opacity, 0 to 1.
    float numberShowAlpha = 0;
    // Height of the text above the anchor; grows every frame.
    float numberH = 0;
    // Grow-in factor, 0.25 up to 1.
    float numberScale = 0.25f;
    // Amplitude of the sideways sway.
    float numberXAmplitude = 0;
    // Critical multiplier of the hit: 1 ordinary, 2 or more critical.
    float critMultiplier = 1;
    // The unit is a hero or a helper.
    bool isHero = false;
    // A hero's gain is energy, not life.
    bool isEnergy = false;
    bool isLevelUp = false;
    // A damage-over-time tick.
    bool isDOT = false;
    // How fast numberShowStatus grows: 1, or 0.6 for the level-up notice.
    float speedMultiplier = 1;
    // The text's base scale.
    engine::Vec3 numberTextScale{12.25f, 12.25f, 1};
    // Faded out: the number destroys its own object.
    bool removeMe = false;

private:
    // The common set-up of a damage number at (px, py), height above it, over a hero or helper.
    void CreateNumber(float px, float py, float height, bool hero, float damage, float crit,
                      bool showDoctorDamage);
    void CreateNotice(const HeroData& hd, const std::string& text, float height, float fontSize);
    // The text object, centred and self-sizing, as a child with the base scale.
    engine::TextMesh* MakeText(const std::string& prefabPath);
    // Face (r, g, b) and the outline at the current opacity.
    void ApplyFade();
};
