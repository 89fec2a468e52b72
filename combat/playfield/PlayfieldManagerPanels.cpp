// The hero panels at the right edge of the combat screen (portrait, weapon, life, energy and
// experience bars with numbers, the ulti gauge, the helper gauge with its count), the selection of
// a hero as the playfield shows it, the two attack buttons' looks, the helper's use from its button
// and the common opacity of every control.

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/playfield/ControlRules.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SpriteResourceManager.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "state/CraftingData.h"
#include "state/HeroUpgradeData.h"
#include "ui/MenuSprites.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using engine::Color;

// The panels stand this far from the right edge and from the bottom (reference pixels), one
// below the other; the helper gauge stands left of its panel, a little lower, and the gauges of
// heroes not selected step this far right.
constexpr float kPanelRight = 160;
constexpr float kPanelTop = 880;
// The panel index is multiplied by this and subtracted, so panel 0 is the highest and panel 2 the
// lowest.
constexpr float kPanelStep = 235;
constexpr float kHelperLeft = 160;
constexpr float kHelperDown = 8;
constexpr float kHelperStepAside = 12;
// The selected panel's size factor.
constexpr float kSelectedScale = 1.1f;
// The bar sprite (32 x 32, pivot at its lower left) and the mask sprite.
const std::string kBar = "GFX/HUD/white32x32_bottom_left";
// Sizes are turned into scale factors by dividing by this. A bar 64 wide gets an x scale of 2, and
// changing the sprite's pixel size without changing this value would resize every bar and mask.
constexpr float kBarPixels = 32;
// Bar colours (the alpha is the controls' opacity).
constexpr Color kLifeFrame{0.47f, 0.12f, 0.18f, 1};
constexpr Color kLifeFill{0.97f, 0.46f, 0.4f, 1};
constexpr Color kEnergyFrame{0.05f, 0.23f, 0.35f, 1};
constexpr Color kEnergyFill{0.38f, 0.72f, 0.61f, 1};
constexpr Color kXPFrame{0.05f, 0.67f, 0.55f, 1};
constexpr Color kXPFill{0.96f, 0.855f, 0.1f, 1};
// The ulti gauge's centre on the panel.
constexpr float kUltiX = 57;
constexpr float kUltiY = 3;
// Seconds per frame of a full ulti gauge and of a full helper gauge.
constexpr float kUltiFramePeriod = 0.1f;
// Both periods go to ControlRules::GaugeFrame together with animationT, which picks the frame
// shown.
constexpr float kHelperFramePeriod = 0.2f;
// Font sizes of the life and energy numbers and of the helper count.
constexpr float kPanelNumberSize = 24;
constexpr float kHelperNumberSize = 28;
// Controls and panels lie this much in front of the playfield.
constexpr float kControlZ = -0.1f;

