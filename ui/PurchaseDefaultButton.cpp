/*
 * Lets a button carry a price and react to what the player can afford. The affordability test runs
 * on every price change and every frame, and its result becomes the normal or greyed look of the
 * switchable parts; the look last applied is remembered in gfxSetUsed, so the parts are touched
 * just when it changes. A tap does not rely on that look but runs the same test again, then either
 * sends the click event or takes the refusal path, which picks a text and plays a sound.
 */
#include "ui/PurchaseDefaultButton.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/InfoTouchText.h"
#include "ui/TiledBar.h"
#include "ui/ToggleSpritePrefab.h"

// --- rules ---

bool PurchaseDefaultButton::CanPay(const PlayerData* pd, Currency c, int64_t costs) {
    // With a record the player data decides alone. The switch below answers for a missing record,
    // where gold, diamonds and alien tech are refused even at a price of 0.
    if (pd) return pd->CanAfford(c, costs);
    switch (c) {
        case Currency::GOLD:
        case Currency::DIAMONDS:
        case Currency::ALIEN_TECH:
        case Currency::CONDITIONAL_ALWAYS_DISABLED:
            return false;
        case Currency::NONE:
        case Currency::CONDITIONAL_CITY_LEVEL:
        case Currency::CONDITIONAL_ALWAYS_ENABLED:
        case Currency::KNUDDEL:
        case Currency::SEASON_CURRENCY:
            return true;
    }
    return false;
}

PurchaseDefaultButton::Refusal PurchaseDefaultButton::RefusalFor(const PlayerData* pd, Currency c,
                                                                 int64_t costs) {
    const LocalizationManager* lm = LocalizationManager::instance;
    // Without a record or a text source the refusal is empty: Refuse then shows no tooltip unless
    // disabledText is set, but still plays the sound.
    if (!pd || !lm) return {};
    // Strictly less, so a balance equal to the price names nothing missing: 500 gold against a
    // price of 500 falls through.
    if (c == Currency::GOLD && pd->GetCash() < costs)
        return {lm->GetText("INFO_PURCHASE_CASH_MISSING"), CASH_MISSING_TIME};
    if (c == Currency::ALIEN_TECH && pd->droneUpgradeData.alienTechAvailable < costs)
        return {lm->GetText("INFO_PURCHASE_ALIEN_TECH_MISSING"), ALIEN_TECH_MISSING_TIME};
    if (c == Currency::DIAMONDS && pd->GetCrystals() < costs)
        return {lm->GetText("INFO_PURCHASE_CRYSTALS_MISSING"), CRYSTALS_MISSING_TIME};
    return {};
}

PlayerData* PurchaseDefaultButton::Record() {
    return GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
}

// --- configuration ---

void PurchaseDefaultButton::SetCosts(int64_t value, Currency c) {
    costs = value;
    currency = c;
    UpdateVisibleAffordable();
}

void PurchaseDefaultButton::UpdateVisibleAffordable() {
    if (switchableComponents.empty()) return;
    const int look = CanPay(Record(), currency, costs) ? 0 : 1;
    // The early return for an unchanged look. A gfxSetUsed of -1 equals neither look and so always
    // gets past it.
    if (look == gfxSetUsed) return;
    gfxSetUsed = look;
    const float alpha = look == 1 ? GREYED_ALPHA : 1.0f;
    for (const engine::ObjectHandle& handle : switchableComponents) {
        engine::SceneObject* part = handle.Get();
        if (!part) continue;
        if (auto* bar = part->GetComponent<TiledBar>()) bar->SetVariation(look);
        auto* toggle = part->GetComponent<ToggleSpritePrefab>();
        if (toggle) toggle->SetVariation(look);
        // A sprite driven by a toggle keeps its opacity, because its variation already shows the
        // greyed state.
        if (auto* renderer = part->GetComponent<engine::SpriteRenderer>(); renderer && !toggle)
            renderer->color.a = alpha;
        // Texts take whole 8-bit opacities: 191 greyed.
        if (auto* text = part->GetComponent<engine::TextMesh>())
            text->color.a = look == 1 ? 191 / 255.0f : 1.0f;
    }
}

// --- per frame ---

void PurchaseDefaultButton::Update(float dt) {
    DefaultButton::Update(dt);
    UpdateVisibleAffordable();
}

// --- input ---

bool PurchaseDefaultButton::OnClick(float x, float y, int touchID) {
    // Cleared before the early returns, so an ignored tap does not leave the button pressed
    // either.
    pressed = false;
    longPressTriggered = false;
    if (globalLongPressClickBlock || Answered()) return true;
    // One tap per engine frame, as the plain button counts them.
    const uint64_t frame = engine::Scene::Get().FrameCount();
    if (lastTriggerFrame == frame) return true;
    lastTriggerFrame = frame;
    const PlayerData* pd = Record();
    if (CanPay(pd, currency, costs)) {
        SendClick();
    } else {
        // The look may date from before the balance fell, so it is brought up to date together
        // with the refusal.
        UpdateVisibleAffordable();
        Refuse(pd);
    }
    return true;
}

void PurchaseDefaultButton::Refuse(const PlayerData* pd) {
    Refusal refusal = RefusalFor(pd, currency, costs);
    // Replaces the text alone; the display time still follows the missing currency.
    if (!disabledText.empty()) refusal.text = disabledText;
    if (!refusal.text.empty()) {
        if (engine::SceneObject* tip = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT)) {
            // The tooltip points at the middle of the touch area's top edge.
            const engine::Vec3 p = Object().WorldPosition();
            if (auto* info = tip->GetComponent<InfoTouchText>()) {
                info->Create(refusal.text, "", p.x + width * 0.5f * touchScale, p.y + touchScale * height,
                             TOOLTIP_Z);
                info->SetAutoTimeout(refusal.time);
            }
            tip->transform.localPosition = {0, 0, 0};
            tip->transform.localScale = {1, 1, 1};
        }
    }
    if (GameManager::instance)
        if (SoundManager* sound = GameManager::instance->GetSoundManager())
            sound->PlaySFX(SoundManager::SFX::DISABLED_KLICK);
}
