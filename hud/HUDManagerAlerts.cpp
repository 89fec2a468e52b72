// The banners of a mission under the bar (the commander, a sub-commander or UFO, the victory, the
// mission's style), and the reminder of the first mission to hold the phone with both hands.

#include <cmath>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/HUDRules.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuSprites.h"

namespace {

// The banner's row lies this far below the bar's lower edge, HUD units.
constexpr float kAlertY = -308;
constexpr const char* kHandIcon = "GFX/CombatHUD/handheld";

// Before the localisation manager exists the key itself is returned, so the banner texts can be
// built without it.
std::string Text(const std::string& key) {
    const LocalizationManager* lm = LocalizationManager::instance;
    return lm ? lm->GetText(key) : key;
}

}  // namespace

// There is no default case, so a compiler that checks enum switches can point out a newly added
// alert that has no key. NONE falls through to the final return; SetAlert turns it away before
// asking.
const char* HUDManager::AlertTextKey(AlertInfo ai) {
    switch (ai) {
        case AlertInfo::COMMANDER:
            return "WARNING_COMMANDER";
        case AlertInfo::SUB_COMMANDER:
            return "WARNING_SUBCOMMANDER";
        case AlertInfo::UFO:
            return "WARNING_UFO";
        case AlertInfo::WIN:
            return "ALERT_WIN";
        case AlertInfo::MISSION_FLESH:
            return "ALERT_FLESH";
        case AlertInfo::MISSION_FISH:
            return "ALERT_FISH";
        case AlertInfo::MISSION_VEGGY:
            return "ALERT_VEGGY";
        case AlertInfo::MISSION_CONTAINER:
            return "ALERT_CONTAINER";
        case AlertInfo::NONE:
            break;
    }
    return "";
}

// Gives the bare sprite name only; SetAlert puts the "GFX/CombatHUD/" folder in front before
// loading it.
const char* HUDManager::AlertIconName(AlertInfo ai) {
    switch (ai) {
        case AlertInfo::COMMANDER:
            return "alert_commander";
        case AlertInfo::SUB_COMMANDER:
            return "alert_subcommander";
        case AlertInfo::UFO:
            return "alert_ufo";
        case AlertInfo::WIN:
            return "alert_win";
        case AlertInfo::MISSION_FLESH:
            return "alert_flesh";
        case AlertInfo::MISSION_FISH:
            return "alert_fish";
        case AlertInfo::MISSION_VEGGY:
            return "alert_veggy";
        case AlertInfo::MISSION_CONTAINER:
            return "alert_container";
        case AlertInfo::NONE:
            break;
    }
    return "";
}

// Seconds a banner stays up, fades included: 5 for the mission styles, 4 for the rest. SetAlert
// copies the result into alertMaxTimer.
float HUDManager::AlertDuration(AlertInfo ai) {
    switch (ai) {
        case AlertInfo::MISSION_FLESH:
        case AlertInfo::MISSION_FISH:
        case AlertInfo::MISSION_VEGGY:
        case AlertInfo::MISSION_CONTAINER:
            return 5;
        case AlertInfo::NONE:
        case AlertInfo::COMMANDER:
        case AlertInfo::SUB_COMMANDER:
        case AlertInfo::UFO:
        case AlertInfo::WIN:
            break;
    }
    return 4;
}

// Creates the banner's icon and text once and leaves them hidden; SetAlert then reuses the same
// two objects for each alert. The reminder's objects are made only when its conditions hold.
void HUDManager::BuildAlerts() {
    engine::SceneObject* holder = hudHolder.Get();
    const float w = hudWidth;
    const float dts = GameManager::DEFAULT_TEXT_SIZE;
    alertIconScale = 0.75f;
    alertIconSize = 192;
    alertRunning = false;
    alertTimer = alertMaxTimer = 0;
    visualAlert = AlertInfo::NONE;
    if (engine::SceneObject* icon =
            MenuSprites::MakeSprite("GFX/CombatHUD/alert_commander", holder, {0, kAlertY, -0.2f},
                                    {alertIconScale, alertIconScale, 1}))
        alertIcon = icon->Handle();
    hudelements::TextStyle style;
    style.wrapWidth = w * 0.55f / dts;
    style.fontSize = 60;
    style.outline = {0.5f, 0, 0, 1};
    if (engine::SceneObject* t =
            hudelements::MakeText(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, holder, {0, kAlertY, -0.3f},
                                  dts, style, Text("WARNING_COMMANDER")))
        alertText = t->Handle();
    // b is half the text's width. The text starts at the middle minus b and the icon's position
    // lies half an icon further left. With a HUD 1920 wide and a text 400 wide, the text starts at
    // 760 and the 144 unit icon (192 × 0.75) sits at 688.
    const float b = hudelements::MeasuredSize(alertText).x / 2;
    hudelements::Place(alertText, {w * 0.5f - b, kAlertY, -0.3f});
    hudelements::Place(alertIcon, {w * 0.5f - alertIconSize * alertIconScale * 0.5f - b, kAlertY, -0.2f});
    hudelements::SetActive(alertIcon, false);
    hudelements::SetActive(alertText, false);

    twoHandedRunning = false;
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = playerData;
    const bool cleared = gm && gm->tutorialManager && gm->tutorialManager->combatTutorialCleared;
    // The reminder belongs to area 0, stage 0, and only until the combat tutorial is cleared.
    // Returning here leaves twoHandedRunning false, which makes UpdateAlerts skip the reminder
    // altogether.
    if (cleared || !pd || pd->currentLevelArea != 0 || pd->currentLevelStage != 0) return;
    engine::SceneObject* icon =
        MenuSprites::MakeSprite(kHandIcon, holder, {0, 0, -0.2f}, {1, 1, 1}, {1, 1, 1, 0});
    if (!icon) return;
    twoHandedIcon = icon->Handle();
    hudelements::TextStyle hold;
    hold.anchor = engine::TextAnchor::MIDDLE_CENTER;
    hold.alignment = engine::TextAlignment::CENTER;
    hold.face = {1, 1, 1, 0};
    hold.outline = {0, 0, 0, 0};
    if (engine::SceneObject* t = hudelements::MakeText(PrefabFactory::EMPTY_TEXT_PREFAB, holder, {0, 0, 0},
                                                       dts, hold, Text("HOLD_LIKE_THIS"))) {
        twoHandedText = t->Handle();
        const float c = hudelements::MeasuredSize(twoHandedText).y / 2;
        // c cancels out between the two positions: the icon lies at -240 - c and the text c + 96
        // above it, so the text stays at -144 however tall it is, as long as the icon's scale is
        // 1.
        icon->transform.localPosition = {w * 0.5f, -208 - c - 32, -0.2f};
        t->SetParent(icon);
        // Position and scale are set after SetParent because they are relative to the icon. As its
        // child, the text also follows the icon's pulsing scale.
        t->transform.localPosition = {0, c + 80 + 16, 0};
        t->transform.localScale = {dts, dts, 1};
    }
    twoHandedRunning = true;
    // A negative start delays the reminder: UpdateAlerts draws nothing until the timer passes 0,
    // so it appears after 0.75 s.
    twoHandedTimer = -0.75f;
    twoHandedMaxTimer = 4.0f;
}

