// The HUD of a mission (mode PLAYFIELD): the score, the star bar with its three thresholds and the
// marker of the next sub-commander or UFO, the mission timer, the experience-boost icon, the
// drone-call button once all three stars are won, and the frost corners of a time freeze; the
// options button hides while a tutorial screen is up or the drone is still bringing the squad in.
// The third star starts the end of the mission, at once or through the drone-call button.

#include <algorithm>
#include <cmath>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienData.h"
#include "combat/units/AlienManager.h"
#include "combat/units/HeroData.h"
#include "combat/units/Squad.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/HUDRules.h"
#include "hud/InfoTouchText.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

// The quest box hangs this much lower during a mission, HUD units.
constexpr float kPlayfieldQuestBoxOffsetY = 24;
// The mission's style banner is asked for between these seconds after the mission timer started.
constexpr float kStyleAlertFrom = 0.5f;
constexpr float kStyleAlertTo = 1.5f;

constexpr const char* kWhite32 = "GFX/HUD/white32x32_bottom_left";
constexpr const char* kTimerIcon = "GFX/CombatHUD/UI_icon_timer_01";
constexpr const char* kBoostIcon = "GFX/HUD/icon_hud_boost_96";
constexpr const char* kStarEmpty = "GFX/HUD/UI_Score_star_01";
constexpr const char* kStarWon = "GFX/HUD/UI_Score_star_02";
constexpr const char* kShine = "GFX/Dummy/FX_shine";
constexpr const char* kMarkerSubCommander = "GFX/CombatHUD/UI_Score_progression_subcommander";
constexpr const char* kMarkerUfo = "GFX/CombatHUD/UI_Score_progression_ufo";
constexpr const char* kDroneButtonIcon = "GFX/CombatHUD/UI_button_drone_01";
constexpr const char* kFrostCorner = "GFX/FX/FX_timefreeze_01";

const engine::Color kPlate{0.25f, 0.25f, 0.25f, 0.5f};
const engine::Color kFill{1, 0.9f, 0.15f, 1};
const engine::Color kWonFace{0.5f, 1, 0.5f, 1}, kWonOutline{0, 0.5f, 0, 1};
const engine::Color kLostFace{1, 0.75f, 0.75f, 1}, kLostOutline{0.5f, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

void PlaySFX(SoundManager::SFX sfx) {
    if (GameManager::instance)
        if (SoundManager* sm = GameManager::instance->soundManager.Get()) sm->PlaySFX(sfx);
}

HintManager* Hints() { return GameManager::instance ? GameManager::instance->hintManager.get() : nullptr; }

ToggleSpritePrefab* ToggleOf(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
}

engine::ObjectHandle Sprite(const char* path, engine::SceneObject* parent, engine::Vec3 p, engine::Vec3 s,
                            engine::Color c = {1, 1, 1, 1}) {
    engine::SceneObject* o = MenuSprites::MakeSprite(path, parent, p, s, c);
    return o ? o->Handle() : engine::ObjectHandle{};
}

const AlienManager* Aliens() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->alienManager.Get() : nullptr;
}

// The third threshold, at least 1 so that the bar's arithmetic never divides by 0.
int TopScore(const PlayerData* pd) {
    return pd && pd->currentLevelStarScore.size() > 2 ? std::max(pd->currentLevelStarScore[2], 1) : 1;
}

}  // namespace

// --- build ---

