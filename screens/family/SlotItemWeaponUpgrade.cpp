/*
 * Previews a weapon in one of two modes, chosen once in Create. A collected weapon is shown one
 * level higher; for one not yet collected the hero's equipped weapon is shown at its present level
 * as a comparison. The choice is held in weaponData, compareWithSelected and previewLevelOffset,
 * which the small helpers turn into level, title and extra line for both Create and Refresh.
 * Create measures all texts, sums the height and places them from the top down, then calls Refresh
 * for the final texts and icon positions.
 */
#include "screens/family/SlotItemWeaponUpgrade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "hud/HUDManager.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/UpgradeParts.h"
#include "screens/family/WeaponSlotParts.h"
#include "state/HeroUpgradeData.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/TiledBox.h"

namespace {

using P = UpgradeParts;
using Parts = WeaponSlotParts;
using EventType = GameEventManager::EventType;

}  // namespace

// Reads the weapon's level anew on each call, so after a level-up the next Refresh moves the
// preview along. Levels count from 0.
int SlotItemWeaponUpgrade::PreviewLevel() const {
    return weaponData ? weaponData->level + previewLevelOffset : 0;
}

// At level 0 the ordinary damage line already shows the first level's damage, so the extra line
// appears only above it.
bool SlotItemWeaponUpgrade::HasLevel1Line() const {
    return compareWithSelected && weaponData && weaponData->level > 0;
}

// Uses weaponData unchecked, so callers test it first. Comparing, an equipped weapon at level 4 is
// titled as level 5. Otherwise, with a maximum of 20, a weapon at level 18 previews 19 and 20 < 20
// fails, giving the next-level title; at level 19 it previews 20 and gets the maximum title.
std::string SlotItemWeaponUpgrade::TitleText() const {
    const int shown = PreviewLevel();
    if (compareWithSelected)
        return P::Text(weaponData->name) + ", " + P::Text("LEVEL") + " " + std::to_string(shown + 1);
    return P::Text(weaponData->GetMaxLevel() < shown + 1 ? "MAX_LEVEL" : "NEXT_LEVEL");
}

