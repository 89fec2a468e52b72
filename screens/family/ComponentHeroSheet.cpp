/*
 * Shows one hero's figure, level, experience and attributes, and lets improvement points be spent,
 * confirmed or taken back. Spending touches only this object: targetAttributes and
 * visualImprovementsAvailable hold the preview, while the hero's record changes on confirm or
 * reset. Taps and holds arrive over the event bus in OnEventReceived; Update turns holds into
 * repeated spending and lets visualAttributes catch up with the targets. UpdateButtonSet compares
 * the preview with the record, so it has to run after either one changes. Create must come first,
 * and Dispose ends the bus registration.
 */
#include "screens/family/ComponentHeroSheet.h"

#include <algorithm>
#include <cmath>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "state/HeroUpgradeData.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using namespace familywidgets;
using EventType = GameEventManager::EventType;
using Attr = HeroUpgradeData::Attributes;
using ICM = InputControlManager;

constexpr float kRowStep = 108;
constexpr float kTooltipZ = -20;
constexpr float kInfoTime = 3.5f;
constexpr float kNoCrystalsTime = 2.5f;

void Send(EventType et, GameEventManager::EventObject o = {}) {
    if (GameEventManager::instance) GameEventManager::instance->SendEvent(et, std::move(o));
}

// The timeout is set only when the tooltip's Create reports success.
void Tooltip(const std::string& text, float x, float y, float time) {
    if (auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT))
        if (tip->Create(text, "", x, y, kTooltipZ)) tip->SetAutoTimeout(time);
}

// Passes the value on as a whole number of hundredths. Rounding comes before the cast, which would
// otherwise cut off: 0.126 becomes 13, not 12.
std::string Hundredths(float v) {
    return HUDManager::GetNumberText2Digits100(static_cast<int>(std::nearbyint(v * 100)));
}

}  // namespace

// Looks the hero up in the player's record on each call instead of keeping a pointer. The result
// is null without a record, so callers check it.
HeroUpgradeData* ComponentHeroSheet::Hero() const {
    PlayerData* pd = Record();
    return pd ? pd->GetHeroUpgradeData(heroID) : nullptr;
}

DefaultButton* ComponentHeroSheet::ResetButton() const {
    engine::SceneObject* o = resetButton.Get();
    return o ? o->GetComponent<DefaultButton>() : nullptr;
}