void HUDManager::BuildPlayfield() {
    engine::SceneObject* holder = hudHolder.Get();
    const PlayerData* pd = playerData;
    const float w = hudWidth, h = hudHeight;
    const float dts = GameManager::DEFAULT_TEXT_SIZE;
    const hudelements::TextStyle number;

    if (engine::SceneObject* t = hudelements::MakeText(
            PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, holder, {w * 0.4f + 45, h - 48, -0.3f}, dts, number,
            std::to_string(pd ? pd->currentLevelScore : 0)))
        textScoreObject = t->Handle();
    const float timer = pd ? pd->currentLevelTimer : 0;
    visualTime = static_cast<int>(std::floor(timer));
    visualTimeScale = 1;
    visualDroneBlast = false;
    if (engine::SceneObject* t =
            hudelements::MakeText(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, holder, {w * 0.65f, h - 48, -0.3f},
                                  dts, number, CountdownToString(std::floor(timer))))
        textTimeObject = t->Handle();
    iconTimeObject = Sprite(kTimerIcon, holder, {w * 0.65f - 34, h - 48, -0.3f}, {1.1f, 1.1f, 1});
    backgroundTimeObject = Sprite(kWhite32, holder, {w * 0.65f - 28, h - 72, -0.2f}, {4.5f, 1.3f, 1}, kPlate);
    xpGainScale = 0;
    if (pd && pd->currentLevelBoostSelected)
        iconXPBoostObject = Sprite(kBoostIcon, holder, {w * 0.65f + 160, h - 50, -0.3f}, {0.7f, 0.7f, 1});

    starBarHeight = 40;
    starBarWidth = w * 0.4f - 48;
    starBarSpacer = 4;
    levelStarStatus = {0, 0, 0};
    levelStarBarOuter = Sprite(kWhite32, holder, {24, h - 28 - starBarHeight, 1},
                               {starBarWidth / 32, starBarHeight / 32, 1}, kPlate);
    levelStarBarInner = Sprite(kWhite32, holder, {starBarSpacer + 24, starBarSpacer + h - 28 - starBarHeight, 0.9f},
                               {0, starBarHeight / 32, 1}, kFill);
    for (size_t i = 0; i < levelStar.size(); ++i) {
        if (engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB)) {
            o->SetParent(holder);
            o->transform.localScale = {1, 1, 1};
            if (ToggleSpritePrefab* t = o->GetComponent<ToggleSpritePrefab>()) {
                t->Create(kStarEmpty);
                t->AddVariation(kStarWon);
            }
            levelStar[i] = o->Handle();
        }
        levelStarShine[i] = Sprite(kShine, holder, {0, 0, 0.8f}, {0, 0, 1});
    }
    // The stars sit at their thresholds (placed again by StartLevel for the mission's own).
    const float top = static_cast<float>(TopScore(pd));
    for (size_t i = 0; i < levelStar.size(); ++i) {
        const float s = pd && pd->currentLevelStarScore.size() > i ? static_cast<float>(pd->currentLevelStarScore[i]) : 0;
        const float x = 4 + 24 + s / top * starBarWidth;
        hudelements::Place(levelStar[i], {x, h - 28 - 20, 0.7f});
        hudelements::Place(levelStarShine[i], {x, h - 28 - 20, 0.8f});
    }

    BuildAlerts();
    questBackgroundBoxOffsetY = kPlayfieldQuestBoxOffsetY;
}

void HUDManager::StartLevel() {
    const PlayerData* pd = playerData;
    const float h = hudHeight;
    const float top = static_cast<float>(TopScore(pd));
    for (size_t i = 0; i < levelStar.size(); ++i) {
        if (ToggleSpritePrefab* t = ToggleOf(levelStar[i])) t->SetVariation(0);
        const float s = pd && pd->currentLevelStarScore.size() > i ? static_cast<float>(pd->currentLevelStarScore[i]) : 0;
        const float x = 4 + 24 + s / top * starBarWidth;
        hudelements::Place(levelStar[i], {x, h - 28 - 20, 0.7f});
        hudelements::SetScale(levelStar[i], {1, 1, 1});
        hudelements::Place(levelStarShine[i], {x, h - 28 - 20, 0.8f});
        hudelements::SetScale(levelStarShine[i], {0, 0, 1});
        levelStarStatus[i] = 0;
    }
    visualScore = 0;
    visualStar = 0;
    hudelements::SetText(textScoreObject, GetNumberText(0));
    hudelements::SetScale(levelStarBarInner, {0, starBarHeight / 32, 1});

    const AlienManager* am = Aliens();
    if (am && am->nextSubcommander != AlienData::AlienKind::NONE && !hasSubCommander) {
        const bool sub = am->nextSubcommander == AlienData::AlienKind::SUB_COMMANDER_1;
        visualSubCommanderTriggerScore = am->nextSubcommanderTriggerScore;
        visualSubCommanderKind = static_cast<int>(am->nextSubcommander);
        levelSubcommander = Sprite(sub ? kMarkerSubCommander : kMarkerUfo, hudHolder.Get(),
                                   {StarBarX(visualSubCommanderTriggerScore), h - 28 - starBarHeight / 2, 0.6f},
                                   {0, 0, 1});
        hasSubCommander = true;
        subCommanderStatus = 0;
        fadeInSubCommander = true;
        fadeOutSubCommander = false;
        subCommanderAnim = 0;
    }
}