const std::string kUltiGauge = "GFX/CombatHUD/UI_character_batch_ulti_01";
const std::string kHelperFill = "GFX/CombatHUD/UI_utility_filler_01";

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Gives null both when the object behind the handle is gone and when it has no sprite renderer.
// SetColor builds on this, so callers may pass handles that were never filled, such as the ulti
// sprite of a hero without an ulti.
engine::SpriteRenderer* RendererOf(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Replaces the whole colour including alpha, so callers must pass the sprite's full tint and not
// just an opacity.
void SetColor(engine::ObjectHandle h, Color c) {
    if (engine::SpriteRenderer* r = RendererOf(h)) r->color = c;
}

void SetScale(engine::ObjectHandle h, float sx, float sy) {
    if (engine::SceneObject* o = h.Get()) o->transform.localScale = {sx, sy, 1};
}

// The opacity passes through ControlRules::TextAlpha, so text need not fade exactly like the
// sprites. The outline colour follows that alpha for outlined text and otherwise keeps alpha 1.
void SetTextAlpha(engine::ObjectHandle h, float a, bool outline) {
    const float alpha = ControlRules::TextAlpha(a);
    hudelements::SetTextColors(h, {1, 1, 1, alpha}, {0, 0, 0, outline ? alpha : 1});
}

// Because the sprite's pivot is its lower left corner, p is the bar's lower left and a change of
// scale grows it to the right and upwards. UpdatePanels relies on this when it sets nothing but
// the scale of the inner bars.
engine::SceneObject* MakeBar(engine::SceneObject* parent, engine::Vec3 p, float w, float h, Color c) {
    return MenuSprites::MakeSprite(kBar, parent, p, {w / kBarPixels, h / kBarPixels, 1}, c);
}

// A mask of edge `size` with its lower left at p, cutting its rectangle out of `shown`, which
// then draws only outside it.
engine::SceneObject* MakeMask(engine::SceneObject* parent, engine::Vec3 p, float size,
                              engine::ObjectHandle shown) {
    // The mask takes the same 32 pixel sprite as the bars, so a size of 128 becomes a scale of 4.
    // The sprite in `shown` must exist before this call, as its mask interaction is set here; an
    // empty handle leaves that step out.
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_MASK);
    if (!object) return nullptr;
    object->SetParent(parent);
    object->transform.localPosition = p;
    object->transform.localScale = {size / kBarPixels, size / kBarPixels, 1};
    if (auto* mask = object->GetComponent<engine::SpriteMask>()) mask->sprite = MenuSprites::LoadCached(kBar);
    if (engine::SpriteRenderer* r = RendererOf(shown))
        r->maskInteraction = engine::MaskInteraction::VISIBLE_OUTSIDE_MASK;
    return object;
}

// The index is not checked here, so selectedSquadMember must lie within squadData.
// SelectSquadMember leaves that check to the squad.
const HeroData& SelectedOf(const Squad& sq) {
    return sq.squadData[static_cast<size_t>(sq.selectedSquadMember)];
}

// Lets the result of a creation call that may return null be stored directly; null becomes an
// empty handle, which the helpers above pass over.
engine::ObjectHandle HandleOf(const engine::SceneObject* o) {
    return o ? o->Handle() : engine::ObjectHandle();
}

// The number text of a panel or gauge: centred, white; the helper count carries a black outline.
engine::SceneObject* MakeNumber(engine::SceneObject* parent, engine::Vec3 p, float fontSize, bool outlined,
                                const std::string& text) {
    hudelements::TextStyle style;
    style.anchor = engine::TextAnchor::MIDDLE_CENTER;
    style.alignment = engine::TextAlignment::CENTER;
    style.fontSize = fontSize;
    engine::SceneObject* object = hudelements::MakeText(
        outlined ? PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB : PrefabFactory::EMPTY_PLAIN_NUMBER_TEXT_PREFAB,
        parent, p, GameManager::DEFAULT_TEXT_SIZE, style, text);
    // The prefab choice and this flag both follow `outlined`, so the mesh and its prefab agree.
    if (engine::TextMesh* mesh = hudelements::Mesh(HandleOf(object))) mesh->outlined = outlined;
    return object;
}

}  // namespace

// --- layout ---

void PlayfieldManager::CreatePanels() {
    const GameManager* gm = GameManager::instance;
    // Must be set before the panels are made, since CreatePanel reads it for the x position.
    // Unlike the other distances it is not multiplied by the scale.
    notchOffsetX = gm && gm->IsIPhoneXGeneration() ? 64 : 0;
    ultiReadySprites = MenuSprites::LoadSheet("GFX/CombatHUD/UI_character_batch_ulti_02");
    helperReadySprites = MenuSprites::LoadSheet("GFX/CombatHUD/UI_utility_filler_02");
    for (size_t i = 0; i < 3; ++i) CreatePanel(i);
    // Comes after all three panels, because it works on the positions and handles that CreatePanel
    // stores.
    UpdateVSquadSelect();
}

