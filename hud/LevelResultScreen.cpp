/*
 * Shows what a mission or the drone's offline harvest brought in, as stars and rows of loot boxes,
 * and closes once the player continues. Create copies the loot into lootStorage, computes the
 * layout in reference pixels and builds the scene objects; Update then fades the panel in, pops
 * boxes and stars up and, after the continue event, shrinks and fades them before calling Dispose.
 * Opening and closing share statusValue and boxAnimationTimer, with the closing flag choosing the
 * direction. lootBoxArray and lootStorage run in parallel, so one index names both a box and its
 * loot when the player taps it.
 */
#include "hud/LevelResultScreen.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/LevelDataManager.h"
#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/CrystalSpawn.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/WarehouseManager.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/ShinyFX.h"
#include "ui/TiledBar.h"
#include "ui/TiledBox.h"

namespace {

using LT = LootData::LootType;
using CommanderLootType = LevelDataManager::LevelData::CommanderLootType;

constexpr const char* kDimming = "GFX/HUD/white32x32_center";
constexpr const char* kStarCollected = "GFX/Menu/icon_level_star_collected_160";
constexpr const char* kStarEmpty = "GFX/Menu/icon_level_star_empty_160";
constexpr const char* kStarFull = "GFX/Menu/icon_level_star_160";
constexpr const char* kCheck = "GFX/Menu/icon_level_check1_64";
constexpr const char* kCrystal = "GFX/HUD/icon_crystal_96";
constexpr const char* kBox = "GFX/HUD/storage_box_clean_184";
constexpr const char* kGlow = "GFX/HUD/storage_glow_184x80";
constexpr const char* kDroneIcon = "GFX/Drone/icon_drony_result";
// A whole reference pixel row of boxes advances this far; the first row's drop per row.
constexpr float kBoxStep = 180, kRowStep = 168;

GameManager* Game() { return GameManager::instance; }

void Play(SoundManager::SFX sfx) {
    if (GameManager* gm = Game(); gm && gm->soundManager) gm->soundManager->PlaySFX(sfx);
}

// Without a localization manager the key itself is returned, so a label still shows something.
std::string Text(const std::string& key) {
    const LocalizationManager* lm = LocalizationManager::instance;
    return lm ? lm->GetText(key) : key;
}

// Returns an empty handle when the sprite object cannot be made. The picture comes through
// MenuSprites::LoadCached, so the sprite is assigned after the object exists.
engine::ObjectHandle Cached(const char* path, engine::SceneObject* parent, engine::Vec3 p, engine::Vec3 s) {
    engine::SceneObject* o = MenuSprites::MakeSprite("", parent, p, s);
    if (!o) return {};
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->sprite = MenuSprites::LoadCached(path);
    return o->Handle();
}

// Resolves the handle anew at each call, and gives null both when the object is gone and when it
// lacks the component; callers test the result instead of keeping raw pointers between frames.
template <class T>
T* ComponentOf(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

void SetScale(engine::ObjectHandle h, float s) { hudelements::SetScale(h, {s, s, 1}); }

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

HUDManager* Hud() {
    GameManager* gm = Game();
    return gm ? gm->GetHUDManager() : nullptr;
}

}  // namespace

// --- rules ---

std::vector<int> LevelResultScreen::RowCounts(int n) {
    // Splits n boxes over one to three rows, the upper rows being filled first. Rounding up makes
    // per * rows at least n, so the counts always add up to n: 7 boxes in 2 rows give per = (7 +
    // 1) / 2 = 4 and rows of 4 and 3. No boxes give an empty list.
    if (n <= 0) return {};
    int rows = 1;
    // The upper limit of three rows means that further boxes widen the rows instead of adding a
    // fourth.
    if (n > MAX_ITEMS_FIRST_ROW) rows = std::clamp((n + MAX_ITEMS_PER_ROW - 1) / MAX_ITEMS_PER_ROW, 2, 3);
    const int per = (n + rows - 1) / rows;
    std::vector<int> counts;
    int left = n;
    for (int r = 0; r < rows; ++r) {
        counts.push_back(std::min(left, per));
        left -= counts.back();
    }
    return counts;
}

// Three stars count as complete even if they were earned in an earlier run, so replaying a
// perfected mission with a weaker result still reads as complete. Create also picks the headline
// colour from the returned key.
std::string LevelResultScreen::HeadlineKey(ResultMode rm, int stars, int previousStars) {
    if (rm == ResultMode::DRONE) return "WELCOME_BACK";
    return stars == 3 || previousStars == 3 ? "MISSION_COMPLETE" : "MISSION_FINISHED";
}

float LevelResultScreen::ClosingDelay(bool newStars, bool crystalBox, bool commanderCrystals) {
    if (commanderCrystals) return 1.5f;
    if (crystalBox) return 1;
    if (newStars) return 0.75f;
    return 0.25f;
}

// --- life cycle ---

LevelResultScreen::~LevelResultScreen() { Unregister(); }

void LevelResultScreen::OnDestroy() { Unregister(); }

// Reached from the destructor, OnDestroy and Dispose, in whatever order they happen; the flag lets
// only the first call after Create touch the managers. It is cleared before the calls, so a nested
// call returns at once.
void LevelResultScreen::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// Expects to run once on a fresh object. The order matters: the loot flags decide the number of
// boxes, that number decides the rows, and the rows decide how far headline and stars move down.
// Missing managers or player data leave the related parts empty instead of stopping the build.
void LevelResultScreen::Create(ResultMode rm) {
    GameManager* gm = Game();
    const PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    const LevelProgressManager* lpm = gm ? gm->levelProgressManager.get() : nullptr;
    resultMode = rm;
    starSFXPlayed = {false, false, false};
    lootStorage.clear();
    const bool level = rm == ResultMode::LEVEL;

    if (pd) {
        // Copies the stacks, because the list is reordered and extended with crystals, craft loot,
        // tech and commander loot below; the player's own storage must stay as it is.
        for (const LootStorage& ls : level ? pd->levelStorage : pd->offlineHarvestStorage)
            lootStorage.emplace_back(ls.lootType, ls.amount);
    }
    // Stacks of one type stand together, types in the order of their first appearance.
    for (size_t p = 0; p < lootStorage.size(); ++p) {
        // Pulls the next stack of the same type up to just behind p, one per step of p. With A B A
        // C A, p = 0 gives A A B C A and p = 1 gives A A A B C. The search starts at p + 2 because
        // a match at p + 1 already stands in place, and erasing at q leaves the insertion point p
        // + 1 untouched.
        for (size_t q = p + 2; q < lootStorage.size(); ++q) {
            if (lootStorage[q].lootType != lootStorage[p].lootType) continue;
            LootStorage moved = lootStorage[q];
            lootStorage.erase(lootStorage.begin() + static_cast<std::ptrdiff_t>(q));
            lootStorage.insert(lootStorage.begin() + static_cast<std::ptrdiff_t>(p + 1), moved);
            break;
        }
    }

    const int area = pd ? pd->currentLevelArea : 0, stage = pd ? pd->currentLevelStage : 0;
    // Only a mission has stars.
    starsCollected = level && pd ? pd->GetStarValue(pd->currentLevelScore) : 0;
    // Splits the three stars into groups used throughout: indices below previousStarsCollected get
    // a check mark, those from there up to starsCollected pay crystals, the rest stay empty. With
    // 1 before and 3 now, star 0 is checked and stars 1 and 2 pay.
    previousStarsCollected =
        level && pd && lpm ? lpm->GetPreviousStars(area, stage, LevelProgressManager::ArenaState::Of(*pd)) : 0;
    spacer = SPACE_Y;
    scale = gm ? gm->GetDefaultScale() : 1;
    // The screen size is divided by scale next, so zero or a negative value falls back to 1.
    if (scale <= 0) scale = 1;
    const float W = static_cast<float>(engine::Screen::Width()), H = static_cast<float>(engine::Screen::Height());
    scaledWidth = W / scale;
    scaledHeight = H / scale;
    lootBoxCount = static_cast<int>(lootStorage.size());
    specialLootCount = 0;
    hasCommanderLoot = hasAlienTechLoot = hasCrystalLoot = hasNormalCraftLoot = hasRareCraftLoot =
        hasLegendaryCraftLoot = false;
    HUDManager* hud = Hud();

    if (level && pd) {
        commanderLoot = LootStorage(LT::NONE, 1);
        if (stage == LevelDataManager::ARENA_STAGE) {
            if (pd->currentLevelCommanderDefeated) {
                commanderLoot = LootStorage(LT::COMMANDER_REWARD_CRYSTALS, 50);
                hasCommanderLoot = true;
            }
        } else if (pd->currentLevelCommanderDefeated && lpm && !lpm->HasSpecialRewardCollected(area, stage)) {
            const LevelDataManager::LevelData* ld =
                gm->levelDataManager ? gm->levelDataManager->GetLevelData(area, stage) : nullptr;
            hasCommanderLoot = true;
            switch (ld ? ld->commanderLootType : CommanderLootType::NONE) {
                case CommanderLootType::RECIPE:
                    commanderLoot = LootStorage(LT::COMMANDER_REWARD_RECIPE, 1);
                    break;
                case CommanderLootType::WEAPON: {
                    const WeaponData* wd = gm->weaponManager ? gm->weaponManager->GetWeaponByID(ld->commanderLootID) : nullptr;
                    const HeroData::HeroID user = wd ? wd->user : HeroData::HeroID::NONE;
                    if (user == HeroData::HeroID::DAUGHTER)
                        commanderLoot = LootStorage(LT::COMMANDER_REWARD_TECH_WEAPON_AXE, 1);
                    else if (user == HeroData::HeroID::DAD)
                        commanderLoot = LootStorage(LT::COMMANDER_REWARD_TECH_WEAPON_GUN, 1);
                    else if (user == HeroData::HeroID::MOM)
                        commanderLoot = LootStorage(LT::COMMANDER_REWARD_TECH_WEAPON_PIN, 1);
                    break;
                }
                case CommanderLootType::DIAMONDS:
                    // For diamonds commanderLootID is a multiplier and not an identifier: a value
                    // of 3 gives 150 crystals.
                    commanderLoot = LootStorage(LT::COMMANDER_REWARD_CRYSTALS, ld->commanderLootID * 50);
                    break;
                case CommanderLootType::SPECIAL_DUPLICATE_WEAPONS:
                    commanderLoot = LootStorage(LT::COMMANDER_REWARD_DUPLICATE_WEAPONS, 1);
                    break;
                case CommanderLootType::NONE:
                    break;
            }
        }
        const bool commanderCrystals = commanderLoot.lootType == LT::COMMANDER_REWARD_CRYSTALS;
        // Crystals picked up during the mission join the commander's crystals in one box: 50 from
        // the commander and 12 collected show as 62, and hasCrystalLoot stays false so that no
        // second crystal box appears. FocusCrystals is switched on whenever crystals will fly out
        // on closing, newly earned stars included; Dispose switches it off.
        if (pd->currentLevelCrystalsCollected > 0) {
            if (commanderCrystals)
                commanderLoot.amount += pd->currentLevelCrystalsCollected;
            else
                hasCrystalLoot = true;
            if (hud) hud->FocusCrystals(true);
        } else if (commanderCrystals || previousStarsCollected < starsCollected) {
            if (hud) hud->FocusCrystals(true);
        }
        hasAlienTechLoot = pd->currentLevelTechCollected > 0;
        hasNormalCraftLoot = pd->currentLevelCraftingNormalCollected > 0;
        hasRareCraftLoot = pd->currentLevelCraftingRareCollected > 0;
        hasLegendaryCraftLoot = pd->currentLevelCraftingLegendaryCollected > 0;
    } else if (pd) {
        hasCrystalLoot = pd->offlineHarvestCrystalLoot > 0;
        if (hasCrystalLoot && hud) hud->FocusCrystals(true);
        hasAlienTechLoot = pd->offlineHarvestTechLoot > 0;
    }
    // Each flag set here must have exactly one matching entry in extras further down, since
    // lootBoxCount sizes lootBoxArray and the rows before those entries are appended. A new kind
    // of special loot needs both.
    for (bool flag : {hasCommanderLoot, hasCrystalLoot, hasAlienTechLoot, hasNormalCraftLoot, hasRareCraftLoot,
                      hasLegendaryCraftLoot})
        if (flag) {
            ++lootBoxCount;
            ++specialLootCount;
        }

    lootBoxRowCount = RowCounts(lootBoxCount);
    lootBoxRows = std::max(static_cast<int>(lootBoxRowCount.size()), 1);
    // Fewer rows leave more height free, so headline and stars move further down: by 48 each for
    // one row, but by 16 and 0 for three.
    const float b = lootBoxRows == 1 ? 48.0f : (lootBoxRows == 2 ? 32.0f : 16.0f);
    const float a = lootBoxRows == 1 ? 48.0f : (lootBoxRows == 2 ? 32.0f : 0.0f);

    engine::SceneObject* holder = MenuSprites::MakeEmpty(&Object(), contentPosition);
    if (holder) {
        holder->name = "contentHolder";
        // Everything below the holder is laid out in reference pixels and brought to screen pixels
        // by this one scale. The dimming layer hangs on the screen's own object instead and is
        // therefore sized directly from W and H.
        holder->transform.localScale = {scale, scale, 1};
        contentHolder = holder->Handle();
    }
    if (InputControlManager::instance)
        InputControlManager::instance->Register(this, 0, 0, W, H, InputControlManager::LEVEL_RESULT_Z);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    registered_ = true;
    minBoxX = scaledWidth / 2;
    minBoxWidth = 0;
    minBoxItemCount = 5;
    layerColor = {0, 0, 0, 0};

    if (engine::SceneObject* layer =
            MenuSprites::MakeSprite(kDimming, &Object(), {std::floor(W / 2), std::floor(H / 2), 0.3f},
                                    {W / 32, H / 32, 1}, layerColor))
        visualBlockingLayer = layer->Handle();

    const std::string headline = HeadlineKey(rm, starsCollected, previousStarsCollected);
    // Face and outline start with alpha 0; ApplyFade later changes only the alpha and keeps these
    // colours.
    headlineTextFaceColor = headline == "MISSION_FINISHED" ? engine::Color{1, 1, 0.5f, 0} : engine::Color{1, 1, 0, 0};
    headlineTextOutlineColor = {0, 0, 0, 0};
    const float top = scaledHeight - UPPER_HUD_DEFAULT_HEIGHT - 3 * spacer;
    const float dts = GameManager::DEFAULT_TEXT_SIZE;
    hudelements::TextStyle headStyle;
    headStyle.anchor = engine::TextAnchor::MIDDLE_CENTER;
    headStyle.alignment = engine::TextAlignment::CENTER;
    headStyle.fontSize = 65;
    headStyle.face = headlineTextFaceColor;
    headStyle.outline = headlineTextOutlineColor;
    if (engine::SceneObject* t = hudelements::MakeText(PrefabFactory::EMPTY_TEXT_PREFAB, holder,
                                                       {scaledWidth / 2, top - b, -0.1f}, dts, headStyle, Text(headline)))
        headlineText = t->Handle();

    starSize = level ? 152.0f : 102.0f;
    starSpacer = 16;
    starScale = 0.95f;
    starY = top - 76 - 70 - a;
    // Star centres lie starSize + starSpacer = 168 apart, with the middle one on the screen's
    // centre line: a scaledWidth of 1600 puts them at 632, 800 and 968.
    starX = scaledWidth / 2 - 152 - 16;
    if (level) {
        for (int i = 0; i < 3; ++i) {
            const size_t k = static_cast<size_t>(i);
            starIcon[k] = Cached(i < previousStarsCollected ? kStarCollected : kStarEmpty, holder,
                                 {starX, starY, -0.1f}, {0, 0, 1});
            if (i < starsCollected) {
                // The full star and its shine are children of the empty star's icon, so they
                // inherit its scale. That is why closing only has to shrink the icon.
                starIconFull[k] = Cached(kStarFull, starIcon[k].Get(), {0, 0, -0.1f}, {0, 0, 1});
                if (engine::SceneObject* shine = PrefabFactory::Create(PrefabFactory::SHINY_FX)) {
                    shine->SetParent(starIcon[k].Get());
                    shine->transform.localPosition = {0, 0, 0.1f};
                    shine->transform.localScale = {1, 1, 1};
                    if (auto* fx = shine->GetComponent<ShinyFX>()) {
                        fx->Create(3.5f, 1);
                        fx->SetScaleSpeed(1);
                    }
                    starIconFullFX[k] = shine->Handle();
                }
            }
            if (i < previousStarsCollected) {
                starRewardCollectedIcon[k] = Cached(kCheck, holder, {starX, starY - 96, -0.1f}, {1, 1, 1});
            } else if (i < starsCollected) {
                starRewardIcon[k] = Cached(kCrystal, holder, {starX, starY - 96, -0.1f}, {0, 0, 1});
                hudelements::TextStyle rewardStyle;
                rewardStyle.fontSize = 56;
                if (engine::SceneObject* t = hudelements::MakeText(
                        PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, holder, {starX, starY - 92, -0.1f}, dts, rewardStyle,
                        HUDManager::GetNumberText(LevelProgressManager::STAR_CRYSTAL_BONUS))) {
                    starRewardText[k] = t->Handle();
                    // Icon and number are centred together under the star by shifting both left by
                    // half the text width. A number 60 wide gives w = 30, so the icon goes to
                    // starX - 30 and the text to starX + 2. Scale 0 then hides the number until
                    // Update grows it.
                    const float w = hudelements::MeasuredSize(starRewardText[k]).x / 2;
                    hudelements::Place(starRewardIcon[k], {starX - w, starY - 96, -0.1f});
                    hudelements::Place(starRewardText[k], {starX - w + 32, starY - 92, -0.1f});
                    SetScale(starRewardText[k], 0);
                }
            }
            starX += starSize + starSpacer;
        }
    }

    lootBoxArray.assign(static_cast<size_t>(lootBoxCount), engine::ObjectHandle{});
    if (lootBoxCount >= 1) {
        const int rows = lootBoxRows;
        // y is the height of the topmost row; following rows go down by kRowStep. It grows with
        // the number of rows, which keeps the lowest one above the continue button.
        float y = static_cast<float>(rows) / 2 * (lootBoxSize + lootBoxSpacerY) + spacer + 44 + lootBoxSize +
                  lootBoxSpacerY;
        // The special loot follows the ordinary stacks, so it takes the last boxes. Reading pd
        // here needs no further test: each of these flags is set only where pd was found to be
        // non-null.
        std::vector<LootStorage> extras;
        if (hasCrystalLoot)
            extras.emplace_back(LT::CRYSTAL, level ? pd->currentLevelCrystalsCollected : pd->offlineHarvestCrystalLoot);
        if (hasNormalCraftLoot) extras.emplace_back(LT::CRAFTING_NORMAL, pd->currentLevelCraftingNormalCollected);
        if (hasRareCraftLoot) extras.emplace_back(LT::CRAFTING_RARE, pd->currentLevelCraftingRareCollected);
        if (hasLegendaryCraftLoot)
            extras.emplace_back(LT::CRAFTING_LEGENDARY, pd->currentLevelCraftingLegendaryCollected);
        if (hasAlienTechLoot)
            extras.emplace_back(LT::ALIEN_TECH, level ? pd->currentLevelTechCollected : pd->offlineHarvestTechLoot);
        if (hasCommanderLoot) extras.push_back(commanderLoot);
        for (const LootStorage& e : extras) lootStorage.push_back(e);
        int k = 0;
        for (int m : lootBoxRowCount) {
            // Neighbouring boxes are 184 wide but only 180 apart, so m boxes span 184 * m - 4 * (m
            // - 1), and x starts half of that left of the centre. Three boxes span 544 and start
            // at centre - 276 + 4 = centre - 272.
            float x = scaledWidth / 2 - 92 * static_cast<float>(m) + 2 * static_cast<float>(m - 1);
            minBoxItemCount = std::max(minBoxItemCount, m);
            for (int j = 0; j < m && k < lootBoxCount; ++j, ++k) {
                CreateLootBox(k, x, y, lootStorage[static_cast<size_t>(k)]);
                x += kBoxStep;
            }
            y -= kRowStep;
        }
    }

    const float c = static_cast<float>(minBoxItemCount);
    // Uses the row formula for the widest row, but for no fewer than 5 boxes, plus one spacer on
    // either side, so a small haul does not narrow the panel. For 5 boxes the width is 920 - 16 =
    // 904 plus two spacers.
    minBoxX = scaledWidth / 2 - 92 * c + 2 * (c - 1) - spacer;
    minBoxWidth = 184 * c - 4 * (c - 1) + 2 * spacer;
    if (engine::SceneObject* box = PrefabFactory::Create(PrefabFactory::TILED_BOX)) {
        box->SetParent(holder);
        box->transform.localPosition = {minBoxX, 128, 0.2f};
        box->transform.localScale = {1, 1, 1};
        if (auto* tb = box->GetComponent<TiledBox>()) {
            tb->Create({"HUD/box_yellow_192"}, minBoxWidth, scaledHeight - 224, 0);
            tb->SetOpacity(0);
        }
        contentBox = box->Handle();
    }
    // A mirrored bar has x scale -1, so it is placed by its right end and extends to the left. The
    // width is held at 0 or more, because a wide star block could otherwise make it negative.
    auto bar = [&](float w, engine::Vec3 p, bool mirrored) {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::TILED_BAR);
        if (!o) return engine::ObjectHandle{};
        o->SetParent(holder);
        o->transform.localPosition = p;
        o->transform.localScale = {mirrored ? -1.0f : 1.0f, 1, 1};
        if (auto* tb = o->GetComponent<TiledBar>()) {
            tb->Create({"Menu/level_lines_408x172"}, std::max(w, 0.0f), 160, 0);
            tb->SetOpacity(0);
        }
        return o->Handle();
    };
    // The bars fill the space between the panel's inner edge and the star block, leaving a spacer
    // next to the stars. With 5 boxes the inner edge is 452 from the centre, so a mission's bar is
    // 452 - 228 = 224 wide, less the spacer.
    starDecorationLeft = bar(scaledWidth / 2 - 1.5f * starSize - (minBoxX + spacer) - spacer,
                             {minBoxX + spacer, starY - 80, -0.1f}, false);
    starDecorationRight = bar((minBoxX + minBoxWidth - spacer) - (spacer + scaledWidth / 2 + 1.5f * starSize),
                              {minBoxX + minBoxWidth - spacer, starY - 80, -0.1f}, true);