float HUDManager::StarBarX(int score) const {
    const float top = static_cast<float>(TopScore(playerData));
    return starBarSpacer + 24 + static_cast<float>(score) / top * (starBarWidth - 2 * starBarSpacer);
}

// --- per frame ---

void HUDManager::UpdatePlayfield(float dt) {
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* playfield = gm ? gm->GetPlayfieldManager() : nullptr;
    const Squad* squad = playfield ? playfield->squad.Get() : nullptr;
    const bool blast = squad && squad->droneBlast;
    const bool positive = squad && squad->droneBlastPositiveResult;

    UpdateScore(dt, blast && positive);
    UpdateTimer(dt, blast, positive);

    const bool tutorialScreen = gm && gm->tutorialManager && gm->tutorialManager->tutorialScreen;
    const bool droneBringsSquad = squad && squad->droneTransportEnterMode;
    SetMenuButtonVisible(!tutorialScreen && !droneBringsSquad, true);

    UpdateTimeFreeze();
    if (playerData && playerData->currentLevelBoostSelected) {
        const float r = xpGainFocusTimer - dt;
        if (r > 0) {
            xpGainFocusTimer = r;
            xpGainScale = std::min(xpGainScale + dt, 0.15f);
        } else {
            xpGainFocusTimer = 0;
            xpGainScale = std::max(xpGainScale - dt, 0.0f);
        }
        const float s = 0.7f + xpGainScale;
        hudelements::SetScale(iconXPBoostObject, {s, s, 1});
    }
    if (hasSubCommander) UpdateSubCommander(dt);
    UpdateAlerts(dt);
}

void HUDManager::UpdateScore(float dt, bool positiveBlast) {
    PlayerData* pd = playerData;
    if (!pd) return;
    const int top = TopScore(pd);
    if (visualScore < pd->currentLevelScore) {
        visualScore += hudrules::ScoreCountStep(visualScore, pd->currentLevelScore, positiveBlast);
        hudelements::SetText(textScoreObject, GetNumberText(visualScore));
        const float share = static_cast<float>(std::min(visualScore, top)) / static_cast<float>(top);
        hudelements::SetScale(levelStarBarInner, {(starBarWidth - 2 * starBarSpacer) * share / 32,
                                                  (starBarHeight - 2 * starBarSpacer) / 32, 1});
        // One star per frame at most, so that each shows with its own sound.
        if (visualStar < 3 && visualStar < pd->GetStarValue(visualScore)) {
            if (ToggleSpritePrefab* t = ToggleOf(levelStar[static_cast<size_t>(visualStar)])) t->SetVariation(1);
            visualStar += 1;
            pd->currentLevelRewardAvailable = true;
            PlaySFX(SoundManager::SFX::STAR_COLLECTED);
            if (visualStar > 2) {
                PlaySFX(SoundManager::SFX::STAR_COMPLETE);
                HintManager* hints = Hints();
                if (pd->callDroneAfterVictory) {
                    if (GameEventManager::instance)
                        GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_FINISH_MISSION);
                    if (hints) {
                        hints->SolveHint(HintManager::GeneralHint::GAMEPLAY);
                        hints->TriggerHint(HintManager::GeneralHint::GAMEPLAY_3STAR);
                    }
                    SetAlert(AlertInfo::WIN);
                } else if (!hasDroneButton) {
                    CreateDroneButton();
                    hudelements::SetTextColors(textTimeObject, kWonFace, kWonOutline);
                    if (hints) {
                        hints->SolveHint(HintManager::GeneralHint::GAMEPLAY);
                        hints->TriggerHint(HintManager::GeneralHint::GAMEPLAY_3STAR);
                    }
                }
            }
        }
    }
    for (int i = 0; i < visualStar && i < 3; ++i) {
        const size_t k = static_cast<size_t>(i);
        levelStarStatus[k] += dt;
        const float a = levelStarStatus[k];
        const float s = hudrules::WonStarScale(a);
        hudelements::SetScale(levelStar[k], {s, s, 1});
        float shine = std::min(a + 5 * dt, 0.6f) + 1;
        if (i == 2) shine *= 1.25f;
        shine += 0.15f * std::sin(a);
        if (engine::SceneObject* o = levelStarShine[k].Get()) {
            o->transform.localScale = {shine, shine, 1};
            o->transform.localRotation += 15 * dt;
        }
    }
}