void ComponentHeroSheet::Create(HeroData::HeroID id, float w, float s, float sc) {
    spacer = s;
    scale = sc > 0 ? sc : 1;
    heroID = id;
    width = w;
    heroData = std::make_unique<HeroData>();
    heroData->Create(id, 0, 0);
    HeroUpgradeData* hero = Hero();
    visualImprovementsAvailable = hero ? hero->improvementsAvailable : 0;
    // Decided once, from the points stored at opening. A reset can add points later, but it also
    // closes the sheet, so no confirm button has to be built afterwards.
    hideConfirmButton = visualImprovementsAvailable < 1;
    // The difference of 112 is the height of the confirm button. The rows are placed downward from
    // H, so they keep their distance from the top edge in both cases.
    height = hideConfirmButton ? s + 600 : s + 712;
    const float H = height;
    engine::SceneObject* self = &Object();
    // Touch depth for the sheet's buttons, one above the sheet's own.
    const float tz = ICM::HERO_SHEET_Z + 1;

    // The hero's figure with its weapon, first walking frame.
    heroSprite = MakeSprite("", self, {72, H - 212, -0.1f}, 1.2f);
    heroWeapon = MakeSprite("", self, {72, H - 212, -0.2f}, 1.2f);
    const std::pair<engine::ObjectHandle*, std::string> figures[] = {
        {&heroSprite, heroData->heroUnitSpriteSheetWalk}, {&heroWeapon, heroData->heroWeaponSpriteSheetWalk}};
    for (const auto& [object, sheet] : figures) {
        if (sheet.empty() || !object->Get()) continue;
        const std::vector<engine::SpritePtr> frames = MenuSprites::LoadSheet("GFX/" + sheet);
        if (auto* renderer = object->Get()->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = frames.empty() ? nullptr : frames.front();
    }

    // Name and level, with the reset button after it.
    std::string nameKey;
    switch (hero ? hero->heroID : HeroData::HeroID::NONE) {
        case HeroData::HeroID::DAUGHTER:
            nameKey = "DAUGHTER_NAME";
            break;
        case HeroData::HeroID::DAD:
            nameKey = "DAD_NAME";
            break;
        case HeroData::HeroID::MOM:
            nameKey = "MOM_NAME";
            break;
        case HeroData::HeroID::NONE:
            break;
    }
    // The stored level counts from zero, so the text below adds one: level 0 reads as 1.
    const int level = hero ? hero->level : 0;
    levelText = MakeText(self,
                         (nameKey.empty() ? std::string() : GameTexts::GetText(nameKey)) + ", " +
                             GameTexts::GetText("LEVEL") + " " + HUDManager::GetNumberText(level + 1),
                         40, {160, H - 36, -0.1f});
    // The reset button follows the text, whose width depends on the language and the level, so the
    // text must exist before it can be measured.
    const float tw = Measured(levelText).x;
    if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON)) {
        object->SetParent(self);
        object->transform.localPosition = {160 + tw + s * 0.25f, H - 72, -0.1f};
        resetButton = object->Handle();
        resetButtonBar = MakeBar(object, {"HUD/default_red_bar2_120x88"}, 80, 72, {0, 0, -0.1f});
        resetButtonIcon = MakeSprite("GFX/Menu/icon_reset_active", resetButtonBar.Get(), {40, 36, -0.1f}, 1);
        if (auto* button = object->GetComponent<DefaultButton>()) {
            engine::SceneObject* content = resetButtonBar.Get() ? resetButtonBar.Get() : object;
            button->CreateDynamic(content, 80, 72, scale, tz);
            // The event carries the hero's record as its payload. The answer to the confirm is
            // later compared with Hero(), so that a sheet reacts only to its own hero.
            button->SetClickEvent(EventType::GAME_EVENT_START_RESET_CHARACTER, hero);
            button->SetContentHolderExtraSizeMultiplier(0.08f);
        }
    }

    // Experience row.
    const float L = H - 36 - 1.5f * s - 72;
    // Length of the experience bar, 96 less than its frame, which leaves 48 at each end. With w =
    // 1000 and s = 40 the frame is 672 wide from x = 160 and the bar 576 wide from x = 208, which
    // is a scale of 576 / 32 = 18.
    const float B = w - 288 - s - 96;
    const float maxXp = hero ? static_cast<float>(hero->GetMaxLevelXp()) : 1;
    // A missing hero or a maximum of zero gives an empty bar instead of a division by zero. With
    // 150 of 600 points the share is 0.25, and a bar of 576 is filled to 144.
    const float share = hero && maxXp > 0 ? static_cast<float>(hero->levelXp) / maxXp : 0;
    levelBarOuter =
        MakeSprite("GFX/Menu/level_bar_bg_32", self, {208, L + 8, -0.1f}, engine::Vec3{B / 32, 1.75f, 1});
    levelBarInner = MakeSprite("GFX/Menu/level_bar_yellow_32", self, {208, L + 8, -0.2f},
                               engine::Vec3{B * share / 32, 1.75f, 1});
    // The frame stands behind the fill: its stand-in art has no window to show the fill through.
    levelHolder = MakeBar(self, {"Menu/level_bar_224x72"}, w - 288 - s, 72, {160, L, -0.05f});
    levelXPText = MakeText(self,
                           HUDManager::GetNumberText(hero ? hero->levelXp : 0) + " / " +
                               HUDManager::GetNumberText(hero ? hero->GetMaxLevelXp() : 0) + " " +
                               GameTexts::GetText("XP"),
                           32, {(w - 288) / 2 + 160, L + 38, -0.3f}, engine::TextAnchor::MIDDLE_CENTER,
                           engine::TextAlignment::CENTER);
    improvementsIcon = MakeSprite("GFX/Menu/icon_level_64", self, {w - 88, L + 36, -0.1f}, 0.85f);
    improvementsText = MakeText(self, HUDManager::GetNumberText(visualImprovementsAvailable), 42,
                                {w - 56, L + 36, -0.1f}, engine::TextAnchor::MIDDLE_LEFT,
                                engine::TextAlignment::LEFT, PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
    improvementsBarBG = MakeBar(self, {"HUD/default_bar_fade_144x64"}, 164, 64, {w - 148, L + 2, 0});

    // The four attribute rows.
    const float r0 = L - (s + 43.2f + 16);
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<size_t>(i);
        const float R = r0 - kRowStep * static_cast<float>(i);
        // Shown and target values start equal, so nothing counts up and no preview is pending when
        // the sheet opens.
        visualAttributes[u] = targetAttributes[u] = hero ? hero->GetAttribute(i) : 0;
        if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON)) {
            object->SetParent(self);
            object->transform.localPosition = {s + 54, R + 4, 0};
            object->transform.localScale = {1.0384616f, 1.0384616f, 1};
            attributeIconButton[u] = object->Handle();
            engine::SceneObject* content = MenuSprites::MakeEmpty(object, {0, 0, 0});
            MakeSprite("GFX/Menu/icons_char_button_96", content, {0, 0, -0.1f}, 1);
            MakeSprite(GetAttributeImage(i), content, {0, 0, -0.2f}, 1);
            if (auto* button = object->GetComponent<DefaultButton>()) {
                button->CreateDynamic(content ? content : object, 108, 108, scale, tz, true);
                button->SetClickEvent(EventType::GAME_EVENT_ATTRIBUTE_INFO, i);
            }
        }
        attributeText[u] = MakeText(self, GetAttributeText(i), 38, {2 * s + 108, R + 28, -0.1f});
        // The wrap width leaves room for the icon (108), the plus button (128) and three spacers;
        // 108 + 128 is the 236 in the formula.
        attributeDesc[u] = MakeText(self, GetAttributeDescText(i), 28, {2 * s + 108, R, -0.1f},
                                    engine::TextAnchor::MIDDLE_LEFT, engine::TextAlignment::LEFT,
                                    PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB,
                                    (w - 3 * s - 236) / GameManager::DEFAULT_TEXT_SIZE,
                                    GameManager::GetSubFaceColor(), GameManager::GetSubOutlineColor());
        // The text is anchored at its middle and its line count varies, so it is moved down by
        // half its measured height. That puts its top edge at R however many lines it has. It is
        // done once; later text changes keep this position.
        MenuText::Place(attributeDesc[u], {2 * s + 108, R - Measured(attributeDesc[u]).y / 2, -0.1f});

        attributeButton[u] =
            MakeBarButton(self, {w - 128, R - 48, -0.1f}, BLUE_BAR, 128, 96, scale, tz, 0.3f);
        // The label shows what the next point would add, which depends on the value already
        // reached. IncreaseAttribute and Reset therefore have to rewrite it.
        attributeButtonText[u] = MakeText(
            attributeButton[u].bar.Get(),
            "+ " + HUDManager::GetNumberText(HeroUpgradeData::GetAttributeIncrease(visualAttributes[u])), 36,
            {64, 48, -0.1f}, engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER,
            PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB);
        if (PurchaseDefaultButton* b = attributeButton[u].Get()) {
            if (attributeButtonText[u].Get()) b->AddSwitchableComponent(attributeButtonText[u].Get());
            b->SetDisabledClickText(GameTexts::GetText("NO_IMPROVEMENT_POINTS"));
            // A click spends a point at once through IncreaseAttribute; the hold event only marks
            // the row as held, and Update does the spending.
            b->SetClickEvent(EventType::GAME_EVENT_INCREASE_ATTRIBUTE, i);
            b->SetHoldEvent(EventType::GAME_EVENT_INCREASE_ATTRIBUTE_HOLD, i);
        }
    }

    // The confirm button, greyed until a point is pending.
    if (!hideConfirmButton) {
        const float cw = 0.6f * w;
        // The height a fifth row would have; the confirm button hangs below it.
        const float r4 = r0 - 4 * kRowStep;
        confirmButton = MakeBarButton(self, {w / 2 - cw / 2, r4 - 1.5f * s - 56, -0.1f}, BLUE_BAR, cw, 112,
                                      scale, tz, 0.15f);
        confirmButtonText =
            MakeText(confirmButton.bar.Get(), GameTexts::GetText("CONFIRM_HERO_SHEET"), 32,
                     {cw / 2, 56, -0.1f}, engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER);
        if (PurchaseDefaultButton* b = confirmButton.Get()) {
            if (confirmButtonText.Get()) b->AddSwitchableComponent(confirmButtonText.Get());
            b->SetClickEvent(EventType::GAME_EVENT_INCREASE_ATTRIBUTES_CONFIRM);
        }
        SetEnabled(confirmButton, false);
    }

    // Runs after the buttons exist, since it sets their states from the handles. With a confirm
    // button it also clears the discard flag, as nothing is pending yet.
    UpdateButtonSet();
    if (GameEventManager::instance) {
        GameEventManager::instance->Register(this);
        registered_ = true;
    }
}