void PlayfieldManager::CreatePanel(size_t i) {
    const Squad* sq = squad.Get();
    if (!sq) return;
    const HeroData& hd = sq->squadData[i];
    const float s = scale;
    vSquadSelectX[i] = ScreenW() - kPanelRight * s - notchOffsetX;
    // At scale 1 the three panels stand at y 880, 645 and 410, and their helper gauges 8 lower at
    // 872, 637 and 402. The positions are kept in arrays because UpdateVSquadSelect places the
    // gauges from them again.
    vSquadSelectY[i] = kPanelTop * s - kPanelStep * s * static_cast<float>(i);
    vSquadHelperX[i] = vSquadSelectX[i] - kHelperLeft * s;
    vSquadHelperY[i] = vSquadSelectY[i] - kHelperDown * s;

    ToggleSpritePrefab* frameToggle =
        MakeToggle({"GFX/CombatHUD/UI_character_batch_01", "GFX/CombatHUD/UI_character_batch_02"}, &Object(),
                   {vSquadSelectX[i], vSquadSelectY[i], kControlZ}, s);
    if (!frameToggle) return;
    vSquadSelect[i] = engine::Ref<ToggleSpritePrefab>(frameToggle);
    // Everything parented to the frame uses unscaled panel coordinates and takes the scale from
    // it, so the enlargement of a selected panel carries the portrait, bars and numbers along. A
    // more negative z lies further in front.
    engine::SceneObject* frame = &frameToggle->Object();

    vSquadSelectHero[i] =
        HandleOf(MenuSprites::MakeSprite(hd.GetCombatHUDIcon(), frame, {-60, 0, -0.1f}, {0.65f, 0.65f, 1}));
    // The weapon's picture comes from the weapon atlas (none while it is not loaded).
    if (engine::SceneObject* weapon = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
        weapon->SetParent(frame);
        weapon->transform.localPosition = {60, 0, -0.3f};
        weapon->transform.localScale = {0.65f, 0.65f, 1};
        const SpriteResourceManager* srm = GameManager::instance ? GameManager::instance->GetSRM() : nullptr;
        if (engine::SpriteRenderer* r = weapon->GetComponent<engine::SpriteRenderer>())
            r->sprite = srm && hd.weapon ? srm->GetWeapon(hd.weapon->gfxFileIcon) : nullptr;
        vSquadSelectWeapon[i] = weapon->Handle();
    }
    // The gauge sprite is made first because its mask needs the handle. The mask starts at full
    // size and so hides the whole gauge until UpdatePanels sets the real share. Without an ulti
    // both handles stay as they were, and later code asks hasUlti or passes over empty handles.
    if (hd.hasUlti) {
        const float half = vSquadUltiSize / 2;
        vSquadUltiSprite[i] =
            HandleOf(MenuSprites::MakeSprite(kUltiGauge, frame, {kUltiX, kUltiY, -0.2f}, {1, 1, 1}));
        vSquadUltiMask[i] = HandleOf(
            MakeMask(frame, {kUltiX - half, kUltiY - half, kControlZ}, vSquadUltiSize, vSquadUltiSprite[i]));
    }
    vSquadLifeIcon[i] = HandleOf(MenuSprites::MakeSprite("GFX/Menu/icons_chara_heart_96", frame,
                                                         {-80, -72, -0.2f}, {0.45f, 0.45f, 1}));
    vSquadLifeBarOuter[i] = HandleOf(MakeBar(frame, {-60, -90, -0.2f}, 156, 32, kLifeFrame));
    // The fill starts 2 units right of and above the frame's corner and lies in front of it, so
    // the frame shows as a border. Its full width here is corrected by UpdatePanels.
    vSquadLifeBarInner[i] =
        HandleOf(MakeBar(frame, {-58, -88, -0.3f}, statusBarWidth, statusBarHeight, kLifeFill));
    vSquadEnergyIcon[i] = HandleOf(MenuSprites::MakeSprite("GFX/Menu/icons_chara_energy_96", frame,
                                                           {-80, -108, -0.2f}, {0.43f, 0.43f, 1}));
    vSquadEnergyBarOuter[i] = HandleOf(MakeBar(frame, {-60, -126, -0.2f}, 156, 32, kEnergyFrame));
    vSquadEnergyBarInner[i] =
        HandleOf(MakeBar(frame, {-58, -124, -0.3f}, statusBarWidth, statusBarHeight, kEnergyFill));
    // The experience bars start with alpha 0 and become visible through UpdateControlVisibility.
    // Frame and fill share one corner, so the fill covers the frame from the left.
    vSquadXPBarOuter[i] =
        HandleOf(MakeBar(frame, {-94, -54, -0.3f}, xpBarWidth, xpBarHeight, WithAlpha(kXPFrame, 0)));

    // The shown values start at the hero's real ones, so the numbers do not count up from zero
    // when the panel appears. Life of 57.8 is shown as 57, and energy below zero as 0.
    visualLife[i] = static_cast<int>(std::floor(hd.life));
    visualEnergy[i] = std::max(static_cast<int>(std::floor(hd.energy)), 0);
    // Experience is held in thousandths of the level, so 250 draws a quarter of the bar. A hero
    // without upgrade data shows an empty bar.
    visualMicroXPPerc[i] = hd.heroUpgradeData ? ControlRules::ExperienceShare(hd.heroUpgradeData->levelXp,
                                                                              hd.heroUpgradeData->levelXpMax)
                                              : 0;
    // Frame 0 stands for the plain gauge sprites, which are the ones the gauges are created with.
    // The cached frame and the drawn sprite therefore agree from the start.
    visualUltiReady[i] = visualHelperReady[i] = 0;
    vSquadXPBarInner[i] = HandleOf(MakeBar(frame, {-94, -54, -0.4f},
                                           xpBarWidth * static_cast<float>(visualMicroXPPerc[i]) / 1000,
                                           xpBarHeight, WithAlpha(kXPFill, 0)));
    vSquadLifeText[i] = HandleOf(MakeNumber(frame, {16, -72, -0.4f}, kPanelNumberSize, false,
                                            HUDManager::GetNumberText(visualLife[i])));
    vSquadEnergyText[i] = HandleOf(MakeNumber(frame, {16, -108, -0.4f}, kPanelNumberSize, false,
                                              HUDManager::GetNumberText(visualEnergy[i])));

    // The helper gauge is built last, so a hero without a helper leaves here with the rest of the
    // panel complete.
    if (!hd.hasHelper) return;
    // The gauge hangs on the manager's object and not on the frame, so it carries the scale itself
    // and keeps its size when its panel is enlarged.
    engine::SceneObject* gauge =
        MenuSprites::MakeSprite("GFX/CombatHUD/UI_utility_bar", &Object(),
                                {vSquadHelperX[i], vSquadHelperY[i], kControlZ}, {s, s, 1});
    if (!gauge) return;
    vSquadHelperBG[i] = gauge->Handle();
    vSquadHelperFill[i] = HandleOf(MenuSprites::MakeSprite(kHelperFill, gauge, {0, 0, -0.2f}, {1, 1, 1}));
    const float half = vSquadHelperSize / 2;
    vSquadHelperMask[i] =
        HandleOf(MakeMask(gauge, {-half, -half, kControlZ}, vSquadHelperSize, vSquadHelperFill[i]));
    // Both sources give a path without the leading folder, which is added on the next statement.
    // Without helper data the icon is the same bubble picture that backs the count.
    const std::string icon =
        hd.heroHelperData ? hd.heroHelperData->GetHUDIconGfx() : "CombatHUD/UI_icon_utility_bubble";
    vSquadHelperIcon[i] =
        HandleOf(MenuSprites::MakeSprite("GFX/" + icon, gauge, {0, -88, -0.3f}, {1.25f, 1.25f, 1}));
    vSquadHelperNumberBG[i] = HandleOf(MenuSprites::MakeSprite("GFX/CombatHUD/UI_icon_utility_bubble", gauge,
                                                               {28, -120, -0.4f}, {1.25f, 1.25f, 1}));
    vSquadHelperNumber[i] = HandleOf(
        MakeNumber(gauge, {28, -120, -0.5f}, kHelperNumberSize, true, std::to_string(hd.helperCount)));
}