void HUDManager::UpdateTimer(float dt, bool blast, bool positiveBlast) {
    const PlayerData* pd = playerData;
    if (!pd) return;
    const float timer = pd->currentLevelTimer;
    const int whole = static_cast<int>(std::floor(timer));
    if (whole != visualTime && timer >= 0) {
        hudelements::SetText(textTimeObject, CountdownToString(static_cast<float>(whole)));
        visualTime = whole;
        if (blast) visualTimeScale = 1.1f;
    }
    if (visualTimeScale >= 1) {
        visualTimeScale = std::max(visualTimeScale - dt, 1.0f);
        const float s = GameManager::DEFAULT_TEXT_SIZE * visualTimeScale;
        hudelements::SetScale(textTimeObject, {s, s, 1});
    }
    if (blast != visualDroneBlast) {
        if (blast && positiveBlast)
            hudelements::SetTextColors(textTimeObject, kWonFace, kWonOutline);
        else if (blast)
            hudelements::SetTextColors(textTimeObject, kLostFace, kLostOutline);
        else
            hudelements::SetTextColors(textTimeObject, kWhite, kBlack);
        visualDroneBlast = blast;
    }
}

void HUDManager::UpdateTimeFreeze() {
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->GetPlayfieldManager() : nullptr;
    if (!pf || !pf->IsTimeFreeze()) {
        if (showTimeFreeze) {
            for (engine::ObjectHandle& corner : timeFreezeCorners) hudelements::DestroyObject(corner);
            showTimeFreeze = false;
        }
        return;
    }
    if (!showTimeFreeze) {
        for (engine::ObjectHandle& corner : timeFreezeCorners)
            corner = Sprite(kFrostCorner, &Object(), {0, 0, 1}, {0, 0, 1});
        showTimeFreeze = true;
    }
    const float t = pf->timeFreeze, d = HeroData::TIME_FREEZE_DURATION;
    const float o = t >= d - 0.5f ? 2 * (d - t) : (t < 0.5f ? 2 * t : 1);
    const float k = std::abs(0.075f * std::sin(t)) + 1.5f * o;
    const float sx = hudScale.x, sy = hudScale.y;
    const float W = static_cast<float>(engine::Screen::Width()), H = static_cast<float>(engine::Screen::Height());
    const float cx = 238 * k * sx, cy = 196 * k * sy;
    // Top left, top right, bottom left, bottom right: one sprite mirrored into each corner.
    const engine::Vec3 at[4] = {{cx, H - cy, 1}, {W - cx, H - cy, 1}, {cx, cy, 1}, {W - cx, cy, 1}};
    const engine::Vec3 scale[4] = {{-k * sx, k * sy, 1}, {k * sx, k * sy, 1}, {-k * sx, -k * sy, 1}, {k * sx, -k * sy, 1}};
    for (size_t i = 0; i < 4; ++i) {
        hudelements::Place(timeFreezeCorners[i], at[i]);
        hudelements::SetScale(timeFreezeCorners[i], scale[i]);
        hudelements::SetSpriteColor(timeFreezeCorners[i], {1, 1, 1, o});
    }
}

