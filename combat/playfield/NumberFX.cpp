/*
 * Builds a floating text over a unit and animates it until it removes itself. Make supplies the
 * bare object, and one of the create methods then stores a reference to the unit's view, picks
 * colour and size and adds the child text. SetIsEnergy and SetIsDOT must come before that, because
 * the set-up reads their flags. From then on Update raises the text, follows the unit and ages it;
 * the age decides when it fades in, fades out and is destroyed.
 */
#include "combat/playfield/NumberFX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroData.h"
#include "combat/units/HeroHelper.h"
#include "combat/units/HeroHelperData.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"

namespace {

// A view that exists and is not on its way out this frame.
template <class T>
T* Alive(const engine::Ref<T>& ref) {
    // A view waiting for destruction counts as gone, so the number stops following it and keeps
    // its last place.
    T* t = ref.Get();
    return t && !t->Object().IsDestroyPending() ? t : nullptr;
}

void Play(SoundManager::SFX sfx) {
    const GameManager* gm = GameManager::instance;
    if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr) sm->PlaySFX(sfx);
}

// Null without a localization manager; the notices then show the bare key.
const LocalizationManager* Texts() { return LocalizationManager::instance; }

}  // namespace

NumberFX* NumberFX::Make() {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::NUMBER_FX);
    if (!object) return nullptr;
    NumberFX* number = object->GetComponent<NumberFX>();
    if (!number) {
        object->Destroy();
        return nullptr;
    }
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    object->SetParent(pf ? pf->mapHolder.Get() : nullptr);
    object->transform.localScale = {1, 1, 1};
    return number;
}

// If the alien's view is already gone, the height factor falls back to 1 and the number stays at
// the position copied from the data.
void NumberFX::CreateDamageNumber(const AlienData& ad, float damage, float crit, bool showDoctorDamage) {
    alienData = ad.unit;
    const Alien* view = ad.unit.Get();
    CreateNumber(ad.x, ad.y, 125 * (view ? view->heightFactor : 1), false, damage, crit, showDoctorDamage);
}

void NumberFX::CreateDamageNumber(const HeroData& hd, float damage, float crit) {
    heroData = hd.unit;
    CreateNumber(hd.x, hd.y, 135, true, damage, crit, false);
}

// Helpers pass as heroes, so they share the hero colours, the slower rise and the "+" for gains.
void NumberFX::CreateDamageNumber(const HeroHelperData& hhd, float damage, float crit) {
    heroHelperData = hhd.unit;
    CreateNumber(hhd.x, hhd.y, 135, true, damage, crit, false);
}

void NumberFX::CreateNumber(float px, float py, float height, bool hero, float damage, float crit,
                            bool showDoctorDamage) {
    x = px;
    y = py;
    numberH = height;
    isHero = hero;
    speedMultiplier = 1;
    critMultiplier = crit;
    // A multiplier below 2, such as 1.5, still gets the ordinary look.
    const bool critical = crit >= 2;
    std::string prefix;
    float amount = damage;
    // The sign is turned round for display: a damage of -30 on a hero reads "+30".
    if (isHero && damage < 0) {
        prefix = "+";
        amount = -damage;
        if (isEnergy) {
            r = 0.55f, g = 0.95f, b = 0.6f;
        } else {
            r = 0.98f, g = 0.675f, b = 0.72f;
        }
    } else if (isHero) {
        r = 0.75f, g = 0.3f, b = 0.1f;
    } else if (!critical) {
        r = g = b = 1;
    } else {
        // Higher crit multipliers cycle through light yellow, light orange and orange-red.
        switch (static_cast<int>(std::floor(crit - 2)) % 3) {
            // A multiplier of 2 lands here, 3 in the next case, 4 in the default, and 5 starts
            // over; fractions are dropped, so 2.9 counts as 2.
            case 0:
                r = 1, g = 1, b = 0.6f;
                break;
            case 1:
                r = 1, g = 0.8f, b = 0.5f;
                break;
            default:
                r = 1, g = 0.6f, b = 0.4f;
                break;
        }
    }
    // Critical hits take precedence, so a critical hit on a hero also gets 35.
    float fontSize = critical ? 35 : isHero ? 27 : 22;
    // Replaces the colour chosen above, including the critical cycle, and enlarges the text: 22
    // becomes 26.4 and 35 becomes 42.
    if (!isHero && showDoctorDamage) {
        if (critical)
            r = 1, g = 0.6f, b = 0.4f;
        else
            r = 1, g = 0.7f, b = 0.5f;
        fontSize *= 1.2f;
    }
    if (isDOT) fontSize *= 0.95f;

    if (engine::TextMesh* text = MakeText(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB)) {
        text->fontSize = fontSize;
        // Rounded down, so 12.9 is shown as 12.
        text->SetText(prefix + HUDManager::GetNumberText(static_cast<int64_t>(std::floor(amount))));
    }
    numberScale = 0.25f;
    numberXAmplitude = critical ? 30 : 15;
    numberShowStatus = 0;
    numberShowAlpha = 0.5f;
    // Places the object at once; otherwise it would sit at its template position until the first
    // Update.
    UpdateNumberPosition();
}

