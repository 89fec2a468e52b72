/*
 * Holds the rules of the drone's upgrades: what each attribute is worth at a level, what the next
 * level costs in alien tech, and which texts and pictures show it. Levels live in attributes,
 * indexed by the enum, with showUpgradeBadge running parallel to it. BuyUpgrade turns alien tech
 * into a level, UpdateBadges marks upgrades that have just become affordable, and the text methods
 * derive their numbers from the current level.
 */
#include "state/DroneUpgradeData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/LocalizationManager.h"
#include "hud/HUDManager.h"

namespace {

using Attributes = DroneUpgradeData::Attributes;

std::string Text(std::string_view key) {
    // Without a localization manager the key itself is returned, so callers still get a text.
    if (LocalizationManager::instance) return LocalizationManager::instance->GetText(key);
    return std::string(key);
}

std::string WithNumber(std::string text, const std::string& number) {
    static constexpr std::string_view kPlaceholder = "$NUMBER";
    // Replaces every placeholder. The search resumes behind the inserted number, so inserted text
    // is never scanned again: "$NUMBER of $NUMBER" with "3" becomes "3 of 3".
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + number.size()))
        text.replace(at, kPlaceholder.size(), number);
    return text;
}

}  // namespace

void DroneUpgradeData::Init() {
    // MAX_ATTRIBUTES serves as the element count; assign also resets the size, whatever the list
    // held before.
    attributes.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), 0);
    alienTechAvailable = 0;
    InitBadges();
}

void DroneUpgradeData::InitBadges() {
    showUpgradeBadge.assign(static_cast<int>(Attributes::MAX_ATTRIBUTES), false);
}

// --- values and prices ---

int DroneUpgradeData::GetValueAtLevel(Attributes a, int n) {
    // Linear in the level: at level 5 the weapon gives 20 + 20 = 40, the sensor 50 + 50 = 100 and
    // the power 120 + 75 = 195.
    switch (a) {
        case Attributes::WEAPON:
            return 20 + 4 * n;
        case Attributes::SENSOR:
            return 50 + 10 * n;
        case Attributes::POWER:
            return 120 + 15 * n;
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            return 0;
    }
    return 0;
}

int DroneUpgradeData::GetValue(Attributes a, int offset) const {
    return GetValueAtLevel(a, GetAttribute(a) + offset);
}

// Prices come from the table while it lasts and from a formula beyond it; negative levels cost the
// same as level 0.
int DroneUpgradeData::GetUpgradePriceAtLevel(int L) {
    L = std::max(L, 0);
    const auto table = static_cast<int>(alienTechPriceLookup.size());
    if (L < table) return alienTechPriceLookup[static_cast<std::size_t>(L)];
    // (INC_INC * k / 2 + INC) * (k + 1) is whole for every k, so it is computed exactly as
    // (INC_INC * k + 2 * INC) * (k + 1) / 2.
    const auto k = static_cast<int64_t>(L - table);
    // The first level past the table has k = 0 and costs ALIEN_TECH_MAX_PRICE + INC. The next adds
    // INC + INC_INC, the one after INC + 2 * INC_INC, so the rise itself grows steadily. The
    // division is exact because k * (k + 1) is always even.
    const int64_t price = ALIEN_TECH_MAX_PRICE +
                          (ALIEN_TECH_MAX_PRICE_INC_INC * k + 2 * ALIEN_TECH_MAX_PRICE_INC) * (k + 1) / 2;
    // The sum is made in 64 bits and capped, so very high levels cost the largest int instead of
    // wrapping round.
    return static_cast<int>(std::min<int64_t>(price, std::numeric_limits<int>::max()));
}

// --- alien tech and levels ---

int DroneUpgradeData::GetAttribute(int a) const {
    // An index outside the list reads as level 0, which also covers a list shorter than the enum.
    if (a < 0 || static_cast<std::size_t>(a) >= attributes.size()) return 0;
    return attributes[static_cast<std::size_t>(a)];
}

void DroneUpgradeData::SetAttribute(int a, int value) {
    // An index outside the list is ignored; the list does not grow.
    if (a < 0 || static_cast<std::size_t>(a) >= attributes.size()) return;
    attributes[static_cast<std::size_t>(a)] = value;
}

// Raises a badge only when the balance crosses the price. At a price of 100, going from 80 to 100
// raises it, but 100 to 150 does not, as it was affordable before. Badges are never cleared here,
// and the result is true for a crossing even if the badge was already up.
bool DroneUpgradeData::UpdateBadges(int techBefore, int techAfter) {
    bool any = false;
    // The shorter length bounds the loop, so lists of different sizes cannot be overrun.
    const auto count = std::min(attributes.size(), showUpgradeBadge.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int price = GetUpgradePrice(static_cast<int>(i));
        if (price > techBefore && price <= techAfter) {
            showUpgradeBadge[i] = true;
            any = true;
        }
    }
    return any;
}