void HUDManager::UpdateSubCommander(float dt) {
    const AlienManager* am = Aliens();
    const PlayerData* pd = playerData;
    if (!am || !pd) return;
    const int trigger = am->nextSubcommanderTriggerScore;
    const int kind = static_cast<int>(am->nextSubcommander);
    if (trigger != visualSubCommanderTriggerScore || kind != visualSubCommanderKind) {
        fadeInSubCommander = false;
        fadeOutSubCommander = true;
    } else if (fadeInSubCommander) {
        subCommanderStatus = std::min(subCommanderStatus + 2 * dt, 1.0f);
        if (subCommanderStatus >= 1) fadeInSubCommander = false;
    }
    if (fadeOutSubCommander) {
        subCommanderStatus = std::max(subCommanderStatus - 2 * dt, 0.0f);
        if (subCommanderStatus <= 0) {
            fadeOutSubCommander = false;
            // A trigger beyond the third threshold: no further marker this mission.
            if (trigger <= TopScore(pd)) {
                if (trigger != visualSubCommanderTriggerScore)
                    hudelements::Place(levelSubcommander,
                                       {StarBarX(trigger), hudHeight - 28 - starBarHeight / 2, 0.6f});
                if (kind != visualSubCommanderKind)
                    if (engine::SceneObject* o = levelSubcommander.Get())
                        if (auto* r = o->GetComponent<engine::SpriteRenderer>())
                            r->sprite = MenuSprites::Load(kind == static_cast<int>(AlienData::AlienKind::SUB_COMMANDER_1)
                                                              ? kMarkerSubCommander
                                                              : kMarkerUfo);
                visualSubCommanderKind = kind;
                visualSubCommanderTriggerScore = trigger;
                fadeInSubCommander = true;
                subCommanderAnim = 0;
            }
        }
    }
    float p = 0.9f;
    if (pd->currentLevelScore >= visualSubCommanderTriggerScore) {
        subCommanderAnim += dt;
        p = 0.9f * (1 + std::abs(0.2f * std::sin(4 * subCommanderAnim)));
    }
    const float s = p * subCommanderStatus;
    hudelements::SetScale(levelSubcommander, {s, s, 1});
}

void HUDManager::CreateDroneButton() {
    hasDroneButton = true;
    droneButtonScale = 0;
    droneButtonMaxScale = 1.25f;
    droneButtonX = hudWidth * 0.55f;
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    if (!object) return;
    object->name = "droneButton";
    object->SetParent(hudHolder.Get());
    object->transform.localPosition = {droneButtonX, hudHeight - 56, -0.1f};
    object->transform.localScale = {0, 0, 1};
    droneButton = object->Handle();
    engine::SceneObject* icon = MenuSprites::MakeSprite(kDroneButtonIcon, object, {0, 0, -0.1f}, {1, 1, 1});
    if (icon) droneButtonIcon = icon->Handle();
    if (auto* button = object->GetComponent<DefaultButton>()) {
        button->CreateDynamic(icon, 96, 96, scale, InputControlManager::HUD_Z, 2.0f, true);
        button->SetClickEvent(GameEventManager::EventType::GAME_EVENT_FINISH_MISSION);
        button->AddSwitchableComponent(icon);
    }
    PlayerData* pd = playerData;
    if (!pd || pd->droneButtonExplained) return;
    pd->droneButtonExplained = true;
    const LocalizationManager* lm = LocalizationManager::instance;
    engine::SceneObject* tip = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    tip->transform.localPosition = {0, 0, 0};
    tip->transform.localScale = {1, 1, 1};
    if (auto* itt = tip->GetComponent<InfoTouchText>()) {
        itt->SetHighlightBox();
        const engine::Vec3 p = object->WorldPosition();
        const float y = static_cast<float>(engine::Screen::Height()) - 256 * scale;
        if (itt->Create(lm ? lm->GetText("EXPLAIN_DRONE_BUTTON") : "", "", p.x, y, TOOLTIP_TOUCH_LAYER)) {
            itt->SetAutoTimeout(6);
            itt->RemoveTouch();
        }
    }
}

void HUDManager::RequestMissionStyleAlert() {
    const PlayerData* pd = playerData;
    if (!pd || !pd->currentLevelData || displayMode != DisplayMode::PLAYFIELD) return;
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