void NumberFX::CreateLevelUp(const HeroData& hd) {
    isLevelUp = true;
    // The slower ageing delays the fade-out, which starts at age 1.75, to about 2.9 seconds.
    speedMultiplier = 0.6f;
    // These stay unused for the level-up text, since Update computes its shimmering colour itself.
    r = g = b = 0;
    CreateNotice(hd, Texts() ? Texts()->GetText("LEVEL_UP") : "LEVEL_UP", 115, 38);
    Play(SoundManager::SFX::LEVEL_UP);
}

void NumberFX::CreateOutOfEnergy(const HeroData& hd) {
    speedMultiplier = 1;
    r = 0.75f, g = 0.25f, b = 0.5f;
    CreateNotice(hd, Texts() ? Texts()->GetText("OUT_OF_ENERGY") : "OUT_OF_ENERGY", 200, 25);
    Play(SoundManager::SFX::ALERT);
}

// Amplitude 0 and the default critMultiplier of 1 mean that notices rise straight, without sway or
// pulse.
void NumberFX::CreateNotice(const HeroData& hd, const std::string& text, float height, float fontSize) {
    heroData = hd.unit;
    x = hd.x;
    y = hd.y;
    isHero = true;
    numberH = height;
    if (engine::TextMesh* mesh = MakeText(PrefabFactory::EMPTY_TEXT_PREFAB)) {
        mesh->fontSize = fontSize;
        mesh->color = {0, 0, 0, 0};
        mesh->outlineColor = {0, 0, 0, 0};
        mesh->SetText(text);
    }
    numberScale = 0.25f;
    numberXAmplitude = 0;
    numberShowStatus = 0;
    numberShowAlpha = 0.5f;
    UpdateNumberPosition();
}

engine::TextMesh* NumberFX::MakeText(const std::string& prefabPath) {
    numberTextScale = {GameManager::DEFAULT_TEXT_SIZE, GameManager::DEFAULT_TEXT_SIZE, 1};
    engine::SceneObject* object = PrefabFactory::Create(prefabPath);
    if (!object) return nullptr;
    engine::TextMesh* text = object->GetComponent<engine::TextMesh>();
    if (!text) {
        object->Destroy();
        return nullptr;
    }
    object->name = "NumberText";
    object->SetParent(&Object());
    object->transform.localScale = numberTextScale;
    text->anchor = engine::TextAnchor::MIDDLE_CENTER;
    text->alignment = engine::TextAlignment::CENTER;
    text->autoSize = false;
    text->wrapWidth = 0;
    text->outlined = true;
    // Opacity 0 hides the text until the first Update applies the fade; r, g and b must therefore
    // be chosen before this call.
    text->color = {r, g, b, 0};
    text->outlineColor = {0, 0, 0, 0};
    numberText = engine::Ref<engine::TextMesh>(object->Handle(), text);
    return text;
}