// --- per frame ---

void PlayfieldManager::UpdatePanels() {
    const Squad* sq = squad.Get();
    if (!sq) return;
    for (size_t i = 0; i < 3; ++i) {
        const HeroData& hd = sq->squadData[i];
        // A maximum of zero or less gives an empty bar instead of a division by zero. The share is
        // not capped: 60 shown of 120 gives 0.5, and a shown value above the maximum would draw
        // past the full width.
        const auto share = [](int shown, float max) {
            return max > 0 ? static_cast<float>(shown) / max : 0.0f;
        };
        // The bars use the shown values and not the hero's real ones, so they move along with the
        // counting numbers. As those values are stepped further down, a bar reflects a step one
        // call after its text.
        SetScale(vSquadLifeBarInner[i], statusBarWidth * share(visualLife[i], hd.maxLife) / kBarPixels,
                 statusBarHeight / kBarPixels);
        SetScale(vSquadEnergyBarInner[i], statusBarWidth * share(visualEnergy[i], hd.maxEnergy) / kBarPixels,
                 statusBarHeight / kBarPixels);
        SetScale(vSquadXPBarInner[i],
                 static_cast<float>(visualMicroXPPerc[i]) / 1000 * xpBarWidth / kBarPixels,
                 xpBarHeight / kBarPixels);

        if (hd.hasUlti) {
            const float p = hd.GetUltiPerc();
            const float half = vSquadUltiSize / 2;
            // The mask hides the part not yet filled, so it shrinks as its lower edge rises and
            // its top stays in place. With a size of 128 and p at 0.25 it is 96 high, a scale of
            // 3, and starts 32 above the gauge's bottom, leaving the lowest quarter visible.
            // Height and position must change together.
            SetScale(vSquadUltiMask[i], vSquadUltiSize / kBarPixels, (1 - p) * vSquadUltiSize / kBarPixels);
            if (engine::SceneObject* mask = vSquadUltiMask[i].Get())
                mask->transform.localPosition = {kUltiX - half, kUltiY - half + p * vSquadUltiSize,
                                                 kControlZ};
            const int f = ControlRules::GaugeFrame(p, animationT, kUltiFramePeriod);
            // The sprite is exchanged only when the frame changes. Frame 0 is the plain gauge and
            // frame f takes entry f - 1 of the ready sheet; if the sheet has fewer sprites, the
            // present one stays, so an empty sheet does no harm to the index.
            if (f != visualUltiReady[i]) {
                if (engine::SpriteRenderer* r = RendererOf(vSquadUltiSprite[i]))
                    r->sprite = f == 0 ? MenuSprites::LoadCached(kUltiGauge)
                                : static_cast<size_t>(f) <= ultiReadySprites.size()
                                    ? ultiReadySprites[static_cast<size_t>(f - 1)]
                                    : r->sprite;
                visualUltiReady[i] = f;
            }
        }
        if (hd.hasHelper) {
            const float q = hd.GetHelperPerc();
            const float half = vSquadHelperSize / 2;
            // Works like the ulti mask, but the helper gauge is centred on its own object, so the
            // lower edge starts at minus half the size with no further offset.
            SetScale(vSquadHelperMask[i], vSquadHelperSize / kBarPixels,
                     (1 - q) * vSquadHelperSize / kBarPixels);
            if (engine::SceneObject* mask = vSquadHelperMask[i].Get())
                mask->transform.localPosition = {-half, -half + q * vSquadHelperSize, kControlZ};
            const int f = ControlRules::GaugeFrame(q, animationT, kHelperFramePeriod);
            if (f != visualHelperReady[i]) {
                if (engine::SpriteRenderer* r = RendererOf(vSquadHelperFill[i]))
                    r->sprite = f == 0 ? MenuSprites::LoadCached(kHelperFill)
                                : static_cast<size_t>(f) <= helperReadySprites.size()
                                    ? helperReadySprites[static_cast<size_t>(f - 1)]
                                    : r->sprite;
                visualHelperReady[i] = f;
            }
        }

        // The number is compared after rounding down, so a change from 57.8 to 57.2 leaves the
        // text alone. StepShownValue decides how far the shown number goes in this call, and the
        // text is rebuilt just while the two differ.
        const int life = static_cast<int>(std::floor(hd.life));
        if (visualLife[i] != life) {
            visualLife[i] = ControlRules::StepShownValue(visualLife[i], life);
            hudelements::SetText(vSquadLifeText[i], HUDManager::GetNumberText(visualLife[i]));
        }
        const int energy = static_cast<int>(std::floor(hd.energy));
        if (visualEnergy[i] != energy) {
            visualEnergy[i] = ControlRules::StepShownValue(visualEnergy[i], energy);
            hudelements::SetText(vSquadEnergyText[i], HUDManager::GetNumberText(visualEnergy[i]));
        }
        const HeroUpgradeData* hud = hd.heroUpgradeData;
        const int xp = hud ? ControlRules::ExperienceShare(hud->levelXp, hud->levelXpMax) : 0;
        // Stepped on each call without a comparison, as there is no text to rebuild; the bar takes
        // the new share on the next call.
        visualMicroXPPerc[i] = ControlRules::StepShownExperience(visualMicroXPPerc[i], xp);
    }
}