// Starts a banner from the beginning, and only during a mission. UpdateAlerts then fades it and
// takes it down.
void HUDManager::SetAlert(AlertInfo ai) {
    if (ai == AlertInfo::NONE || displayMode != DisplayMode::PLAYFIELD) return;
    // While a banner runs, other requests are dropped, not queued. WIN and COMMANDER replace
    // whatever is showing, and asking for one of them again restarts its fade.
    if (alertRunning && ai != AlertInfo::WIN && ai != AlertInfo::COMMANDER) return;
    const float w = hudWidth;
    hudelements::SetActive(alertIcon, true);
    hudelements::SetActive(alertText, true);
    alertMaxTimer = AlertDuration(ai);
    if (engine::SceneObject* o = alertIcon.Get())
        if (auto* r = o->GetComponent<engine::SpriteRenderer>())
            r->sprite = MenuSprites::Load(std::string("GFX/CombatHUD/") + AlertIconName(ai));
    // Icon and text begin fully transparent, so nothing flashes up before UpdateAlerts sets the
    // first opacity.
    hudelements::SetSpriteColor(alertIcon, {1, 1, 1, 0});
    hudelements::SetText(alertText, Text(AlertTextKey(ai)));
    hudelements::SetTextColors(alertText, {1, 1, 1, 0}, {0.5f, 0, 0, 0});
    // The width must be measured after SetText, since each alert has its own text. The extra 8
    // units below open a gap between icon and text.
    const float b = hudelements::MeasuredSize(alertText).x / 2;
    hudelements::Place(alertText, {w * 0.5f - b + 8, kAlertY, -0.3f});
    hudelements::Place(alertIcon, {w * 0.5f - alertIconSize * alertIconScale * 0.5f - b, kAlertY, -0.2f});
    alertRunning = true;
    alertTimer = 0;
    visualAlert = ai;
}

// Advances the banner and the reminder by dt seconds. The two run on separate timers and can be
// visible together.
void HUDManager::UpdateAlerts(float dt) {
    if (alertRunning) {
        alertTimer += dt;
        if (alertTimer >= alertMaxTimer) {
            hudelements::SetActive(alertIcon, false);
            hudelements::SetActive(alertText, false);
            alertRunning = false;
        } else {
            const float a = alertTimer;
            // With DEBUG_HIDE_HUD the banner is only made transparent; its timer goes on, so it
            // still ends on time.
            const float o = GameManager::DEBUG_HIDE_HUD ? 0 : hudrules::FadeInOut(a, alertMaxTimer);
            const float pulse = std::sin(5 * a);
            hudelements::SetSpriteColor(alertIcon, {1, 1, 1, o});
            // The pulse runs from -1 to 1 about every 1.26 s (2π / 5), which moves the icon's
            // scale between 0.6 and 0.7 and the red of the outline between 0.5 and 1.
            const float s = alertIconScale - 0.1f + 0.05f * pulse;
            hudelements::SetScale(alertIcon, {s, s, 1});
            hudelements::SetTextColors(alertText, {1, 1, 1, o}, {0.75f + 0.25f * pulse, 0, 0, o});
        }
    }
    if (!twoHandedRunning) return;
    twoHandedTimer += dt;
    const float a = twoHandedTimer;
    if (a >= twoHandedMaxTimer) {
        hudelements::SetActive(twoHandedIcon, false);
        hudelements::SetActive(twoHandedText, false);
        twoHandedRunning = false;
        return;
    }
    if (a <= 0) return;
    // Fades in over the first second, holds, then fades out over the last half second: at 3.75 s
    // the opacity is 2 × 0.25 = 0.5. The 4 here has to match twoHandedMaxTimer, or the reminder
    // would vanish abruptly or linger unseen.
    const float o = a < 1 ? a : (a > 3.5f ? 2 * (4 - a) : 1);
    const float s = 1.1f * (1 + 0.025f * std::sin(6 * a));
    hudelements::SetScale(twoHandedIcon, {s, s, 1});
    hudelements::SetSpriteColor(twoHandedIcon, {1, 1, 1, o});
    hudelements::SetTextColors(twoHandedText, {1, 1, 1, o}, {0, 0, 0, o});
}