// --- texts ---

std::string ComponentHeroSheet::GetAttributeImage(int v) const {
    switch (v) {
        case 0:
            return "GFX/Menu/icons_chara_heart_96";
        case 1:
            return "GFX/Menu/icons_chara_energy_96";
        case 2:
            return "GFX/Menu/icons_chara_regeneration_96";
        // Covers attribute 3 and also values out of range, where the text methods below return an
        // empty string.
        default:
            return "GFX/Menu/icons_chara_crit2_96";
    }
}

std::string ComponentHeroSheet::GetAttributeText(int v) const {
    static const char* const kKeys[4] = {"ATTRIBUTE_LIFE", "ATTRIBUTE_ENERGY", "ATTRIBUTE_REGENERATION",
                                         "ATTRIBUTE_COMBAT"};
    if (v < 0 || v > 3) return "";
    // Reads the shown value, not the target, so the number in the row runs along with the
    // count-up.
    return GameTexts::GetText(kKeys[v]) + ": " + std::to_string(visualAttributes[static_cast<size_t>(v)]);
}

std::string ComponentHeroSheet::GetAttributeDescText(int v) const {
    if (v < 0 || v > 3) return "";
    const int value = visualAttributes[static_cast<size_t>(v)];
    switch (v) {
        case 0:
        case 1: {
            std::string text = GameTexts::GetText(v == 0 ? "ATTRIBUTE_LIFE_DESC" : "ATTRIBUTE_ENERGY_DESC");
            text = GameTexts::Replace(text, "$NR1", std::to_string(value));
            // The cast relies on v being the enumerator's value for life and energy. These two
            // rows show the attribute itself and the regeneration that follows from it.
            return GameTexts::Replace(
                text, "$NR2", Hundredths(HeroUpgradeData::GetRegeneration(static_cast<Attr>(v), value)));
        }
        case 2: {
            const std::string r = Hundredths(HeroUpgradeData::GetRegeneration(Attr::REGENERATION, value));
            std::string text =
                GameTexts::Replace(GameTexts::GetText("ATTRIBUTE_REGENERATION_DESC"), "$NR1", r);
            return GameTexts::Replace(text, "$NR2", r);
        }
        default: {
            const HeroUpgradeData* hero = Hero();
            WeaponManager* wm = GM() ? GM()->GetWeaponManager() : nullptr;
            const WeaponData* weapon = hero && wm ? wm->GetWeaponByID(hero->weaponSelectedID) : nullptr;
            // The damage is rounded before it is scaled, so both ends of the range start from a
            // whole number. Without a hero, weapon manager or weapon it is 0 and both ends read 0.
            const float d = weapon ? std::nearbyint(weapon->GetDamage()) : 0;
            const auto damage = [d](float f) {
                return HUDManager::GetNumberText(static_cast<int64_t>(std::nearbyint(d * f)));
            };
            std::string text = GameTexts::GetText("ATTRIBUTE_COMBAT_DESC_NEW");
            // The range reaches 100 attribute points to either side of the value, at a tenth of a
            // percent per point. A value of 200 with a weapon damage of 50 gives 10 and 30 percent
            // for $NR1 and $NR3, and 50 * 1.1 = 55 and 50 * 1.3 = 65 for $NR2 and $NR4.
            text = GameTexts::Replace(
                text, "$NR1", HUDManager::GetNumberText1Digit(static_cast<float>(value - 100) * 0.1f));
            text = GameTexts::Replace(
                text, "$NR3", HUDManager::GetNumberText1Digit(static_cast<float>(value + 100) * 0.1f));
            text = GameTexts::Replace(text, "$NR2", damage(1 + static_cast<float>(value - 100) * 0.001f));
            return GameTexts::Replace(text, "$NR4", damage(1 + static_cast<float>(value + 100) * 0.001f));
        }
    }
}