bool DroneUpgradeData::BuyUpgrade(Attributes a) {
    const int i = static_cast<int>(a);
    if (i < 0 || static_cast<std::size_t>(i) >= attributes.size()) return false;
    // The price must be read before the level rises, since it depends on the level. Both refusals
    // come before the first change, so false leaves balance and level as they were; a balance
    // equal to the price is enough.
    const int price = GetUpgradePrice(a);
    if (alienTechAvailable < price) return false;
    RemoveAlienTech(price);
    attributes[static_cast<std::size_t>(i)] += 1;
    return true;
}

// --- texts ---

std::string DroneUpgradeData::GetHeadline(Attributes a) const {
    // Levels are stored from 0 but shown from 1.
    const std::string number = HUDManager::GetNumberText(GetAttribute(a) + 1);
    switch (a) {
        case Attributes::WEAPON:
            return WithNumber(Text("DRONE_WEAPON"), number);
        case Attributes::SENSOR:
            return WithNumber(Text("DRONE_SENSOR"), number);
        case Attributes::POWER:
            return WithNumber(Text("DRONE_POWER"), number);
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            break;
    }
    return {};
}

std::string DroneUpgradeData::GetDescription(Attributes a) const {
    switch (a) {
        case Attributes::WEAPON:
            return Text("DRONE_WEAPON_DESC");
        case Attributes::POWER:
            return Text("DRONE_POWER_DESC");
        case Attributes::SENSOR: {
            const int level = GetAttribute(a);
            // The added sentence changes at levels 5, 10 and 15: level 4 still gets the first,
            // level 5 the second, and 15 and above the last.
            const char* add = level < 5    ? "DRONE_SENSOR_DESC_ADD_1"
                              : level < 10 ? "DRONE_SENSOR_DESC_ADD_2"
                              : level < 15 ? "DRONE_SENSOR_DESC_ADD_3"
                                           : "DRONE_SENSOR_DESC_ADD_4";
            return Text("DRONE_SENSOR_DESC") + " " + Text(add);
        }
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            break;
    }
    return {};
}

std::string DroneUpgradeData::GetValueDescription(Attributes a, bool nextLevel) const {
    // With nextLevel the text shows what an upgrade would bring: power at level 0 uses 120 now and
    // 135 for the next.
    const int value = GetValue(a, nextLevel ? 1 : 0);
    switch (a) {
        case Attributes::WEAPON:
            return WithNumber(Text("DRONE_WEAPON_VALUE"), HUDManager::GetNumberText(value));
        case Attributes::SENSOR:
            return WithNumber(Text("DRONE_SENSOR_VALUE"), HUDManager::GetNumberText(value));
        case Attributes::POWER:
            return WithNumber(Text("DRONE_POWER_VALUE"),
                              HUDManager::CountdownToString(static_cast<float>(value)));
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            break;
    }
    return {};
}

std::string DroneUpgradeData::GetValueString(Attributes a, int offset) const {
    const int value = GetValue(a, offset);
    // The Chinese version drops the hour unit, and for power also the countdown format; the sensor
    // keeps its percent sign in every language.
    const bool bare = LocalizationManager::IsChineseVersion();
    switch (a) {
        case Attributes::WEAPON:
            return HUDManager::GetNumberText(value) + (bare ? "" : "/" + Text("HOURS_SHORT"));
        case Attributes::SENSOR:
            return HUDManager::GetNumberText(value) + "%";
        case Attributes::POWER:
            return bare ? HUDManager::GetNumberText(value)
                        : HUDManager::CountdownToString(static_cast<float>(value)) + Text("HOURS_SHORT");
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            break;
    }
    return {};
}

// --- pictures ---

std::string DroneUpgradeData::GetDroneGFX(Attributes a) {
    switch (a) {
        case Attributes::WEAPON:
            return "Drone/drony_weapon";
        case Attributes::SENSOR:
            return "Drone/drony_sensor";
        case Attributes::POWER:
            return "Drone/drony_time";
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            break;
    }
    return {};
}

// These paths start with "GFX/", unlike those of GetDroneGFX, so the two are not interchangeable.
// Values that are no real attribute give an empty path.
std::string DroneUpgradeData::GetIconGFX(Attributes a) {
    switch (a) {
        case Attributes::WEAPON:
            return "GFX/Drone/icon_drony_alien";
        case Attributes::SENSOR:
            return "GFX/Drone/icon_drony_sensor";
        case Attributes::POWER:
            return "GFX/Drone/icon_drony_time";
        case Attributes::MAX_ATTRIBUTES:
        case Attributes::NONE:
            break;
    }
    return {};
}