// --- selection and looks ---

void PlayfieldManager::UpdateVSquadSelect() {
    const Squad* sq = squad.Get();
    if (!sq) return;
    const int sel = sq->selectedSquadMember;
    const float s = scale;
    // Scales and positions are set from stored base values and not changed relatively, so repeated
    // calls do not add up. At scale 1 the selected frame gets 1.1, and the gauges of the other two
    // stand 12 further right.
    for (size_t i = 0; i < 3; ++i) {
        const bool on = static_cast<int>(i) == sel;
        if (ToggleSpritePrefab* frame = vSquadSelect[i].Get()) {
            frame->SetVariation(on ? 1 : 0);
            const float k = on ? kSelectedScale * s : s;
            frame->Object().transform.localScale = {k, k, 1};
        }
        if (engine::SceneObject* gauge = vSquadHelperBG[i].Get())
            gauge->transform.localPosition = {vSquadHelperX[i] + (on ? 0 : kHelperStepAside * s),
                                              vSquadHelperY[i], kControlZ};
    }
    if (ToggleSpritePrefab* knob = virtualControllerSquadSelect.Get())
        knob->SetVariation(static_cast<int>(SelectedOf(*sq).heroUnitID));
}

void PlayfieldManager::SelectSquadMember(int sm) {
    Squad* sq = squad.Get();
    if (!sq) return;
    sq->SelectSquadMember(sm);
    // The squad ignores a position outside 0..2; the buttons follow what it selected.
    const int sel = sq->selectedSquadMember;
    // Both buttons first get the plain look of the new hero; the two state calls below then
    // replace it where energy or heat asks for another.
    for (const auto& button : vPowers)
        if (ToggleSpritePrefab* b = button.Get()) b->SetVariation(sel);
    for (size_t j = 0; j < 2; ++j)
        if (ToggleSpritePrefab* icon = vPowersWeaponIcon[j].Get()) icon->SetVariation(sel);
    // UpdateVisualSpecialAttackState returns early when the state is unchanged, and two heroes can
    // share a state. NONE is never a computed state, so this reset forces the button to be set for
    // the new hero.
    visualSpecialAttackState = SpecialAttackState::NONE;
    UpdateVisualSpecialAttackState();
    const HeroData& hd = sq->Selected();
    // Applied directly because UpdateVisualAttackState acts just on a change of readiness and
    // would keep the former hero's picture if both were ready.
    ApplyAttackState(!hd.weapon || hd.energy >= hd.weapon->GetAttackEnergyCost());
    // Last, so that the current opacity is put back over the colours and variations set above.
    UpdateControlVisibility(controlElementVisibility);
}