std::string ComponentHeroSheet::GetAtttributeInfoText(int v) const {
    static const char* const kKeys[4] = {"ATTRIBUTE_LIFE_DESC_FIRST", "ATTRIBUTE_ENERGY_DESC_FIRST",
                                         "ATTRIBUTE_REGENERATION_DESC_FIRST",
                                         "ATTRIBUTE_COMBAT_DESC_FIRST_NEW"};
    return v >= 0 && v <= 3 ? GameTexts::GetText(kKeys[v]) : "";
}

// Both texts are built from visualAttributes, so that value must be updated before the call. The
// index is not checked here; Update passes 0 to 3.
void ComponentHeroSheet::SetRowTexts(int i) {
    MenuText::SetText(attributeText[static_cast<size_t>(i)], GetAttributeText(i));
    MenuText::SetText(attributeDesc[static_cast<size_t>(i)], GetAttributeDescText(i));
}

// --- spending ---

void ComponentHeroSheet::IncreaseAttribute(int i) {
    // Event payloads come in here directly, so this check guards the arrays. It also stops a hold
    // or a bulk step once the points run out.
    if (i < 0 || i > 3 || visualImprovementsAvailable <= 0) return;
    const auto u = static_cast<size_t>(i);
    // The increase is worked out from the target, not from the shown value, which may still be
    // counting up. Quick taps therefore build on each other correctly, and the record stays as it
    // was.
    targetAttributes[u] += HeroUpgradeData::GetAttributeIncrease(targetAttributes[u]);
    --visualImprovementsAvailable;
    MenuText::SetText(
        attributeButtonText[u],
        "+ " + HUDManager::GetNumberText(HeroUpgradeData::GetAttributeIncrease(targetAttributes[u])));
    MenuText::SetText(improvementsText, HUDManager::GetNumberText(visualImprovementsAvailable));
    PlaySound(SoundManager::SFX::CHARACTER_UPGRADE);
    // Needed after every point: the first one enables the confirm button, and the last one
    // disables the plus buttons.
    UpdateButtonSet();
}