    if (!level) droneIcon = Cached(kDroneIcon, holder, {scaledWidth / 2, starY - 32, -0.1f}, {1, 1, 1});
    if (!level) hudelements::SetSpriteColor(droneIcon, {1, 1, 1, 0});

    if (engine::SceneObject* button = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON)) {
        button->name = "continueButton";
        button->SetParent(holder);
        button->transform.localPosition = {scaledWidth / 2 - scaledWidth / 8, spacer, -0.1f};
        button->transform.localScale = {1, 1, 1};
        continueButton = button->Handle();
        engine::SceneObject* barObject = PrefabFactory::Create(PrefabFactory::TILED_BAR);
        if (barObject) {
            barObject->SetParent(button);
            barObject->transform.localPosition = {0, 0, 0};
            barObject->transform.localScale = {1, 1, 1};
            if (auto* tb = barObject->GetComponent<TiledBar>())
                tb->Create({"HUD/default_blue_bar_128x88"}, scaledWidth / 4, 112, 0);
            continueButtonBar = barObject->Handle();
            hudelements::TextStyle label;
            label.anchor = engine::TextAnchor::MIDDLE_CENTER;
            label.alignment = engine::TextAlignment::CENTER;
            label.fontSize = 34;
            if (engine::SceneObject* t = hudelements::MakeText(PrefabFactory::EMPTY_TEXT_PREFAB, barObject,
                                                               {scaledWidth / 8, 56, -0.1f}, dts, label, Text("CONTINUE")))
                continueButtonText = t->Handle();
        }
        if (auto* db = button->GetComponent<DefaultButton>()) {
            // The button gets an input depth of its own, one step from that of the screen, whose
            // element covers the whole area. Its click sends the finish event, which comes back to
            // this object through OnEventReceived and starts the closing.
            db->CreateDynamic(barObject, scaledWidth / 4, 112, scale, InputControlManager::LEVEL_RESULT_Z - 1);
            db->SetClickEvent(GameEventManager::EventType::GAME_EVENT_FINISH_LEVEL_RESULT_SCREEN,
                              static_cast<int>(resultMode));
            db->AddSwitchableComponent(barObject);
            db->SetContentHolderExtraSizeMultiplier(0.15f);
        }
    }
    // Brings all fading parts to their starting opacity before the first Update, so nothing
    // flashes up at full strength.
    ApplyFade(0);
}