void NumberFX::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    // Returning here halts age, height and fades together, so the number resumes where it stopped.
    if (gm && gm->showMenuConfirm) return;
    numberH += dt * (isLevelUp ? 50.0f : isHero ? 40.0f : 100.0f);
    UpdateNumberPosition();
    numberShowStatus += dt * speedMultiplier;
    // Opacity starts at 0.5 and gains 4 per second, so it is full after about an eighth of a
    // second.
    if (numberShowStatus < 0.5f && numberShowAlpha < 1) {
        numberShowAlpha = std::min(numberShowAlpha + 4 * dt, 1.0f);
        if (!isLevelUp) ApplyFade();
    }
    // The fade takes half a second in real time, whatever speedMultiplier is, so an ordinary
    // number lives about 2.25 seconds.
    if (numberShowStatus > 1.75f && numberShowAlpha > 0) {
        numberShowAlpha = std::max(numberShowAlpha - 2 * dt, 0.0f);
        if (!isLevelUp) ApplyFade();
        if (numberShowAlpha <= 0) removeMe = true;
    }
    // Recomputed every frame because the colour swings with the age; at speed 0.6 one swing takes
    // about a second. The opacity still comes from the fades above.
    if (isLevelUp)
        if (engine::TextMesh* text = numberText.Get()) {
            const float s = std::sin(10 * numberShowStatus);
            text->color = {0.9f + 0.1f * s, 0.75f - 0.1f * s, 0.5f + 0.2f * s, numberShowAlpha};
            text->outlineColor = {0.6f - 0.2f * s, 0.6f + 0.1f * s, 0.3f, numberShowAlpha};
        }
    if (removeMe) Object().Destroy();
}

void NumberFX::ApplyFade() {
    engine::TextMesh* text = numberText.Get();
    // Without a text the number still ages, so its object is removed on time.
    if (!text) return;
    text->color = {r, g, b, numberShowAlpha};
    // Damage-over-time ticks have a brown outline.
    text->outlineColor =
        isDOT ? engine::Color{0.5f, 0.25f, 0, numberShowAlpha} : engine::Color{0, 0, 0, numberShowAlpha};
}

void NumberFX::UpdateNumberPosition() {
    // Taken from the engine because the create methods call this too, with no dt of their own.
    const float dt = engine::Scene::Get().DeltaTime();
    // The speed is the remaining distance plus 50 per second: from 0 to 20 it starts at 70 and
    // slows toward 50. The constant part makes it arrive, and the limit prevents overshooting.
    if (xOffset < xTargetOffset)
        xOffset = std::min(xOffset + (xTargetOffset - xOffset + 50) * dt, xTargetOffset);
    else if (xOffset > xTargetOffset)
        xOffset = std::max(xOffset - (xOffset - xTargetOffset + 50) * dt, xTargetOffset);

    // Only the reference set at creation can match here; if none does, x and y keep their last
    // values.
    if (const Alien* alien = Alive(alienData)) {
        x = alien->alienData.x;
        y = alien->alienData.y;
    }
    if (const Hero* hero = Alive(heroData); hero && hero->heroData) {
        x = hero->heroData->x;
        y = hero->heroData->y;
    }
    if (const HeroHelper* helper = Alive(heroHelperData); helper && helper->heroHelperData) {
        x = helper->heroHelperData->x;
        y = helper->heroHelperData->y;
    }

    float scale = numberScale;
    // Pulses between 1 and 1.25 times the size; the position below uses the unpulsed numberScale.
    if (critMultiplier >= 2) scale *= 1 + 0.25f * std::abs(std::sin(0.05f * numberH));
    if (engine::TextMesh* text = numberText.Get()) {
        engine::Transform& t = text->Object().transform;
        // The sway follows the height, not time: one swing per 126 units or so, about 1.3 seconds
        // over an alien but 3.1 over a hero.
        t.localPosition = {numberScale * numberXAmplitude * std::sin(0.05f * numberH) + xOffset,
                           3 * numberScale + numberH, -0.4f};
        t.localScale = {scale * GameManager::DEFAULT_TEXT_SIZE, scale * GameManager::DEFAULT_TEXT_SIZE, 1};
    }
    // Grown after use, so the first placement shows a quarter of the size; full size follows after
    // about 0.75 seconds.
    numberScale = std::min(numberScale + dt, 1.0f);
    Object().transform.localPosition = {x, y, PlayfieldManager::GetObjectZOrder(y)};
}