UpgradeSlotItem* SlotItemWeaponUpgrade::Create(ComponentUpgrade* p, float w, float minH, float s, float sc) {
    parent = p;
    width = w;
    spacer = s;
    scale = sc;
    engine::SceneObject* holder = MenuSprites::MakeEmpty(&Object(), {0, 0, 0});
    contentHolder = holder ? holder->Handle() : engine::ObjectHandle();
    // The weapon of the card, which need not be the one shown: weaponData may become the equipped
    // weapon below.
    WeaponData* own = p ? p->weaponData : nullptr;
    if (!own || !holder) return this;
    if (own->collected) {
        weaponData = own;
        compareWithSelected = false;
        previewLevelOffset = 1;
    } else {
        // Compare with the hero's equipped weapon; without one, preview the weapon itself.
        WeaponData* equipped = ComponentUpgrade::EquippedWeaponOf(*own);
        weaponData = equipped ? equipped : own;
        compareWithSelected = equipped != nullptr;
        previewLevelOffset = 0;
    }
    const WeaponData& wd = *weaponData;

    // Stays 0 when nothing is compared, as there is no heading to make room for.
    float a = 0;
    if (compareWithSelected) {
        currentlyEquippedText = P::Label(holder, P::Text("CURRENTLY_EQUIPPED_WEAPON"), 32, {0, 0, -0.1f});
        a = P::Size(currentlyEquippedText).y;
    }
    nextLevelText =
        P::MultiLabel(holder, TitleText(), 40, (w - 2 * s) / GameManager::DEFAULT_TEXT_SIZE, {0, 0, -0.1f});
    const float tt = P::Size(nextLevelText).y;
    const std::string element = Parts::ElementIcon(wd);
    weaponDamageCurrentLevelText = P::Label(holder, Parts::DamageLine(wd, PreviewLevel()), 32, {0, 0, -0.1f});
    const float hd = P::Size(weaponDamageCurrentLevelText).y;
    if (!element.empty()) weaponDamageCurrentLevelDOTIcon = P::Sprite(element, holder, {0, 0, -0.1f}, 0.6f);
    float h1 = 0;
    if (HasLevel1Line()) {
        weaponDamageLevel1Text = P::Label(holder, "", 32, {0, 0, -0.1f});
        MenuText::SetText(weaponDamageLevel1Text, P::Text("DAMAGE") + ": 0");
        h1 = P::Size(weaponDamageLevel1Text).y;
        if (!element.empty()) weaponDamageLevel1DOTIcon = P::Sprite(element, holder, {0, 0, -0.1f}, 0.6f);
    }
    weaponCritText = P::Label(holder, Parts::CritLine(wd, PreviewLevel()), 32, {0, 0, -0.1f});
    const float hc = P::Size(weaponCritText).y;
    weaponEnergyText = P::Label(holder, P::Text("ENERGY_COST") + ": ", 32, {0, 0, -0.1f});
    const engine::Vec2 en = P::Size(weaponEnergyText);
    const float z = en.y / 64 * 1.2f;

    // The height the content needs. Its terms mirror the steps below, so a changed gap must be
    // changed in both places. With damage lines of equal height, s + 4 remains under the y given
    // to the buttons: 20 for s = 16.
    const float x = 2 * s + (compareWithSelected ? a + s : 0) + tt + 2 * s + hd + 2 * s +
                    (HasLevel1Line() ? h1 + s : 0) + hc + s + en.y + s + s + 92;
    height = std::max(minH, x);

    float d = 2 * s;
    if (compareWithSelected) {
        P::Move(currentlyEquippedText, {2 * s, height - s - a / 2, -0.1f});
        d = a + 3 * s;
    }
    P::Move(nextLevelText, {2 * s, height - d - tt / 2, -0.1f});
    float y0 = height - d - tt - 2 * s;
    if (HasLevel1Line()) {
        P::Move(weaponDamageLevel1Text, {2 * s, y0 + s - h1 / 2, -0.1f});
        // The x of 0 is provisional, here and for the other damage icon. Refresh sets it from the
        // width of the final text.
        P::Move(weaponDamageLevel1DOTIcon, {0, y0 + s - h1 / 2, -0.1f});
        // Steps down by the height of the ordinary damage line, taking both damage lines to be
        // equally tall.
        y0 = y0 - s - hd;
    }
    P::Move(weaponDamageCurrentLevelText, {2 * s, y0 - hd / 2, -0.1f});
    P::Move(weaponDamageCurrentLevelDOTIcon, {0, y0 - hd / 2, -0.1f});
    y0 = y0 - hd - s;
    P::Move(weaponCritText, {2 * s, y0 - hc / 2, -0.1f});
    y0 = y0 - hc - s;
    P::Move(weaponEnergyText, {2 * s, y0 - en.y / 2, -0.1f});
    weaponEnergyIcon =
        P::Sprite("GFX/Menu/icon_energy_bw_64", holder, {en.x + 2 * s + z * 32, y0 - en.y / 2, -0.1f}, z);
    weaponEnergyNumber = P::Label(holder, wd.GetEnergyAsString(PreviewLevel()), 32,
                                  {en.x + 2 * s + z * 64, y0 - en.y / 2, -0.1f});
    weaponInfoButton =
        Parts::MakeInfoButtons(&Object(), wd, s + 4, y0 - en.y - s - s - 88, scale, p->TouchZ() + 1,
                               compareWithSelected ? EventType::GAME_EVENT_SHOW_WEAPON_COMPARE_EQUIPPED_INFO
                                                   : EventType::GAME_EVENT_SHOW_WEAPON_NEXT_LEVEL_INFO);

    if (auto* box = PrefabFactory::CreateWith<TiledBox>(PrefabFactory::TILED_BOX)) {
        // The box is as tall as the content, not the slot. Raised by height - x, it keeps to the
        // top: with a slot of 500 and content of 420 it starts at 80, and the spare room lies
        // under it.
        box->Create({"HUD/9patch_box_blue_192"}, w, x, 0);
        box->Object().SetParent(holder);
        box->Object().transform.localPosition = {0, height - x, 0};
        box->Object().transform.localScale = {1, 1, 1};
        upgradeBackgroundBox = box->Object().Handle();
    }
    Refresh();
    return this;
}

// Keeps the mode and the layout from Create; only texts and the x of the element icons change.
void SlotItemWeaponUpgrade::Refresh() {
    if (!weaponData) return;
    const WeaponData& wd = *weaponData;
    const int shown = PreviewLevel();
    MenuText::SetText(nextLevelText, TitleText());
    MenuText::SetText(weaponDamageCurrentLevelText, Parts::DamageLine(wd, shown));
    MenuText::SetText(weaponCritText, Parts::CritLine(wd, shown));
    if (HasLevel1Line()) {
        std::string label = P::Text("DAMAGE_LEVEL_X");
        // Puts the level number in place of the four-character mark; a text without the mark is
        // used unchanged.
        if (const size_t at = label.find("$NR1"); at != std::string::npos) label.replace(at, 4, "1");
        MenuText::SetText(weaponDamageLevel1Text,
                          label + ": " +
                              HUDManager::GetNumberText(static_cast<int64_t>(std::floor(wd.GetDamage(0)))) +
                              Parts::DamageSuffix(wd));
    }
    // Must follow the SetText calls, since it measures the new text: 200 wide with a spacer of 16
    // gives 251.2.
    P::MoveX(weaponDamageCurrentLevelDOTIcon, P::Size(weaponDamageCurrentLevelText).x + 19.2f + 2 * spacer);
    P::MoveX(weaponDamageLevel1DOTIcon, P::Size(weaponDamageLevel1Text).x + 19.2f + 2 * spacer);
    MenuText::SetText(weaponEnergyNumber, wd.GetEnergyAsString(shown));
}

void SlotItemWeaponUpgrade::Dispose() { Parts::DisposeButtons(weaponInfoButton); }