// x is the left edge of the box and y its lower edge before LOOT_BOX_OFFSET_Y; the sprite itself
// is placed by its bottom centre, which OnClick relies on. The box starts at scale 0, and icon,
// glow and amount are its children, so Update animates the whole group by scaling the box alone.
void LevelResultScreen::CreateLootBox(int index, float x, float y, const LootStorage& ls) {
    boxScale = lootBoxSize / 184;
    engine::SceneObject* holder = contentHolder.Get();
    engine::ObjectHandle box = Cached(kBox, holder, {x + lootBoxSize / 2, LOOT_BOX_OFFSET_Y + y, -0.1f}, {0, 0, 1});
    engine::SceneObject* b = box.Get();
    engine::ObjectHandle icon = Cached(("GFX/" + ls.imageFileName).c_str(), b, {0, 84, -0.1f}, {0.85f, 0.85f, 1});
    Cached(kGlow, b, {0, 28, -0.2f}, {1, 1, 1});
    hudelements::TextStyle amount;
    amount.anchor = engine::TextAnchor::MIDDLE_CENTER;
    amount.alignment = engine::TextAlignment::CENTER;
    amount.fontSize = 34;
    hudelements::MakeText(PrefabFactory::EMPTY_TEXT_PREFAB, b, {0, 28, -0.3f}, GameManager::DEFAULT_TEXT_SIZE, amount,
                          "\xC3\x97" + std::to_string(ls.amount));
    if (index >= 0 && index < static_cast<int>(lootBoxArray.size())) lootBoxArray[static_cast<size_t>(index)] = box;
    // Crystal boxes also keep their icon and amount, because on closing the crystals fly off from
    // that icon. A commander's amount already includes the crystals collected in the mission.
    if (ls.lootType == LT::CRYSTAL) {
        crystalRewardIcon = icon;
        crystalRewardCount = ls.amount;
    } else if (ls.lootType == LT::COMMANDER_REWARD_CRYSTALS) {
        hasCommanderCrystalReward = true;
        commanderCrystalRewardIcon = icon;
        commanderCrystalRewardCount = ls.amount;
    }
}

