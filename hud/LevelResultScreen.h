#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/GameEventReceiver.h"
#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "state/LootStorage.h"

// The result screen over the world map: after a mission (LEVEL) its headline, the stage's three
// stars with the crystals each new star pays, and a grid of boxes with the loot, crystals, alien
// tech, crafting material and commander reward the squad brought back; after a long absence
// (DRONE) what the drone harvested meanwhile. A tap on a box names its loot; the continue button
// sends the game manager's payout event, after which the screen plays the crystal fly-outs,
// shrinks its boxes, fades out and destroys itself.
//
// Only a mission's screen counts a mission (missionsPlayed, and missionsCompleted with three
// stars); the harvest screen counts nothing and shows no stars. Each mode shows only what its
// payout pays: the mission's amounts in LEVEL, the harvest's in DRONE.
class LevelResultScreen : public engine::Behaviour, public InputControlElement, public GameEventReceiver {
public:
    // What the screen shows; the payout event's payload.
    enum class ResultMode : int { NONE = 0, LEVEL = 1, DRONE = 2 };

    static constexpr float SPACE_Y = 16;
    static constexpr float UPPER_HUD_DEFAULT_HEIGHT = 96;
    static constexpr float FADE_IN_SPEED = 2;
    static constexpr float FADE_OUT_SPEED = 1;
    static constexpr float LOOT_BOX_OFFSET_Y = 0;
    static constexpr float BOX_ALPHA = 0.8f;
    static constexpr int MAX_ITEMS_FIRST_ROW = 4;
    static constexpr int MAX_ITEMS_PER_ROW = 7;

    ~LevelResultScreen() override;

    // Builds the screen for the mode and registers it with the input router (full screen) and the
    // event bus.
    void Create(ResultMode rm);
    // Box `index` showing ls, its lower middle at (x + size / 2, y) in reference pixels.
    void CreateLootBox(int index, float x, float y, const LootStorage& ls);
    // Fade-in, pop-in, then after the continue event the shrink and fade-out.
    void Update(float dt) override;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    // Counts the mission (LEVEL only), leaves the router and the bus, tells the game manager and
    // destroys the object. Once only.
    void Dispose();
    void OnDestroy() override;

    // A tap on a box opens its tooltip; every touch is swallowed.
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float, float, int) override { return true; }
    bool OnPress(float, float, int) override { return true; }
    bool OnPressCanceled(float, float, int) override { return true; }
    bool OnMove(float, float, float, int) override { return true; }
    bool OnPinchZoom(float, float, float) override { return true; }
    bool OnHold(float, float, int) override { return true; }

    // --- rules ---
    // Boxes per row for n boxes: one row up to 4, else ceil(n / 7) rows (2 to 3) of at most
    // ceil(n / rows) each. Empty for no boxes.
    static std::vector<int> RowCounts(int n);
    // The headline's text key.
    static std::string HeadlineKey(ResultMode rm, int stars, int previousStars);
    // Seconds the closing waits before the fade-out, by what flies out.
    static float ClosingDelay(bool newStars, bool crystalBox, bool commanderCrystals);

    engine::ObjectHandle contentHolder, contentBox, headlineText, starDecorationLeft, starDecorationRight,
        visualBlockingLayer;
    engine::Color layerColor{0, 0, 0, 0};
    engine::Color headlineTextFaceColor{1, 1, 0, 0}, headlineTextOutlineColor{0, 0, 0, 0};
    std::array<engine::ObjectHandle, 3> starIcon, starIconFull, starIconFullFX, starRewardText, starRewardIcon,
        starRewardCollectedIcon;
    engine::ObjectHandle droneIcon;
    std::vector<engine::ObjectHandle> lootBoxArray;
    engine::ObjectHandle continueButton, continueButtonBar, continueButtonText;
    std::vector<LootStorage> lootStorage;
    int lootBoxCount = 0;
    LootStorage commanderLoot;
    int lootBoxRows = 0;
    std::vector<int> lootBoxRowCount;
    float lootBoxSize = 184, lootBoxSpacerX = -4, lootBoxSpacerY = -16;
    float boxScale = 1;
    bool hasCommanderLoot = false, hasAlienTechLoot = false, hasCrystalLoot = false, hasNormalCraftLoot = false,
         hasRareCraftLoot = false, hasLegendaryCraftLoot = false;
    int specialLootCount = 0;
    float starSize = 152, starSpacer = 16, starScale = 0.95f;
    float starX = 0, starY = 0;
    float minBoxX = 0, minBoxWidth = 0;
    int minBoxItemCount = 5;
    int starsCollected = 0;
    int previousStarsCollected = 0;
    float boxAnimationTimer = 0;
    float spacer = SPACE_Y;
    float scale = 1;
    float scaledWidth = 0, scaledHeight = 0;
    engine::Vec3 contentPosition{0, 0, 0};
    bool closing = false;
    float delayClosing = 0;
    float statusValue = 0;
    bool hasCommanderCrystalReward = false;
    engine::ObjectHandle commanderCrystalRewardIcon;
    int commanderCrystalRewardCount = 0;
    engine::ObjectHandle crystalRewardIcon;
    int crystalRewardCount = 0;
    ResultMode resultMode = ResultMode::NONE;
    std::array<bool, 3> starSFXPlayed{};
    int sfxBoxTrigger = 0;

private:
    void ApplyFade(float a);
    void Unregister();
    bool disposed_ = false;
    bool registered_ = false;
};
