#pragma once

#include <array>
#include <string>

#include "core/GameEventManager.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

class WeaponData;

// What both weapon slots of the upgrade card draw alike: the damage line with its element icon,
// the critical-chance line and the row of three info buttons (special attack, effect, ultimate).
class WeaponSlotParts {
public:
    // Buttons stand this far apart, left to right; each is 120 x 88.
    static constexpr float INFO_BUTTON_STEP = 120;
    static constexpr float INFO_BUTTON_WIDTH = 120;
    static constexpr float INFO_BUTTON_HEIGHT = 88;

    // "GFX/Menu/icon_weapon_..." of a lightning, fire or acid weapon; "" for the other specials.
    static std::string ElementIcon(const WeaponData& wd);
    // " +" after the damage of an element weapon.
    static std::string DamageSuffix(const WeaponData& wd);
    // "DAMAGE: <floor of the damage at level l>" with the element suffix.
    static std::string DamageLine(const WeaponData& wd, int l);
    static std::string CritLine(const WeaponData& wd, int l);
    // The bar of info row i is active for row 0, for row 1 from EXPERT on, for row 2 when LEGENDARY.
    static bool InfoRowActive(const WeaponData& wd, int row);

    // Three info buttons, children of slot, at (x0 + 120 i, y); a tap sends et with the button's
    // object and the row.
    static std::array<engine::ObjectHandle, 3> MakeInfoButtons(engine::SceneObject* slot,
                                                               const WeaponData& wd, float x0, float y,
                                                               float scale, float z,
                                                               GameEventManager::EventType et);
    static void DisposeButtons(std::array<engine::ObjectHandle, 3>& buttons);
};