// --- per frame ---

void LevelResultScreen::ApplyFade(float q) {
    // The dimming layer follows statusValue and reaches half opacity, while the rest follows q. On
    // closing the two differ: at statusValue 0.75 the layer is at 0.375 and the content at 0.5,
    // and at 0.5 the content is gone while the screen is still dimmed.
    hudelements::SetSpriteColor(visualBlockingLayer, {0, 0, 0, statusValue / 2});
    headlineTextFaceColor.a = q;
    headlineTextOutlineColor.a = q;
    hudelements::SetTextColors(headlineText, headlineTextFaceColor, headlineTextOutlineColor);
    if (auto* tb = ComponentOf<TiledBox>(contentBox)) tb->SetOpacity(BOX_ALPHA * q);
    for (engine::ObjectHandle h : {starDecorationLeft, starDecorationRight})
        if (auto* bar = ComponentOf<TiledBar>(h)) bar->SetOpacity(q);
    if (resultMode == ResultMode::DRONE) hudelements::SetSpriteColor(droneIcon, {1, 1, 1, q});
}

// Runs in phases: fade in, pop up and stay, wait for flying crystals, shrink, fade out, dispose.
// The manager's frame time replaces dt when there is a manager.
void LevelResultScreen::Update(float dt) {
    if (disposed_) return;
    const GameManager* gm = Game();
    const float f = gm ? gm->GetFrameTime() : dt;
    if (!closing && statusValue < 1) {
        statusValue = std::min(statusValue + FADE_IN_SPEED * f, 1.0f);
        ApplyFade(statusValue);
    }
    if (closing && statusValue > 0 && delayClosing <= 0) {
        statusValue = std::max(statusValue - FADE_OUT_SPEED * f, 0.0f);
        ApplyFade(std::max(2 * statusValue - 1, 0.0f));
    }
    const bool level = resultMode == ResultMode::LEVEL;
    // Scales what stands under star k by d, which runs from 0 to 1: the check mark of an old star,
    // or the number and crystal of a new one. Stars that were not earned have neither. Text needs
    // DEFAULT_TEXT_SIZE as its full scale.
    auto starParts = [&](size_t k, float d) {
        if (static_cast<int>(k) < previousStarsCollected) {
            SetScale(starRewardCollectedIcon[k], d);
        } else if (static_cast<int>(k) < starsCollected) {
            SetScale(starRewardText[k], d * GameManager::DEFAULT_TEXT_SIZE);
            SetScale(starRewardIcon[k], 0.75f * d);
        }
    };
    if (!closing && statusValue >= 1) {
        boxAnimationTimer += f;
        const float T = boxAnimationTimer;
        for (size_t i = 0; i < lootBoxArray.size(); ++i) {
            // Box i starts 0.1 s after the one before it and takes 0.25 s to grow: box 3 starts at
            // 0.3 s and is full at 0.55 s. The clamp holds it at 0 before its turn and at full
            // size afterwards.
            const float s = Clamp(boxScale * 4 * (T - 0.1f * static_cast<float>(i)), 0, boxScale);
            SetScale(lootBoxArray[i], s);
            // sfxBoxTrigger is the number of boxes that have already sounded. As boxes start in
            // index order, each plays its sound once, even if a long frame starts several
            // together.
            if (s > 0 && static_cast<int>(i) >= sfxBoxTrigger) {
                ++sfxBoxTrigger;
                Play(SoundManager::SFX::LOOT_DROP);
            }
        }
        if (level) {
            for (size_t i = 0; i < 3; ++i) {
                const float fi = static_cast<float>(i);
                SetScale(starIcon[i], Clamp(starScale * 4 * (T - 0.2f * fi), 0, starScale));
                // The filling of star i begins at 0.5 + 0.5 * i seconds and lasts a third of a
                // second, so the third star runs from 1.5 to about 1.83 s. The sound comes once,
                // shortly before the end, when d reaches 0.855.
                const float d = Clamp(3 * (T - 0.5f * fi - 0.5f), 0, 1);
                if (static_cast<int>(i) < starsCollected) {
                    SetScale(starIconFull[i], d);
                    hudelements::SetSpriteColor(starIconFull[i], {1, 1, 1, d});
                    if (d >= 0.9f * starScale && !starSFXPlayed[i]) {
                        starSFXPlayed[i] = true;
                        Play(i < 2 ? SoundManager::SFX::STAR_COLLECTED : SoundManager::SFX::STAR_COMPLETE);
                    }
                }
                starParts(i, d);
            }
        }
    }
    // The shrinking begins when 0.25 s of the delay are left, and the fade above only when none
    // is. With a delay of 1.5 s the panel stands still for 1.25 s while crystals fly.
    // boxAnimationTimer was reset to 0 by the continue event and counts only from here.
    if (closing && delayClosing <= 0.25f) {
        boxAnimationTimer += f;
        const float T = boxAnimationTimer;
        // The more boxes there are, the shorter the stagger, which limits the total time: 5 boxes
        // give 0.05 s, 20 give 0.03 s, and from 25 on it stays at 0.02 s. Each box vanishes within
        // 1/8 s.
        const float e = Clamp(0.07f - 0.002f * static_cast<float>(lootBoxCount), 0.02f, 0.05f);
        for (size_t i = 0; i < lootBoxArray.size(); ++i)
            SetScale(lootBoxArray[i], Clamp(boxScale * (1 - 8 * (T - e * static_cast<float>(i))), 0, boxScale));
        if (level) {
            for (size_t i = 0; i < 3; ++i) {
                const float fi = static_cast<float>(i);
                SetScale(starIcon[i], Clamp(starScale * (1 - 4 * (T - 0.05f * fi)), 0, starScale));
                starParts(i, Clamp(1 - 4 * (T - 0.05f * fi), 0, 1));
            }
        }
    }
    // The delay is counted down after the tests above, so the fade starts in the frame after it
    // runs out. Dispose follows in the same frame in which statusValue reaches 0.
    if (closing) {
        if (delayClosing > 0) delayClosing -= f;
        if (statusValue <= 0) Dispose();
    }
}