void PlayfieldManager::UpdateVisualSpecialAttackState() {
    const Squad* sq = squad.Get();
    if (!sq) return;
    const HeroData& h = SelectedOf(*sq);
    const int sel = sq->selectedSquadMember;
    // The order of the tests decides: missing energy wins over heat, so a hero with 20 energy and
    // a cost of 30 is shown as disabled however hot the attack is. The high border is tested
    // before the low one. A hero without a weapon cannot be disabled here.
    SpecialAttackState state = SpecialAttackState::ACTIVE;
    if (h.weapon && h.energy < h.weapon->GetSpecialAttackEnergyCost())
        state = SpecialAttackState::DISABLED;
    else if (h.specialAttackHeatValue > HeroData::HEAT_BORDER_HIGH)
        state = SpecialAttackState::OVERHEATED_HIGH;
    else if (h.specialAttackHeatValue > HeroData::HEAT_BORDER_LOW)
        state = SpecialAttackState::OVERHEATED_LOW;
    if (state == visualSpecialAttackState) return;
    visualSpecialAttackState = state;
    ToggleSpritePrefab* button = vPowers[1].Get();
    if (!button) return;
    // The button's variations come in groups of three, one per squad position: 0 to 2 plain, 3 to
    // 5 disabled, 6 to 8 overheated. Squad position 1 thus uses 1, 4 or 7.
    switch (state) {
        case SpecialAttackState::ACTIVE:
            button->SetColor({1, 1, 1, 1});
            button->SetVariation(sel);
            break;
        case SpecialAttackState::DISABLED:
            button->SetColor({0.75f, 0.75f, 0.75f, 1});
            button->SetVariation(sel + 3);
            break;
        case SpecialAttackState::OVERHEATED_LOW:
            button->SetColor({1, 1, 1, 1});
            button->SetVariation(sel + 6);
            break;
        // Shares its picture with the lower heat state; the reduced green and blue give it a red
        // tint that tells them apart.
        case SpecialAttackState::OVERHEATED_HIGH:
            button->SetColor({1, 0.75f, 0.75f, 1});
            button->SetVariation(sel + 6);
            break;
        // The tests above yield neither of these states, so the button is left as it is.
        case SpecialAttackState::NONE:
        case SpecialAttackState::OVERHEATED_MID:
            break;
    }
}