void ComponentHeroSheet::UpdateButtonSet() {
    const HeroUpgradeData* hero = Hero();
    const int stored = hero ? hero->improvementsAvailable : 0;
    if (confirmButton.Get()) {
        // Spending takes one point at a time and nothing gives single points back, so a different
        // count means an open preview. With 3 points stored, two taps leave 1 and the preview is
        // pending; a confirm stores the 1 and the two are equal again.
        const bool pending = visualImprovementsAvailable != stored;
        SetEnabled(confirmButton, pending);
        if (GM()) GM()->willDiscardFamilyUpgradeOnClosing = pending;
    }
    for (const BarButton& b : attributeButton) SetEnabled(b, visualImprovementsAvailable > 0);
    // Goes by the stored points, so a preview alone does not bring the reset button up. At level 0
    // the product is 0 and the button stays hidden.
    SetActive(resetButton, hero && stored < HeroUpgradeData::IMPROVEMENTS_PER_LEVEL * hero->level);
}

// --- per frame ---

void ComponentHeroSheet::Update(float dt) {
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<size_t>(i);
        const int diff = targetAttributes[u] - visualAttributes[u];
        // Values only count upward. A reset can put a target below the shown number, which then
        // stays as it is while the sheet closes.
        if (diff <= 0) continue;
        // A gap of 30 moves by 30 / 7 = 4 and the next one of 26 by 3; below 14 the step is 1. The
        // step is never larger than the gap, so the value cannot pass its target.
        visualAttributes[u] += CountUpStep(diff);
        SetRowTexts(i);
    }
    bool held = false;
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<size_t>(i);
        if (onHold[u] < 1) continue;
        held = true;
        // One timer serves all four rows, so a hold that moves to another button goes on at the
        // pace already reached.
        longPressDelay -= dt;
        if (longPressDelay < 0) {
            // Each repeat shortens the wait for the next: 0.6 s before the first, then 0.5, 0.4,
            // 0.3, 0.2 and 0.1, and from the sixth repeat on the floor of 0.025. The floor keeps
            // the interval from reaching zero or going negative.
            longPressDelayMax = std::max(longPressDelayMax - LONG_PRESS_DECAY, LONG_PRESS_MIN);
            longPressDelay = longPressDelayMax;
            IncreaseAttribute(i);
            // At full pace a large stock is spent in bulk: with 1600 points left after the regular
            // one, 1600 / 500 = 3 more follow in the same frame. The bound is worked out anew on
            // each pass, so it can shrink while points are spent.
            if (longPressDelayMax <= LONG_PRESS_MIN && visualImprovementsAvailable >= 500)
                for (int k = 0; k < visualImprovementsAvailable / 500; ++k) IncreaseAttribute(i);
        }
        // Runs down unless a new hold event renews it. Starting from two frames, it bridges one
        // update without an event, and a released button soon stops counting.
        --onHold[u];
    }
    // With no row held the pace falls back, so the next hold starts slowly again.
    if (!held) longPressDelay = longPressDelayMax = LONG_PRESS_MAX;
}