// --- events and touches ---

void LevelResultScreen::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != GameEventManager::EventType::GAME_EVENT_FINISH_LEVEL_RESULT_SCREEN) return;
    // One continue per screen: a second event (a second tap before the first was delivered)
    // neither flies nor closes again; the game manager has booked the rewards once.
    if (closing) return;
    closing = true;
    boxAnimationTimer = 0;
    delayClosing = 0.25f;
    // Sends amount crystals off from the screen position of an icon; a missing icon or an amount
    // of 0 skips the flight but not the waiting time. The spawned object is not made a child of
    // this screen. A negative spread leaves the spawn's own setting alone.
    auto flyFrom = [&](engine::ObjectHandle from, int amount, float spread) {
        const engine::SceneObject* src = from.Get();
        if (!src || amount <= 0) return;
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::CRYSTAL_SPAWN);
        if (!o) return;
        o->transform.localPosition = {0, 0, -5};
        o->transform.localScale = {1, 1, 1};
        if (auto* cs = o->GetComponent<CrystalSpawn>()) {
            if (spread >= 0) cs->SetRouteDifuser(spread);
            const engine::Vec3 p = src->WorldPosition();
            cs->Create(p.x, p.y, amount);
        }
    };
    // The three cases run from the shortest delay to the longest and each overwrites the last, so
    // the longest applies: new stars 0.75 s, crystals 1 s, commander crystals 1.5 s. Reordering
    // them would cut a longer flight short.
    if (resultMode == ResultMode::LEVEL) {
        for (int i = previousStarsCollected; i < starsCollected && i < 3; ++i) {
            flyFrom(starRewardIcon[static_cast<size_t>(i)], LevelProgressManager::STAR_CRYSTAL_BONUS, 0.1f);
            delayClosing = 0.75f;
        }
    }
    if (hasCrystalLoot) {
        flyFrom(crystalRewardIcon, crystalRewardCount, -1);
        delayClosing = 1;
    }
    if (hasCommanderCrystalReward) {
        flyFrom(commanderCrystalRewardIcon, commanderCrystalRewardCount, -1);
        delayClosing = 1.5f;
    }
    if (auto* db = ComponentOf<DefaultButton>(continueButton)) db->Dispose();
    hudelements::DestroyObject(continueButton);
    // Only touches end here, so boxes can no longer be tapped while the panel closes. The event
    // registration stays until Dispose, which is why registered_ is left set.
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
    Play(SoundManager::SFX::CHARACTER_CONFIRM);
}

