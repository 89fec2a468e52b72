/*
 * Builds the current-level view of a weapon: description at the bottom, picture above it, stat
 * lines beside the picture from the top down, info buttons under them. The picture gives the first
 * height, which Create raises if the lines and buttons need more, so the buttons are placed only
 * after that. Refresh later rewrites the level-dependent texts in place, and Update drives the
 * flash and tells the parent card when to refresh. Dispose has to release the buttons that Create
 * made.
 */
#include "screens/family/SlotItemWeapon.h"

#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/UpgradeParts.h"
#include "screens/family/WeaponSlotParts.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

namespace {

using P = UpgradeParts;
using Parts = WeaponSlotParts;

}  // namespace

UpgradeSlotItem* SlotItemWeapon::Create(ComponentUpgrade* p, float w, float minH, float s, float sc) {
    (void)minH;
    parent = p;
    width = w;
    spacer = s;
    scale = sc;
    weaponData = p ? p->weaponData : nullptr;
    engine::SceneObject* holder = MenuSprites::MakeEmpty(&Object(), {0, 0, 0});
    contentHolder = holder ? holder->Handle() : engine::ObjectHandle();
    // Past this point p is not null, because weaponData can only come from it; p->TouchZ() below
    // relies on that.
    if (!weaponData || !holder) return this;
    const WeaponData& wd = *weaponData;

    // The description, in the secondary colours.
    std::string description = P::Text(wd.description);
    if (wd.GetMaxLevel() > 20) description += " " + P::Text("WEAPON_INFINITE_LEVELS");
    descriptionText =
        P::MultiLabel(holder, description, 32, (w - s) / GameManager::DEFAULT_TEXT_SIZE, {0, 0, -0.1f},
                      GameManager::GetSubFaceColor(), GameManager::GetSubOutlineColor());
    const float g = P::Size(descriptionText).y;
    P::Move(descriptionText, {0, g / 2, -0.1f});

    // The picture.
    weaponIcon = P::WeaponSprite(wd.gfxFileIcon, holder, {0, 0, -0.1f}, weaponIconScale);
    const engine::Vec2 size = P::SpriteSize(weaponIcon);
    // The sprite's size is taken unscaled, so the scale is applied here. Both results stay in
    // fields because Refresh needs the width again.
    weaponIconHeight = size.y * weaponIconScale;
    weaponIconWidth = size.x * weaponIconScale;
    const float j = g + 2 * s;
    P::Move(weaponIcon, {weaponIconWidth / 2, j + weaponIconHeight / 2, -0.1f});
    if (wd.hasStoreDependency) {
        // Attached to the picture and not to the holder, so it follows when the picture is moved
        // below and needs no entry in the lift list.
        weaponIconT6Underlay =
            P::Sprite("GFX/HUD/blueprint_T6_underlay_02", weaponIcon.Get(), {0, 0, 0.1f}, 1.75f);
        P::SetSpriteColor(weaponIconT6Underlay, {1, 1, 1, 0.3f});
    }
    height = j + weaponIconHeight + 24;

    // The stat lines, top down beside the picture.
    const float x = weaponIconWidth + s;
    weaponDamageText = P::Label(holder, Parts::DamageLine(wd, wd.level), 32, {0, 0, -0.1f});
    const engine::Vec2 dm = P::Size(weaponDamageText);
    P::Move(weaponDamageText, {x, height - dm.y / 2, -0.1f});
    const std::string element = Parts::ElementIcon(wd);
    if (!element.empty())
        weaponDamageDOTIcon =
            P::Sprite(element, holder, {s + dm.x + weaponIconWidth + 19.2f, height - dm.y / 2, -0.1f}, 0.6f);
    weaponCritText = P::Label(holder, Parts::CritLine(wd, wd.level), 32, {0, 0, -0.1f});
    const float hc = P::Size(weaponCritText).y;
    P::Move(weaponCritText, {x, height - dm.y - s - hc / 2, -0.1f});
    weaponEnergyText = P::Label(holder, P::Text("ENERGY_COST") + ": ", 32, {0, 0, -0.1f});
    const engine::Vec2 en = P::Size(weaponEnergyText);
    const float ey = height - dm.y - s - hc - s - en.y / 2;
    P::Move(weaponEnergyText, {x, ey, -0.1f});
    // Makes the 64-pixel icon 1.2 times as tall as the label: a label 40 tall gives z = 0.75 and
    // an icon of 48, centred 24 past the text.
    const float z = en.y / 64 * 1.2f;
    weaponEnergyIcon = P::Sprite("GFX/Menu/icon_energy_bw_64", holder, {x + en.x + z * 32, ey, -0.1f}, z);
    weaponEnergyNumber = P::Label(holder, wd.GetEnergyAsString(), 32, {x + en.x + z * 64, ey, -0.1f});

    // A picture shorter than the stat lines and the info buttons would let the buttons reach down
    // into the description: the slot grows until they clear it, and the lines move up with it.
    const float statsHeight = dm.y + s + hc + s + en.y + 2 * s + 88 + s / 2;
    if (j + statsHeight > height) {
        const float lift = j + statsHeight - height;
        height += lift;
        for (engine::ObjectHandle* o : {&weaponDamageText, &weaponDamageDOTIcon, &weaponCritText,
                                        &weaponEnergyText, &weaponEnergyIcon, &weaponEnergyNumber})
            if (engine::SceneObject* part = o->Get()) part->transform.localPosition.y += lift;
        // In a slot that has grown the picture is centred between j and the new top: for j = 100
        // and a height of 380 its centre is at 240.
        P::Move(weaponIcon, {weaponIconWidth / 2, j + (height - j) / 2, -0.1f});
    }
    // Computed from the final height. As that is at least j + statsHeight, the y passed to the
    // buttons is never below j + s / 2.
    const float energyBottom = height - dm.y - s - hc - s - en.y;
    weaponInfoButton =
        Parts::MakeInfoButtons(&Object(), wd, x - 8, energyBottom - 2 * s - 88, scale, p->TouchZ() + 1,
                               GameEventManager::EventType::GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO);
    flash.Create(weaponIcon.Get());
    return this;
}

void SlotItemWeapon::Refresh() {
    if (!weaponData) return;
    const WeaponData& wd = *weaponData;
    MenuText::SetText(weaponDamageText, Parts::DamageLine(wd, wd.level));
    // The icon stands behind the damage text, whose width changes with the number, so its x is
    // worked out again by Create's formula: 16 + 200 + 144 + 19.2 = 379.2 for a text 200 wide, a
    // spacer of 16 and a picture 144 wide.
    P::MoveX(weaponDamageDOTIcon, spacer + P::Size(weaponDamageText).x + weaponIconWidth + 19.2f);
    MenuText::SetText(weaponCritText, Parts::CritLine(wd, wd.level));
    MenuText::SetText(weaponEnergyNumber, wd.GetEnergyAsString());
}

// After an early return from Create the handles passed on here are still empty.
void SlotItemWeapon::Dispose() { Parts::DisposeButtons(weaponInfoButton); }

void SlotItemWeapon::Update(float dt) {
    if (flash.Update(dt) && parent) parent->RefreshAfterVisualLevelUp();
}
