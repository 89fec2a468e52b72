/*
 * Turns a weapon's data into the text lines and info buttons of its card slots. The element icon
 * is the base of the damage line, since its presence decides the suffix. The weapon's rarity
 * decides which info rows look active. MakeInfoButtons returns handles that the slot keeps and
 * later passes to DisposeButtons.
 */
#include "screens/family/WeaponSlotParts.h"

#include <cmath>

#include "combat/units/WeaponData.h"
#include "hud/HUDManager.h"
#include "screens/family/UpgradeParts.h"
#include "ui/DefaultButton.h"
#include "ui/TiledBar.h"

std::string WeaponSlotParts::ElementIcon(const WeaponData& wd) {
    switch (wd.special) {
        case WeaponData::Special::LIGHTNING:
            return "GFX/Menu/icon_weapon_shock_80x64";
        case WeaponData::Special::FIRE:
            return "GFX/Menu/icon_weapon_fire_80x64";
        case WeaponData::Special::ACID:
            return "GFX/Menu/icon_weapon_acid_80x64";
        // Naming the specials without an icon, instead of using a default case, lets a compiler
        // with switch warnings report a Special value added later.
        case WeaponData::Special::NONE:
        case WeaponData::Special::AXE_GRENADE:
        case WeaponData::Special::BULLET_EXPLOSIVE:
        case WeaponData::Special::SHRINK:
        case WeaponData::Special::DOUBLE_HAMMER:
        case WeaponData::Special::LIFE_LEECH:
        case WeaponData::Special::WOOD_HIT:
        case WeaponData::Special::METAL_HIT:
        case WeaponData::Special::FLESH_HIT:
        case WeaponData::Special::FLESH_HIT_SPECIAL:
            return "";
    }
    // Reached only by a value outside the named cases; the function must still return a string
    // then.
    return "";
}

std::string WeaponSlotParts::DamageSuffix(const WeaponData& wd) {
    return ElementIcon(wd).empty() ? "" : " +";
}

std::string WeaponSlotParts::DamageLine(const WeaponData& wd, int l) {
    // The damage is rounded down before formatting, so 12.9 is shown from 12, never from 13.
    return UpgradeParts::Text("DAMAGE") + ": " +
           HUDManager::GetNumberText(static_cast<int64_t>(std::floor(wd.GetDamage(l)))) + DamageSuffix(wd);
}

std::string WeaponSlotParts::CritLine(const WeaponData& wd, int l) {
    // The chance is not multiplied by 100 here, so GetCritChance has to deliver it in percent.
    return UpgradeParts::Text("CRIT_CHANCE") + ": " + HUDManager::GetNumberText1Digit(wd.GetCritChance(l)) +
           "%";
}

bool WeaponSlotParts::InfoRowActive(const WeaponData& wd, int row) {
    if (row == 0) return true;
    // The comparison relies on the order of the Rarity enumerators. An EXPERT weapon has rows 0
    // and 1 active and row 2 inactive.
    if (row == 1) return wd.rarity >= WeaponData::Rarity::EXPERT;
    return wd.rarity == WeaponData::Rarity::LEGENDARY;
}

std::array<engine::ObjectHandle, 3> WeaponSlotParts::MakeInfoButtons(engine::SceneObject* slot,
                                                                     const WeaponData& wd, float x0, float y,
                                                                     float scale, float z,
                                                                     GameEventManager::EventType et) {
    std::array<engine::ObjectHandle, 3> buttons;
    // The order must match the rows of InfoRowActive, because one index picks the icon, the bar
    // and the row sent with the event.
    const std::array<std::string, 3> icons{wd.GetInfoIconSpecial(), wd.GetInfoIconEffect(),
                                           wd.GetInfoIconUlti()};
    for (int i = 0; i < 3; ++i) {
        DefaultButton* b =
            UpgradeParts::NewButton(slot, {x0 + INFO_BUTTON_STEP * static_cast<float>(i), y, -0.1f});
        // A button that could not be made leaves an empty handle in its place, so the others keep
        // their row index.
        if (!b) continue;
        TiledBar* bar = UpgradeParts::Bar(
            &b->Object(), {InfoRowActive(wd, i) ? UpgradeParts::BAR_BLUE : UpgradeParts::BAR_BLUE_INACTIVE},
            INFO_BUTTON_WIDTH, INFO_BUTTON_HEIGHT, {0, 0, 0});
        engine::SceneObject* barObject = bar ? &bar->Object() : nullptr;
        // The icon's place (60, 44) is half of the 120 x 88 bar in each direction.
        UpgradeParts::Sprite(icons[static_cast<size_t>(i)], barObject, {60, 44, -0.1f}, 0.7f);
        b->CreateDynamic(barObject, INFO_BUTTON_WIDTH, INFO_BUTTON_HEIGHT, scale, z);
        b->SetContentHolderExtraSizeMultiplier(0.3f);
        // The event is set for inactive rows too; InfoRowActive changes only the bar's look.
        b->SetClickEvent(et, b->Object().Handle(), i);
        buttons[static_cast<size_t>(i)] = b->Object().Handle();
    }
    return buttons;
}

void WeaponSlotParts::DisposeButtons(std::array<engine::ObjectHandle, 3>& buttons) {
    // The objects and their handles stay; only the buttons are disposed, and empty handles are
    // skipped.
    for (engine::ObjectHandle& h : buttons)
        if (DefaultButton* b = UpgradeParts::ButtonOf(h)) b->Dispose();
}