// --- events ---

void ComponentHeroSheet::OnEventReceived(const GameEventManager::GameEvent& ge) {
    switch (ge.eventType) {
        case EventType::GAME_EVENT_INCREASE_ATTRIBUTE:
            IncreaseAttribute(ge.eventObject.AsInt());
            break;
        case EventType::GAME_EVENT_INCREASE_ATTRIBUTE_HOLD: {
            const int i = ge.eventObject.AsInt();
            // Only marks the row; Update does the timing, so the number of hold events does not
            // change how fast points are spent.
            if (i >= 0 && i < 4) onHold[static_cast<size_t>(i)] = HOLD_FRAMES;
            break;
        }
        case EventType::GAME_EVENT_ATTRIBUTE_INFO: {
            const int i = ge.eventObject.AsInt();
            if (i < 0 || i > 3) break;
            if (engine::SceneObject* icon = attributeIconButton[static_cast<size_t>(i)].Get()) {
                const engine::Vec3 p = icon->WorldPosition();
                Tooltip(GetAtttributeInfoText(i), p.x, p.y, kInfoTime);
            }
            break;
        }
        case EventType::GAME_EVENT_INCREASE_ATTRIBUTES_CONFIRM: {
            HeroUpgradeData* hero = Hero();
            if (!hero) break;
            // The record takes the remaining points and the targets, not the shown values, so a
            // confirm during the count-up loses nothing.
            hero->improvementsAvailable = visualImprovementsAvailable;
            for (int i = 0; i < 4; ++i) hero->SetAttribute(i, targetAttributes[static_cast<size_t>(i)]);
            // With points left the sheet stays open, and since record and preview now agree, the
            // confirm button turns grey again. With none left the sheet closes, and the discard
            // flag is cleared before the close event goes out.
            if (visualImprovementsAvailable > 0) {
                UpdateButtonSet();
            } else {
                if (GM()) GM()->willDiscardFamilyUpgradeOnClosing = false;
                Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::HERO_SHEET_Z);
            }
            PlaySound(SoundManager::SFX::CHARACTER_CONFIRM);
            break;
        }
        case EventType::GAME_EVENT_CONFIRM_DISCARD_FAMILY_UPGRADE:
            // The preview lives only in this object, so discarding it needs no change to the
            // record: clearing the flag and closing is enough.
            if (GM()) GM()->willDiscardFamilyUpgradeOnClosing = false;
            Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::HERO_SHEET_Z);
            PlaySound(SoundManager::SFX::DISABLED_KLICK);
            break;
        case EventType::GAME_EVENT_CONFIRM_RESET_CHARACTER:
            // Once per confirm, for the hero this sheet shows: a reset made a moment ago costs the
            // full price again, so a second accept of the same confirm would be paid twice. Only a
            // paid reset uses the answer up; one refused for want of crystals leaves the confirm
            // open, and its accept must still work once the player has them.
            if (!PurchaseRequest::IsOpen(ge) || ge.eventObject.As<HeroUpgradeData>() != Hero()) break;
            if (Reset())
                PurchaseRequest::Book(ge);
            else if (GM())
                GM()->ReopenConfirmAnswer(ge.eventObjectOpt);
            break;
        default:
            break;
    }
}

