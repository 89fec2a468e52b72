// The HUD of a mission (mode PLAYFIELD). The mission's score, star bar, timer, drone button and
// banners come with the combat HUD; for now the mission's bar holds the options button, which hides
// while a tutorial screen is up or the drone is still bringing the squad in, and the quest box.

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "hud/HUDManager.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

// The quest box hangs this much lower during a mission, HUD units.
constexpr float kPlayfieldQuestBoxOffsetY = 24;
// The mission's style banner is asked for between these seconds after the mission timer started.
constexpr float kStyleAlertFrom = 0.5f;
constexpr float kStyleAlertTo = 1.5f;

}  // namespace

void HUDManager::BuildPlayfield() { questBackgroundBoxOffsetY = kPlayfieldQuestBoxOffsetY; }

void HUDManager::StartLevel() {}

void HUDManager::SetAlert(AlertInfo ai) {}

void HUDManager::UpdatePlayfield(float dt) {
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* playfield = gm ? gm->GetPlayfieldManager() : nullptr;
    const Squad* squad = playfield ? playfield->squad.Get() : nullptr;
    const bool tutorialScreen = gm && gm->tutorialManager && gm->tutorialManager->tutorialScreen;
    const bool droneBringsSquad = squad && squad->droneTransportEnterMode;
    SetMenuButtonVisible(!tutorialScreen && !droneBringsSquad, true);
}

void HUDManager::RequestMissionStyleAlert() {
    const PlayerData* pd = playerData;
    if (!pd || !pd->currentLevelData) return;
    // The timer counts down from its start value: the window is open between these two values.
    const float windowOpens = pd->currentMaxLevelTimer - kStyleAlertFrom;
    const float windowCloses = pd->currentMaxLevelTimer - kStyleAlertTo;
    if (!(windowCloses < pd->currentLevelTimer && pd->currentLevelTimer < windowOpens)) return;
    using Style = LevelDataManager::StyleMod;
    switch (pd->currentLevelData->styleMod) {
        case Style::EGGISH:
            SetAlert(AlertInfo::MISSION_FISH);
            break;
        case Style::VEGGY:
            SetAlert(AlertInfo::MISSION_VEGGY);
            break;
        case Style::FLESHY:
            SetAlert(AlertInfo::MISSION_FLESH);
            break;
        case Style::ALERT:
            SetAlert(AlertInfo::MISSION_CONTAINER);
            break;
        case Style::NONE:
        case Style::MELEE:
        case Style::SHOOTY:
        case Style::EXPLOSIVE:
        case Style::DIFFICULT:
        case Style::EASY:
        case Style::LESS_EXPLOSIVE:
            break;
    }
}

void HUDManager::RelayAttackButtons() {
    const GameManager* gm = GameManager::instance;
    if (PlayfieldManager* playfield = gm ? gm->GetPlayfieldManager() : nullptr)
        playfield->UpdateAttackButtonsPosition();
}