// Opens a tooltip with the loot's name over the box that was hit, and returns true whether or not
// there was one.
bool LevelResultScreen::OnClick(float x, float y, int) {
    const float s = lootBoxSize * scale;
    for (size_t i = 0; i < lootBoxArray.size() && i < lootStorage.size(); ++i) {
        const engine::SceneObject* box = lootBoxArray[i].Get();
        if (!box) continue;
        const engine::Vec3 p = box->WorldPosition();
        // World positions are screen pixels, and p is the bottom centre of the box. With s = 368
        // and p = (500, 300), hits lie between 316 and 684 across and between 300 and 668 up. The
        // full size is used, whatever scale the animation has reached. Where neighbours overlap,
        // the lower index wins.
        if (!(p.x - s / 2 < x && x < p.x + s / 2 && p.y < y && y < p.y + s)) continue;
        GameManager* gm = Game();
        const std::string name =
            gm && gm->warehouseManager ? Text(gm->warehouseManager->GetLootName(lootStorage[i].lootType)) : "";
        if (engine::SceneObject* tip = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT)) {
            tip->transform.localPosition = {0, 0, 0};
            tip->transform.localScale = {1, 1, 1};
            if (auto* itt = tip->GetComponent<InfoTouchText>())
                if (itt->Create(name, "", p.x, p.y + scale * lootBoxSize / 2, HUDManager::TOOLTIP_TOUCH_LAYER))
                    itt->SetAutoTimeout(2);
        }
        break;
    }
    return true;
}

// The regular end of the screen, and the only place that counts the mission and announces the
// closing; if the object is destroyed from elsewhere, OnDestroy just unregisters. disposed_ keeps
// a second call from counting twice.
void LevelResultScreen::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    GameManager* gm = Game();
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    // Only a mission counts as played (and completed with three stars); the harvest does not.
    if (pd && resultMode == ResultMode::LEVEL) {
        if (starsCollected == 3) pd->missionsCompleted += 1;
        pd->missionsPlayed += 1;
    }
    if (HUDManager* hud = Hud()) hud->FocusCrystals(false);
    // Leaves the bus before sending, so this screen does not receive its own close event.
    // Destroying the object comes last, since the steps before it still use its members.
    Unregister();
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_CLOSE_LEVEL_RESULT_SCREEN);
    Object().Destroy();
}