void PlayfieldManager::UpdateVisualAttackState() {
    const Squad* sq = squad.Get();
    if (!sq) return;
    const HeroData& h = SelectedOf(*sq);
    // Uses the same condition as SelectSquadMember, and the two must stay alike. A hero without a
    // weapon counts as ready, and energy equal to the cost is enough.
    const bool ready = !h.weapon || h.energy >= h.weapon->GetAttackEnergyCost();
    if (ready != visualAttackState) ApplyAttackState(ready);
}

void PlayfieldManager::ApplyAttackState(bool ready) {
    const Squad* sq = squad.Get();
    const int sel = sq ? sq->selectedSquadMember : 0;
    // Position 2 shows variation 2 when ready and 5 when not. Without a squad, position 0 is
    // assumed.
    if (ToggleSpritePrefab* button = vPowers[0].Get()) button->SetVariation(ready ? sel : sel + 3);
    visualAttackState = ready;
}

bool PlayfieldManager::TryUseHelper(int sm) {
    Squad* sq = squad.Get();
    if (!sq || sm < 0 || sm >= static_cast<int>(sq->squadData.size())) return false;
    const HeroData& hd = sq->squadData[static_cast<size_t>(sm)];
    // The squad is asked last, so a hero without a helper never reaches UseHelper. A refusal
    // returns false and leaves the shown count alone.
    if (!hd.hasHelper || !sq->UseHelper(sm)) return false;
    // hd refers to the squad's own entry and is no copy, so the count read here is the one after
    // the use.
    hudelements::SetText(vSquadHelperNumber[static_cast<size_t>(sm)], std::to_string(hd.helperCount));
    return true;
}

