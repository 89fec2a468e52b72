// The quest and info box below the left end of the bar, in every mode: one line of guidance from
// the source with the highest priority (tutorial quest, commander mission, arena commander, general
// hint, special mission), with a progress bar while a mission has a countable goal. A new text
// waits until the old one has faded out; a changed number in the same text applies at once; the
// box keeps its size while a number in its text gains or loses a digit.

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/HUDRules.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuSprites.h"
#include "ui/TiledBar.h"
#include "ui/TiledBox.h"

namespace {

constexpr const char* kBox = "HUD/9patch_box_mint2_192";
constexpr const char* kBarFrame = "HUD/progress_box72";
constexpr const char* kBarFill = "GFX/HUD/white32x32_bottom_left";
constexpr float kFontSize = 38;
// Fade speed per second (a fade takes 0.25 s) and the fill's speed towards the goal reached.
constexpr float kFadeSpeed = 4;
// At 0.5 per second the fill needs 2 s to run from empty to full.
constexpr float kBarFillSpeed = 0.5f;
// Heights of the progress bar and of its gap to the text, HUD units.
constexpr float kBarHeight = 24;
constexpr float kBarSpacer = 8;
// The box's size changes only when the text's does by more than these, HUD units.
constexpr float kWidthHysteresis = 32;
constexpr float kHeightHysteresis = 16;
// Widening and narrowing of the text's container when a text would change its line count.
constexpr float kContainerStep = 32;
// The fill's tint.
constexpr engine::Color kFillTint{0.5f, 0.9f, 0.7f, 1};

// The search goes on behind the inserted text, so a replacement that contains the placeholder
// itself cannot loop. The placeholder must not be empty.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

// --- sources ---

std::string HUDManager::GetQuestBoxText() {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = playerData;
    // Returns the localisation key of the winning source, not the finished text, and sets
    // infoBoxMode on the way. The order of these tests must stay the same as in
    // GetQuestBoxCurrentNumber and GetQuestBoxTargetNumber, or the box would show one source's
    // text with another's numbers. Without a source infoBoxMode keeps its last value.
    if (hasTutorialQuest) {
        infoBoxMode = InfoBoxMode::TUTORIAL;
        return gm && gm->tutorialManager ? gm->tutorialManager->GetCurrentQuestString() : "";
    }
    if (hasCommanderMission) {
        infoBoxMode = InfoBoxMode::COMMANDER_MISSION;
        const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
        return am ? am->GetCurrentCommanderMissionString() : "";
    }
    if (hasArenaCommander) {
        infoBoxMode = InfoBoxMode::ARENA_COMMANDER;
        return pd ? pd->GetCurrentArenaCommanderString() : "";
    }
    if (hasGeneralHint) {
        infoBoxMode = InfoBoxMode::GENERAL_HINT;
        return gm && gm->hintManager ? gm->hintManager->GetCurrentHintString() : "";
    }
    if (hasSpecialMission) {
        const bool solved = pd && pd->currentSpecialMissionSolved;
        // A solved special mission keeps its place in the box and only changes the mode.
        infoBoxMode = solved ? InfoBoxMode::SPECIAL_MISSION_SUCCESS : InfoBoxMode::SPECIAL_MISSION;
        return pd ? pd->GetCurrentSpecialMissionString() : "";
    }
    return "";
}

// The number for $NR2 and for the bar's progress, taken from the same source as the text. For the
// arena commander it is the remaining countdown in seconds; a general hint has no number and gives
// 0.
int HUDManager::GetQuestBoxCurrentNumber() const {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = playerData;
    if (hasTutorialQuest) return gm && gm->tutorialManager ? gm->tutorialManager->tutorialQuestProgress : 0;
    if (hasCommanderMission) return pd ? pd->GetCurrentCommanderMissionProgress() : 0;
    if (hasArenaCommander) return pd ? pd->visualArenaCommanderCountdown : 0;
    if (hasGeneralHint) return 0;
    if (hasSpecialMission) return pd ? pd->GetCurrentSpecialMissionProgress() : 0;
    return 0;
}

// The number for $NR1 and the goal of the progress bar. 0 means there is nothing to count, and
// UpdateQuestBoxText then builds no bar for a goal.
int HUDManager::GetQuestBoxTargetNumber() const {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = playerData;
    if (hasTutorialQuest)
        return gm && gm->tutorialManager ? gm->tutorialManager->tutorialQuestProgressMax : 0;
    if (hasCommanderMission) {
        const bool level = gm && gm->alienManager.IsValid() && pd && pd->currentLevelData;
        return level ? pd->currentLevelData->commanderTargetValue : 0;
    }
    if (hasArenaCommander || hasGeneralHint) return 0;
    if (hasSpecialMission) return pd ? pd->GetCurrentSpecialMissionMaxProgress() : 0;
    return 0;
}

// Turns a key into the text to display and fills in its placeholders. mul scales only the current
// number: 1 gives the real text, while IsQuestTextBoxStable passes 0.1 and 10 to see how the text
// behaves with a digit less or more.
std::string HUDManager::GetQuestBoxText(const std::string& s, float mul) const {
    if (s.empty() || !LocalizationManager::instance) return "";
    std::string text = LocalizationManager::instance->GetText(s);
    ReplaceAll(text, "$NR1", GetNumberText(GetQuestBoxTargetNumber()));
    const PlayerData* pd = playerData;
    // $NR3 is replaced only on a special mission's stage; in other texts it would stay as written.
    if (pd && pd->currentLevelData && pd->currentLevelData->IsSpecialMission(pd->currentLevelStage))
        ReplaceAll(text, "$NR3", GetNumberText(LevelDataManager::SPECIAL_MISSION_BONUS_SCORE));
    const float current = static_cast<float>(GetQuestBoxCurrentNumber()) * mul;
    // The arena commander's number is its countdown.
    const bool countdown = !hasTutorialQuest && !hasCommanderMission && hasArenaCommander;
    // A countdown is written as a time, so 3725 seconds become 1:02:05; other numbers are rounded
    // and get thousands separators.
    ReplaceAll(text, "$NR2",
               countdown ? CountdownToLongString(current) : GetNumberText(hudrules::RoundHalfEven(current)));
    return text;
}

// --- per frame ---

void HUDManager::UpdateQuestBox(float dt) {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = playerData;
    const TutorialManager* tm = gm ? gm->tutorialManager.get() : nullptr;
    const HintManager* hm = gm ? gm->hintManager.get() : nullptr;

    // The five source flags are worked out anew in each call, before anything below reads them.
    // The getters for text and numbers depend on them, so they have to be set first.
    hasCommanderMission = false;
    hasSpecialMission = false;
    hasTutorialQuest = tm && tm->currentTutorialQuest != TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    // The arena commander speaks up only on the world map; during a mission its progress appears
    // through the bar instead.
    hasArenaCommander = pd && pd->arenaCommander && displayMode == DisplayMode::WORLD_MAP;
    hasGeneralHint = hm && hm->currentHint != HintManager::GeneralHint::NONE;
    if (gm && gm->showPlayfield && pd && pd->currentLevelData && gm->alienManager.IsValid()) {
        const PlayfieldManager* playfield = gm->GetPlayfieldManager();
        const Squad* squad = playfield ? playfield->squad.Get() : nullptr;
        // While the drone is still bringing the squad in, both mission sources stay off, so their
        // guidance starts only once the squad has arrived.
        if (!(squad && squad->droneTransportEnterMode)) {
            hasCommanderMission = AlienManager::HasCommanderLoot(*pd) && !pd->currentLevelCommanderDefeated;
            hasSpecialMission = pd->currentLevelData->IsSpecialMission(pd->currentLevelStage);
        }
    }
    // Asked in each frame of a special mission; RequestMissionStyleAlert checks for itself whether
    // the mission timer is inside the banner's time window.
    if (hasSpecialMission) RequestMissionStyleAlert();

    const bool any =
        hasTutorialQuest || hasCommanderMission || hasArenaCommander || hasGeneralHint || hasSpecialMission;
    // The box is built the first time a source has something to say. After that it is kept and
    // merely faded out when no source is left.
    if (!hasQuestBox) {
        if (!any) return;
        CreateQuestBox();
    }

    const bool tutorialScreen = tm && tm->tutorialScreen;
    const bool shownView = gm && (gm->IsInWorldMap() || gm->showPlayfield);
    // A wish to fade in, recomputed per frame: it needs a source, no tutorial or result screen on
    // top, and either the world map or a mission in view. The text check below can still overrule
    // it.
    questBoxFadeIn = any && !tutorialScreen && !(gm && gm->showLevelResultScreen) && shownView;

    questString = GetQuestBoxText();
    // A different key turns the fade-in off, so the box fades out first. At status 0 the new text
    // goes in, and because UpdateQuestBoxText stores it as visualQuestString, the fade-in can
    // begin in the next frame. An empty key is left out, so the old text stays readable while the
    // box disappears.
    if (questString != visualQuestString && !questString.empty()) {
        questBoxFadeIn = false;
        if (questBoxStatus <= 0) UpdateQuestBoxText(questString);
    }
    const int current = GetQuestBoxCurrentNumber();
    // A changed number rebuilds the text without a fade. UpdateQuestBoxText then decides whether
    // the size has to follow.
    if (visualQuestProgress != current && !questString.empty()) {
        UpdateQuestBoxText(questString);
        visualQuestProgress = current;
    }
    if (hasArenaCommander && visualArenaCommanderTime != current && !questString.empty()) {
        UpdateQuestBoxText(questString);
        visualArenaCommanderTime = current;
    }

    if (questBoxFadeIn && questBoxStatus < 1) {
        questBoxStatus = std::min(questBoxStatus + kFadeSpeed * dt, 1.0f);
        UpdateQuestBoxStatus(questBoxStatus);
    } else if (!questBoxFadeIn && questBoxStatus > 0) {
        questBoxStatus = std::max(questBoxStatus - kFadeSpeed * dt, 0.0f);
        UpdateQuestBoxStatus(questBoxStatus);
    }

    if (hasProgressBar) {
        // The visible fill moves towards the goal value in either direction; min and max stop it
        // exactly there, so it cannot swing back and forth around it.
        if (progressBarVisualStatus < progressBarStatus)
            progressBarVisualStatus =
                std::min(progressBarVisualStatus + kBarFillSpeed * dt, progressBarStatus);
        else if (progressBarVisualStatus > progressBarStatus)
            progressBarVisualStatus =
                std::max(progressBarVisualStatus - kBarFillSpeed * dt, progressBarStatus);
        // Dividing by 32 turns HUD units into a scale for a fill sprite of 32 units. Half full
        // under a text 320 wide gives 0.5 × 320 / 32 = 5, which is 160 units.
        hudelements::SetScale(progressBarInner,
                              {progressBarVisualStatus * questTextWidth / 32, progressBarHeight / 32, 1});
    }
}

// --- building and layout ---

void HUDManager::CreateQuestBox() {
    // Relies on the source flags that UpdateQuestBox has just set, because the first text is
    // chosen and measured here.
    const float dts = GameManager::DEFAULT_TEXT_SIZE;
    engine::SceneObject* holder = hudHolder.Get();
    questString = GetQuestBoxText();
    // HUD_BOX_MAX_WIDTH is a fraction of the HUD's width. The division by the text scale converts
    // the result into the text's own units, in which it wraps.
    questTextContainerWidth = hudWidth * HUD_BOX_MAX_WIDTH / dts;
    hudelements::TextStyle style;
    style.anchor = engine::TextAnchor::UPPER_LEFT;
    style.alignment = engine::TextAlignment::LEFT;
    style.fontSize = kFontSize;
    style.wrapWidth = questTextContainerWidth;
    if (engine::SceneObject* text = hudelements::MakeText(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, holder,
                                                          {0, 0, -0.1f}, dts, style, ""))
        questText = text->Handle();
    if (engine::SceneObject* box = PrefabFactory::Create(PrefabFactory::TILED_BOX)) {
        if (auto* tiled = box->GetComponent<TiledBox>()) tiled->Create({kBox}, 256, 256, 0);
        box->SetParent(holder);
        box->transform.localScale = {1, 1, 1};
        questBackgroundBox = box->Handle();
    }
    // A new box measures its text from scratch.
    questTextWidth = questTextHeight = 0;
    UpdateQuestBoxText(questString);
    hasQuestBox = true;
    questBoxFadeIn = true;
    // Starts invisible. UpdateQuestBox continues after this call and works out the fade direction
    // itself, so the box appears gradually and only if the view allows it.
    questBoxStatus = 0;
    visualQuestString = questString;
    visualQuestProgress = GetQuestBoxCurrentNumber();
    UpdateQuestBoxStatus(0);
}

// Returns the height, but also leaves the text in the mesh. Callers that need the width read it
// with MeasuredSize straight afterwards.
float HUDManager::SetQuestTextMeasured(const std::string& text) {
    hudelements::SetText(questText, text);
    return hudelements::MeasuredSize(questText).y;
}

// Tests whether the text keeps its height when its number becomes ten times smaller or larger: a
// 42 is tried as 4 and as 420. A difference above kHeightHysteresis means the line count would
// change. The trial text remains in the mesh, so the caller must set the real one again.
bool HUDManager::IsQuestTextBoxStable(const std::string& newString, float textHeight) {
    for (float mul : {0.1f, 10.0f})
        if (std::fabs(SetQuestTextMeasured(GetQuestBoxText(newString, mul)) - textHeight) > kHeightHysteresis)
            return false;
    return true;
}

// Puts a key's text into the box at once, adds or removes the progress bar, lays everything out
// and records what is shown. Fading is left to UpdateQuestBox and UpdateQuestBoxStatus.
void HUDManager::UpdateQuestBoxText(const std::string& newString) {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = playerData;
    const float w = hudWidth, dts = GameManager::DEFAULT_TEXT_SIZE;
    engine::SceneObject* holder = hudHolder.Get();

    const float h = SetQuestTextMeasured(GetQuestBoxText(newString, 1));
    const float b = hudelements::MeasuredSize(questText).x;

    // The bar shows a countable goal of a mission.
    const int target = GetQuestBoxTargetNumber();
    const int current = GetQuestBoxCurrentNumber();
    const bool mission = gm && gm->showPlayfield && pd;
    const bool combatTutorialCleared =
        gm && gm->tutorialManager && gm->tutorialManager->combatTutorialCleared;
    // The bar for a goal is present only while the goal is open: with a target of 10 it shows at 9
    // and goes away at 10. Solved missions and levels with an arena commander are excluded, the
    // latter having their own condition below.
    const bool goal = mission && target >= 1 && current < target && !pd->currentSpecialMissionSolved &&
                      !pd->currentLevelHasArenaCommander && combatTutorialCleared;
    const bool arena =
        mission && pd->currentLevelHasArenaCommander && pd->currentArenaCommanderPointsLeft >= 1;
    const bool needsBar = goal || arena;
    if (needsBar && !hasProgressBar) {
        hasProgressBar = true;
        progressBarHeight = kBarHeight;
        progressBarSpacerHeight = kBarSpacer;
        // Both values start at 0, so a new bar fills up from empty to the progress already made.
        progressBarStatus = 0;
        progressBarVisualStatus = 0;
        if (engine::SceneObject* frame = PrefabFactory::Create(PrefabFactory::TILED_BAR)) {
            if (auto* bar = frame->GetComponent<TiledBar>()) {
                bar->Create({kBarFrame}, w, kBarHeight, 0);
                bar->SetOpacity(0);
            }
            frame->SetParent(holder);
            frame->transform.localScale = {1, 1, 1};
            progressBarOuter = frame->Handle();
        }
        engine::Color fill = kFillTint;
        fill.a = 0;
        if (engine::SceneObject* inner =
                MenuSprites::MakeSprite(kBarFill, holder, {0, 0, -0.05f}, {0, 1, 1}, fill))
            progressBarInner = inner->Handle();
    } else if (!needsBar && hasProgressBar) {
        hudelements::DestroyObject(progressBarOuter);
        hudelements::DestroyObject(progressBarInner);
        hasProgressBar = false;
        // With both heights at 0 the layout below closes the gap by itself and needs no separate
        // case for a box without a bar.
        progressBarHeight = progressBarSpacerHeight = 0;
    }

    // Small changes keep the stored size, so the box does not twitch when a number changes by a digit.
    if (std::fabs(b - questTextWidth) > kWidthHysteresis ||
        std::fabs(h - questTextHeight) > kHeightHysteresis) {
        // If a digit more or less would change the line count, a container 32 units wider than the
        // standard is tried, and if that fails too, one 32 units narrower, which is taken without
        // another test. The chosen wrap width stays in the mesh for the texts that follow.
        if (!IsQuestTextBoxStable(newString, h)) {
            questTextContainerWidth = (w * HUD_BOX_MAX_WIDTH + kContainerStep) / dts;
            if (engine::TextMesh* mesh = hudelements::Mesh(questText))
                mesh->wrapWidth = questTextContainerWidth;
            const float h2 = SetQuestTextMeasured(GetQuestBoxText(newString, 1));
            if (!IsQuestTextBoxStable(newString, h2)) {
                questTextContainerWidth = (w * HUD_BOX_MAX_WIDTH - kContainerStep) / dts;
                if (engine::TextMesh* mesh = hudelements::Mesh(questText))
                    mesh->wrapWidth = questTextContainerWidth;
            }
        }
        // The trials above left a text with a scaled number in the mesh, so the real one has to be
        // set again before its size is stored. When this block is skipped, the text from the first
        // measurement is still in place.
        questTextHeight = SetQuestTextMeasured(GetQuestBoxText(newString, 1));
        questTextWidth = hudelements::MeasuredSize(questText).x;
    }

    const float n = notchOffsetX, o = questBackgroundBoxOffsetY, th = questTextHeight, tw = questTextWidth;
    const float bh = progressBarHeight, sp = progressBarSpacerHeight;
    if (engine::SceneObject* box = questBackgroundBox.Get()) {
        if (auto* tiled = box->GetComponent<TiledBox>()) tiled->SetSize(tw + 48, sp + bh + th + 32);
        // Position plus height is o - 20 whatever the content, so the box keeps its upper edge and
        // grows downwards. With a text 40 high, a bar of 24 and a gap of 8, the height is 104 and
        // y is o - 124.
        box->transform.localPosition = {n + 16, o - 52 - th - bh - sp, 0};
    }
    questBackgroundBoxHeight = th;
    hudelements::Place(questText, {n + 32, o - 32, -0.1f});
    if (hasProgressBar) {
        if (engine::SceneObject* frame = progressBarOuter.Get())
            if (auto* bar = frame->GetComponent<TiledBar>()) bar->SetSize(tw + 16, bh);
        // Counted down from the text's top at o - 32: the text's height, the gap, then the bar's
        // own height.
        const float barY = o - 32 - th - bh - sp;
        hudelements::Place(progressBarOuter, {n + 32, barY, -0.1f});
        hudelements::Place(progressBarInner, {n + 32, barY, -0.05f});
        float r = 0;
        // The arena bar counts the points already taken: with 5 of 20 left it stands at 1 - 5 / 20
        // = 0.75. Other goals use current / target, so 3 of 12 gives 0.25. Both branches rule out
        // a division by zero first.
        if (pd && pd->currentLevelHasArenaCommander) {
            if (pd->currentArenaCommanderPointsTotal > 0)
                r = 1 - static_cast<float>(pd->currentArenaCommanderPointsLeft) /
                            static_cast<float>(pd->currentArenaCommanderPointsTotal);
        } else if (target != 0) {
            r = static_cast<float>(current) / static_cast<float>(target);
        }
        // Only the value to reach is set here; UpdateQuestBox moves the visible fill there over
        // time.
        progressBarStatus = std::min(r, 1.0f);
    }

    // Storing what is now on display keeps the comparisons in UpdateQuestBox from rebuilding the
    // same text again in the next frame.
    visualQuestString = newString;
    visualQuestProgress = current;
    visualInfoBoxMode = infoBoxMode;
}

// Applies the fade status a, from 0 to 1, to all parts of the box. The text gets it in full, while
// frame and fill reach at most half opacity.
void HUDManager::UpdateQuestBoxStatus(float a) {
    if (GameManager::DEBUG_HIDE_HUD) a = 0;
    // The background is more transparent during a mission, and more so with a bar: at full status
    // it has 0.75 in a mission and 0.5 once the bar is there, against 1 on other screens without a
    // bar.
    float p = displayMode == DisplayMode::PLAYFIELD ? 0.75f : 1.0f;
    if (hasProgressBar) p -= 0.25f;
    if (engine::SceneObject* box = questBackgroundBox.Get())
        if (auto* tiled = box->GetComponent<TiledBox>()) tiled->SetOpacity(a * p);
    const float alpha = std::clamp(a, 0.0f, 1.0f);
    hudelements::SetTextColors(questText, {1, 1, 1, alpha}, {0, 0, 0, alpha});
    if (hasProgressBar) {
        if (engine::SceneObject* frame = progressBarOuter.Get())
            if (auto* bar = frame->GetComponent<TiledBar>()) bar->SetOpacity(a * 0.5f);
        engine::Color fill = kFillTint;
        fill.a = a * 0.5f;
        hudelements::SetSpriteColor(progressBarInner, fill);
    }
}