bool ComponentHeroSheet::Reset() {
    HeroUpgradeData* hero = Hero();
    PlayerData* pd = Record();
    if (!hero || !pd) return false;
    const int64_t now = GameManager::Now();
    // The price is read before ResetAttributes, because a reset affects what the next one costs.
    // Both calls get the same time.
    const int price = hero->GetResetPrice(now);
    // A free reset passes whatever the balance. A refusal returns before anything has changed, so
    // the preview and the record stay as they were.
    if (price > 0 && pd->crystals < price) {
        Tooltip(GameTexts::GetText("RESET_CHARACTER_NOT_ENOUGH_CRYSTALS"),
                std::floor(static_cast<float>(engine::Screen::Width()) / 2),
                std::floor(static_cast<float>(engine::Screen::Height()) / 2), kNoCrystalsTime);
        return false;
    }
    hero->ResetAttributes(now);
    for (int i = 0; i < 4; ++i) {
        const auto u = static_cast<size_t>(i);
        targetAttributes[u] = HeroUpgradeData::ATTRIBUTE_START_VALUE;
        MenuText::SetText(
            attributeButtonText[u],
            "+ " + HUDManager::GetNumberText(HeroUpgradeData::GetAttributeIncrease(targetAttributes[u])));
    }
    // Takes the count from the record after the reset, which also drops points spent in an open
    // preview. UpdateButtonSet then finds nothing pending and, if there is a confirm button,
    // clears the discard flag before the close events are sent.
    visualImprovementsAvailable = hero->improvementsAvailable;
    UpdateButtonSet();
    MenuText::SetText(improvementsText, HUDManager::GetNumberText(visualImprovementsAvailable));
    if (price > 0) pd->RemoveCrystals(price);
    PlaySound(SoundManager::SFX::CHARACTER_CONFIRM);
    // Two overlays are closed, the confirm question first and then the sheet below it.
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::CONFIRM_SELECTION_Z);
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::HERO_SHEET_Z);
    return true;
}

// --- life cycle ---

void ComponentHeroSheet::Dispose() {
    // However the sheet closed (an outer tap skips the discard question), its preview is gone, so
    // the next sheet must not ask about it.
    if (GM()) GM()->willDiscardFamilyUpgradeOnClosing = false;
    for (BarButton& b : attributeButton) DisposeButton(b);
    for (const engine::ObjectHandle& h : attributeIconButton)
        if (engine::SceneObject* o = h.Get())
            if (auto* b = o->GetComponent<DefaultButton>()) b->Dispose();
    DisposeButton(confirmButton);
    if (DefaultButton* b = ResetButton()) b->Dispose();
    // The flag makes a repeated Dispose, or one without a registration, skip this step.
    if (registered_ && GameEventManager::instance) GameEventManager::instance->Unregister(this);
    registered_ = false;
}

// Passes the call on to the buttons only. The null checks cover a sheet built without a confirm
// button.
void ComponentHeroSheet::Show() {
    for (const BarButton& b : attributeButton)
        if (PurchaseDefaultButton* p = b.Get()) p->Show();
    if (PurchaseDefaultButton* p = confirmButton.Get()) p->Show();
    if (DefaultButton* b = ResetButton()) b->Show();
}

void ComponentHeroSheet::Hide() {
    for (const BarButton& b : attributeButton)
        if (PurchaseDefaultButton* p = b.Get()) p->Hide();
    if (PurchaseDefaultButton* p = confirmButton.Get()) p->Hide();
    if (DefaultButton* b = ResetButton()) b->Hide();
}