// --- opacity ---

void PlayfieldManager::UpdateControlFade(float dt) {
    const float before = controlElementVisibility;
    // Fading in takes half a second from 0 to 1 and fading out a quarter of one. The limits stop
    // an overshoot: from 0.95 a dt of 0.1 would reach 1.15 and is held at 1.
    if (showControlElements && controlElementVisibility < 1)
        controlElementVisibility = std::min(controlElementVisibility + 2 * dt, 1.0f);
    if (!showControlElements && controlElementVisibility > 0)
        controlElementVisibility = std::max(controlElementVisibility - 4 * dt, 0.0f);
    // Once the fade has reached its end the value no longer changes, and the many colour updates
    // are skipped.
    if (controlElementVisibility != before) UpdateControlVisibility(controlElementVisibility);
}

void PlayfieldManager::UpdateControlVisibility(float a) {
    // Changes just the local value; controlElementVisibility keeps the real fade.
    if (GameManager::DEBUG_HIDE_HUD) a = 0;
    for (size_t j = 0; j < ACTION_BUTTONS; ++j) {
        if (ToggleSpritePrefab* button = vPowers[j].Get()) button->SetOpacity(a);
        // The weapon icons stay at three quarters of the buttons' opacity throughout the fade.
        if (ToggleSpritePrefab* icon = vPowersWeaponIcon[j].Get()) icon->SetOpacity(0.75f * a);
    }
    const Color white{1, 1, 1, a};
    for (size_t i = 0; i < 3; ++i) {
        if (ToggleSpritePrefab* frame = vSquadSelect[i].Get()) frame->SetOpacity(a);
        for (engine::ObjectHandle h : {vSquadSelectHero[i], vSquadSelectWeapon[i], vSquadLifeIcon[i],
                                       vSquadEnergyIcon[i], vSquadUltiSprite[i], vSquadHelperBG[i],
                                       vSquadHelperFill[i], vSquadHelperIcon[i], vSquadHelperNumberBG[i]})
            SetColor(h, white);
        // The bars have tints of their own, so each colour is built anew from its constant; white
        // would wipe the tint out.
        SetColor(vSquadLifeBarOuter[i], WithAlpha(kLifeFrame, a));
        SetColor(vSquadLifeBarInner[i], WithAlpha(kLifeFill, a));
        SetColor(vSquadEnergyBarOuter[i], WithAlpha(kEnergyFrame, a));
        SetColor(vSquadEnergyBarInner[i], WithAlpha(kEnergyFill, a));
        SetColor(vSquadXPBarOuter[i], WithAlpha(kXPFrame, a));
        SetColor(vSquadXPBarInner[i], WithAlpha(kXPFill, a));
        SetTextAlpha(vSquadLifeText[i], a, false);
        SetTextAlpha(vSquadEnergyText[i], a, false);
        SetTextAlpha(vSquadHelperNumber[i], a, true);
    }
    SetColor(virtualController, white);
    SetColor(virtualControllerSquadSelectBG, white);
    if (ToggleSpritePrefab* knob = virtualControllerSquadSelect.Get()) knob->SetOpacity(a);
}
