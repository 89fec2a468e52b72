/*
 * Builds and runs the stage list of one zone: a title bar with the collected stars, a scrolling
 * column of stage, arena and border rows, and a bottom bar for boosts and the dog. Create fixes
 * sizes and default choices first, then builds frame, rows and bottom bar, since the later parts
 * hang from objects the frame makes. After that Update moves the list, hides rows outside the view
 * and refreshes the status texts. Drags set only a scroll speed, clicks open tips, and the
 * switches answer through game events. The boost and dog choices live in the player record.
 */
#include "screens/worldmap/ComponentLevelSelect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/LootManager.h"
#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/LevelFlowRules.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/BoostSpawn.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "state/LevelProgressManager.h"
#include "state/LootStorage.h"
#include "state/PlayerData.h"
#include "ui/BlockingLayer.h"
#include "ui/ComponentFullButton.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/ShinyFX.h"
#include "ui/TiledBar.h"

namespace {

using EventType = GameEventManager::EventType;
using Row = LevelSelectRules::Row;
using StyleMod = LevelDataManager::StyleMod;
using CommanderLootType = LevelDataManager::LevelData::CommanderLootType;
using LT = LootData::LootType;

// Paths that start with HUD/ go to MakeBar as tile sheets, those that start with GFX/ to the
// sprite loaders. kPreview is only a prefix: BuildRow appends the name of the reward's preview to
// it.
const char* const kBarSheet = "HUD/level_box_blue_top";
const char* const kListBackground = "GFX/HUD/level_box_blue_middle";
const char* const kBorderSprite = "GFX/HUD/shop_employee_skill_112";
const char* const kStarOn = "GFX/HUD/UI_Score_star_02";
const char* const kStarOff = "GFX/HUD/UI_Score_star_01";
const char* const kLine = "GFX/HUD/level_line_960x32";
const char* const kGlow = "GFX/HUD/level_glow_mission_256x192";
const char* const kPreview = "GFX/Menu/UI_commander_preview_";
const char* const kHighlight = "HUD/default_bar_fade_144x64";
const char* const kBoostIcon = "GFX/HUD/icon_hud_boost_96";
const char* const kDogSheet = "GFX/Menu/unit_sprite_sheet_dog_level";
const char* const kAlertSprite = "GFX/Aliens/object_alientrash_03";
// The separator line's own width, which it is scaled from.
constexpr float kLineWidth = 960;
// For the single stars beside a number, in the title bar and the border row. The three rating
// stars of a stage row are drawn at full size.
constexpr float kStarScale = 0.75f;
// Title faces of rows that offer something, and of the current arena.
constexpr engine::Color kOfferFace = engine::Color::FromBytes(255, 230, 153);
constexpr engine::Color kArenaFace = engine::Color::FromBytes(255, 230, 191);
// Everything the widget draws stands a little behind the widget's object, with its depths pressed
// together, so that it lies between its panel's frame (whose edges the bars and the list reach
// over) and the screen's exit button, which stands at the widget's own depth.
constexpr float kFrontZ = 0.05f;
constexpr float kFrontDepthScale = 0.02f;
// Extra touch margin of the START buttons and the switches.
constexpr float kButtonBorder = 0.1f;
// The bar blockers lie just in front of the list, behind its buttons.
constexpr float kBlockerOffset = -1.5f;
// Touch depths are offsets from MENU_LEVEL_SELECT_Z, and the smaller one is nearer to the player:
// buttons at -2, bar blockers at -1.5, the list at +2. Changing one of them must keep this order,
// or the bars would swallow presses on their own switches or let the list react beneath them.
constexpr float kButtonOffset = -2;
constexpr float kListOffset = 2;
constexpr float kSwitchFontSize = 28;
// The shine behind a selected boost or dog: its size on the icon and how fast it grows and shrinks.
constexpr float kShineSize = 2.1f;
constexpr float kShineSpeed = 4;
// The 20 bought boosts rise from below the boost icon, at twice their size.
constexpr engine::Vec3 kBoostSpawnAt{0, -60, -5};
constexpr float kBoostSpawnScale = 2;

GameManager* GM() { return GameManager::instance; }
// Null while there is no game manager or it has no record, so every user of it here tests the
// pointer first or falls back to a default.
PlayerData* Record() { return GM() ? GM()->GetPlayerData() : nullptr; }

void PlaySound(SoundManager::SFX sfx) {
    if (GM())
        if (SoundManager* sound = GM()->GetSoundManager()) sound->PlaySFX(sfx);
}

// A line of text of this screen: text template at the screens' text scale, black outline.
engine::ObjectHandle MakeText(engine::SceneObject* parent, const std::string& text, float fs, engine::Vec3 p,
                              engine::TextAnchor anchor = engine::TextAnchor::MIDDLE_LEFT,
                              engine::TextAlignment alignment = engine::TextAlignment::LEFT) {
    MenuText::Style style;
    style.anchor = anchor;
    style.alignment = alignment;
    style.outline = MenuText::OUTLINE_BLACK;
    style.fontSize = fs;
    return MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, parent, text, style, p,
                          GameManager::DEFAULT_TEXT_SIZE);
}

engine::Vec2 Measured(const engine::ObjectHandle& text) {
    return MenuText::Measure(text, GameManager::DEFAULT_TEXT_SIZE);
}

engine::ObjectHandle HandleOf(const engine::SceneObject* object) {
    return object ? object->Handle() : engine::ObjectHandle();
}

TiledBar* MakeBar(engine::SceneObject* parent, const std::vector<std::string>& sheets, float w, float h,
                  engine::Vec3 p) {
    // The local position and scale are written after SetParent, so they hold in the parent's
    // space. Position p is the bar's lower left corner, which is why labels on a bar are placed at
    // half its width and height.
    auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR);
    if (!bar) return nullptr;
    bar->Create(sheets, w, h, 0);
    bar->Object().SetParent(parent);
    bar->Object().transform.localPosition = p;
    bar->Object().transform.localScale = {1, 1, 1};
    return bar;
}

// A sprite scaled so that it is `w` wide.
engine::SceneObject* MakeSpriteOfWidth(const std::string& path, engine::SceneObject* parent, float w,
                                       engine::Vec3 p) {
    engine::SceneObject* sprite = MenuSprites::MakeSprite(path, parent, p, {1, 1, 1});
    const engine::Vec2 size = MenuSprites::SizeOf(sprite);
    // One factor for both axes keeps the picture's proportions; a sprite without a width stays at
    // scale 1 instead of dividing by zero.
    if (sprite && size.x > 0) sprite->transform.localScale = {w / size.x, w / size.x, 1};
    return sprite;
}

// Lets a shine grow in or shrink away.
void SetShine(const engine::ObjectHandle& h, bool on) {
    engine::SceneObject* o = h.Get();
    ShinyFX* shine = o ? o->GetComponent<ShinyFX>() : nullptr;
    if (!shine) return;
    if (on)
        shine->SetForceScaleUp();
    else
        shine->SetForceScaleDown();
}

// A shine behind an icon, at x on it, grown in when `on`, else shrunk away.
engine::ObjectHandle MakeShine(engine::SceneObject* icon, float x, bool on) {
    auto* shine = icon ? PrefabFactory::CreateWith<ShinyFX>(PrefabFactory::SHINY_FX) : nullptr;
    if (!shine) return {};
    shine->Create(kShineSize, 1);
    shine->SetScaleSpeed(kShineSpeed);
    shine->Object().SetParent(icon);
    // Slightly behind the icon, and at scale 0, so that a shine that is switched on visibly grows
    // in and one that is off starts out unseen.
    shine->Object().transform.localPosition = {x, 0, 0.1f};
    shine->Object().transform.localScale = {0, 0, 1};
    SetShine(shine->Object().Handle(), on);
    return shine->Object().Handle();
}

// Left edge of a sprite in its parent's space; `limit` when it has no picture.
float LeftEdge(const engine::SceneObject* sprite, float limit) {
    const auto* renderer = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite) return limit;
    const engine::Sprite& picture = *renderer->sprite;
    // The pivot is a fraction of the picture's width. A 100 wide sprite with pivot 0.5, scaled by
    // 0.7 and standing at x 200, begins at 200 - 35 = 165. Taking the smaller of this and `limit`
    // lets the calls be chained, each handing on the leftmost edge so far.
    return std::min(limit, sprite->transform.localPosition.x -
                               picture.pivot.x * picture.size.x * sprite->transform.localScale.x);
}

DefaultButton* ButtonOf(const engine::ObjectHandle& h) {
    engine::SceneObject* object = h.Get();
    return object ? object->GetComponent<DefaultButton>() : nullptr;
}

void SetLabel(const engine::ObjectHandle& text, const std::string& value) { MenuText::SetText(text, value); }

}  // namespace

// --- life cycle ---

void ComponentLevelSelect::Create(int lz, float w, float s, float sc) {
    levelZone = lz;
    width = w;
    spacer = s;
    // The scale divides the screen height below, so zero or a negative value falls back to 1.
    scale = sc > 0 ? sc : 1;
    const float screenH = static_cast<float>(engine::Screen::Height());
    // Layout lengths are in the widget's own units, not screen units. A screen 1080 high at scale
    // 0.5 gives 2160, and with a spacer of 20 the height is 2080. Lengths go back through `scale`
    // where they are handed to the input router.
    height = screenH / scale - 4 * spacer;
    centerMaxHeight = screenH / scale - upperHeight - lowerHeight - 4 * spacer;
    localElementWidth = width;
    statusBarWidth = width - (elementHeight - 8 + 2) * 5 - (elementHeight + 16) - 16;
    boostIconWidth = dogIconWidth = lowerHeight - 32;
    // The bottom bar is icon, text, icon, text. The 48 is the sum of the gaps between them, so
    // both text columns share what is left and the dog's column ends exactly at `width`.
    boostTextWidth = dogTextWidth = (width - boostIconWidth - dogIconWidth - 48) / 2;
    lowerButtonWidth = boostTextWidth * 0.8f;

    // Has to run before BuildBottomBar, which takes the dog's first frame, the shines and the
    // switch labels from the choices settled here.
    SetDefaults();

    GameManager* gm = GM();
    LevelProgressManager* lpm = gm ? gm->GetLevelProgressManager() : nullptr;
    LevelDataManager* ldm = gm ? gm->GetLevelDataManager() : nullptr;
    const PlayerData* pd = Record();
    const LevelProgressManager::LevelArea* area = lpm ? lpm->GetLevelArea(levelZone) : nullptr;
    starCount = area ? area->starsCollected : 0;
    std::array<int, 3> conditions{};
    for (int block = 0; block < 3; ++block)
        conditions[static_cast<size_t>(block)] = area ? area->GetStageBlockUnlockCondition(block) : 0;
    // An area that cannot be found counts as zero stars with three conditions of zero. levelCount
    // then fixes the size of `stages`, so it has to be known before the loop below.
    const Rules::StageRows counted = Rules::CountStageRows(levelZone, starCount, conditions);
    levelCount = counted.levelCount;
    borderUnlockCount = counted.borderUnlockCount;
    unlockFinalBattle = counted.unlockFinalBattle;

    // What each shown stage offers.
    std::vector<Rules::StageState> stages(static_cast<size_t>(levelCount));
    for (int stage = 0; stage < levelCount; ++stage) {
        Rules::StageState& st = stages[static_cast<size_t>(stage)];
        const LevelProgressManager::LevelStage* ls = lpm ? lpm->GetLevelStage(levelZone, stage) : nullptr;
        const LevelDataManager::LevelData* ld = ldm ? ldm->GetLevelData(levelZone, stage) : nullptr;
        st.stars = ls ? ls->starsCollected : 0;
        // A reward counts as pending only when the stage has both level data and a progress record
        // and the record says it was not collected. A missing record therefore shows no reward.
        st.commanderPending = ld && ld->hasCommanderLoot && ls && !ls->specialRewardCollected;
    }

    // Makes scrollArea, the parent of all rows, so it has to come before BuildRows.
    BuildFrame();
    focusPosition = Rules::FocusStage(stages);
    focusPositionY = 0;
    showArena = pd && Rules::ShowsArena(pd->arenaModeUnlocked, pd->hideArena, pd->arena, levelZone);
    // BuildRow compares selectedArena with the player's arena and puts it in the title, so it is
    // set before the rows are built.
    if (showArena) selectedArena = LevelFlowRules::ArenaNumber(pd->arena, levelZone);
    // If the player's current arena area is this zone, the arena row takes the focus from
    // whichever stage FocusStage chose.
    if (showArena && pd->arenaCurrentArea == levelZone) focusPosition = LevelDataManager::ARENA_STAGE;
    BuildRows(stages);

    // The focused row ends up 248 below the top of the list, as far as the limits allow; without
    // a focus the clamp scrolls to the lowest rows.
    scrollOffsetY = centerUsedHeight - focusPositionY;
    // The list starts with its top at the top of the view: 1500 of rows in a view of 1000 gives
    // -500. The scroll offset above is not clamped yet; the first ApplyScroll does that and moves
    // the list to the focused row.
    centerOffsetY = centerMaxHeight - centerUsedHeight;
    scrollPosition = {0, lowerHeight + centerOffsetY, 1};
    if (engine::SceneObject* list = scrollArea.Get()) list->transform.localPosition = scrollPosition;

    BuildBottomBar();

    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    // Touches are registered on scrollAnker, which stays put, and not on scrollArea, which moves
    // while scrolling. The touch area thus always covers the visible window, whatever part of the
    // list is in it.
    if (InputControlManager::instance)
        if (engine::SceneObject* anker = scrollAnker.Get())
            InputControlManager::instance->Register(this, *anker, width * scale, centerMaxHeight * scale,
                                                    InputControlManager::MENU_LEVEL_SELECT_Z + kListOffset);
}

// Settles the choices before the widget is drawn. While neither the shop nor the dog selection is
// open, the record is left untouched. Otherwise boost and dog are switched on by default unless
// the player switched them off by hand. dogState picks the dog's frames: 0 while it is cooling
// down, 1 when available but switched off, 2 when it comes along.
void ComponentLevelSelect::SetDefaults() {
    PlayerData* pd = Record();
    dogState = 0;
    if (!pd || !(pd->shopUnlocked || pd->familyDogSelectionAvailable)) return;
    if (pd->boosts < 1)
        pd->currentLevelBoostSelected = false;
    else if (!pd->currentLevelBoostManuallyUnselected)
        pd->currentLevelBoostSelected = true;
    // The cooldown only holds back a dog that is not unlocked; an unlocked one passes on to the
    // choice below, whatever the remaining time.
    if (!pd->familyDogUnlocked && pd->dogCooldownTime > 0) {
        pd->currentLevelDogSelected = false;
        dogState = 0;
    } else if (pd->currentLevelDogManuallyUnselected) {
        dogState = 1;
    } else {
        pd->currentLevelDogSelected = true;
        dogState = 2;
    }
}

// Builds the fixed parts under frontLayer, plus the two empty objects the list needs. The bars are
// 32 wider than the widget and start at -16, so they reach out by 16 on both sides.
void ComponentLevelSelect::BuildFrame() {
    engine::SceneObject* self = MenuSprites::MakeEmpty(&Object(), {0, 0, kFrontZ});
    if (self) self->transform.localScale = {1, 1, kFrontDepthScale};
    frontLayer = HandleOf(self);
    const std::string zone = std::to_string(levelZone + 1);
    headerText =
        MakeText(self, GameTexts::GetText("ZONE") + " " + zone + ": " + GameTexts::GetText("ZONE_" + zone),
                 48, {0, 0, -0.1f});
    // The text is created first and placed afterwards, because its height can only be measured
    // once it exists. The star count below is handled in the same way.
    MenuText::Place(headerText, {0, height - Measured(headerText).y / 2, -0.1f});

    if (TiledBar* top =
            MakeBar(self, {kBarSheet}, width + 32, upperHeight + 24, {-16, height - 4 - upperHeight, 0.2f}))
        topArea = top->Object().Handle();
    topAreaBlocker = MakeBarBlocker(height - 4 - upperHeight, upperHeight);
    // With the heights from Create everything but the 16 cancels out, so this is -16. The bar is
    // 20 higher than lowerHeight and so ends at lowerHeight + 4, overlapping the list by 4; the
    // top bar begins 4 below the list's upper edge and covers it likewise.
    const float lowerY = height - 16 - upperHeight - centerMaxHeight - lowerHeight;
    if (TiledBar* bottom = MakeBar(self, {kBarSheet}, width + 32, lowerHeight + 20, {-16, lowerY, 0.2f}))
        lowerArea = bottom->Object().Handle();
    lowerAreaBlocker = MakeBarBlocker(lowerY, lowerHeight);

    if (engine::SceneObject* bg = MenuSprites::MakeSprite(
            kListBackground, self, {width / 2, lowerHeight + centerMaxHeight / 2, 2}, {1, 1, 1})) {
        // The background is stretched separately on each axis to fill the list window, so its
        // proportions are not kept. A picture without a size stays unscaled.
        const engine::Vec2 size = MenuSprites::SizeOf(bg);
        if (size.x > 0 && size.y > 0)
            bg->transform.localScale = {(width + 32) / size.x, centerMaxHeight / size.y, 1};
        scrollBG = bg->Handle();
    }

    subHeaderText =
        MakeText(self, GameTexts::GetText("LEVEL_OVERVIEW"), 36, {0, height + 8 - upperHeight + 24, -0.1f});
    headerStarsText = MakeText(self, HUDManager::GetNumberText(starCount), 36, {0, 0, -0.1f});
    const float starsY = 16 + Measured(headerStarsText).y / 2 + height - upperHeight;
    MenuText::Place(headerStarsText, {16 + width - buttonWidth + 80, starsY, -0.1f});
    headerStarsIcon = HandleOf(MenuSprites::MakeSprite(
        kStarOn, self, {16 + width - buttonWidth + 36, starsY, -0.1f}, {kStarScale, kStarScale, 1}));

    // Both start at the list's lower edge. scrollArea carries the rows and is moved by
    // ApplyScroll; scrollAnker never moves and holds the touch area.
    scrollArea = HandleOf(MenuSprites::MakeEmpty(self, {0, lowerHeight, 1}));
    scrollAnker = HandleOf(MenuSprites::MakeEmpty(self, {0, lowerHeight, 1}));
}

// Keeps touches on a bar from reaching list rows that have scrolled beneath it. The anchor hangs
// from the widget itself and not from frontLayer, so the pressed depth scale of that layer does
// not apply to it. The result is an empty handle if either object cannot be made, which Dispose
// tolerates.
engine::ObjectHandle ComponentLevelSelect::MakeBarBlocker(float y, float h) {
    engine::SceneObject* anchor = MenuSprites::MakeEmpty(&Object(), {0, y, 0});
    if (!anchor) return {};
    auto* blocker = PrefabFactory::CreateWith<BlockingLayer>(PrefabFactory::BLOCKING_LAYER);
    if (!blocker) return {};
    blocker->Object().SetParent(anchor);
    blocker->Create(*anchor, width * scale, h * scale,
                    InputControlManager::MENU_LEVEL_SELECT_Z + kBlockerOffset);
    return blocker->Object().Handle();
}

// Creates an object for each stacked row, fills it and marks the focused one. `next` ends as the
// upper edge of the last row plus a gap, and with 8 more it becomes the used height that scrolling
// is limited by.
void ComponentLevelSelect::BuildRows(const std::vector<Rules::StageState>& stages) {
    rows = Rules::StackRows({levelCount, borderUnlockCount, unlockFinalBattle}, showArena);
    engine::SceneObject* list = scrollArea.Get();
    float next = elementSpacer;
    for (const Row& row : rows) {
        engine::SceneObject* r = MenuSprites::MakeEmpty(list, {0, row.y, 0});
        // Pushed even when the object could not be made, so that index k in elementList stays the
        // k-th row; ApplyScroll works out a row's place from that index alone.
        elementList.push_back(HandleOf(r));
        next = row.y + elementHeight + elementSpacer;
        if (!r) continue;
        BuildRow(row, stages, *r);
        const bool focused = row.kind != Row::Kind::BORDER && row.stage == focusPosition;
        if (focused) {
            if (TiledBar* bar = MakeBar(r, {kHighlight}, width + 8, elementHeight + 8, {-4, -4, 0.1f}))
                highlightLevel = bar->Object().Handle();
            // Create subtracts this from the used height to get the scroll offset. For a row at y
            // 800 in a list 2000 high with a view of 1000, focusPositionY is 1048 and the offset
            // 952; the row then stands at 800 - 2000 + 1000 + 952 = 752, which is 248 below the
            // view's top.
            focusPositionY = row.y + 2 * Rules::ROW_STEP;
        }
    }
    centerUsedHeight = next + 8;
}

// Fills one row. A border row gets its star requirement and returns early. Stage and arena rows
// share the rest: stars, a pending reward, the style's loot, the title and START. The pictures
// come before the title is fitted, because their leftmost edge decides how much room it has.
void ComponentLevelSelect::BuildRow(const Row& row, const std::vector<Rules::StageState>& stages,
                                    engine::SceneObject& r) {
    const PlayerData* pd = Record();
    if (row.kind == Row::Kind::BORDER) {
        if (engine::SceneObject* box = MenuSprites::MakeSprite(kBorderSprite, &r, {0, 0, -0.1f}, {1, 1, 1})) {
            const engine::Vec2 size = MenuSprites::SizeOf(box);
            if (size.x > 0 && size.y > 0)
                box->transform.localScale = {elementHeight / size.x, elementHeight / size.y, 1};
        }
        if (engine::SceneObject* bar =
                MenuSprites::MakeSprite(kBorderSprite, &r, {16, 0, -0.1f}, {1, 1, 1})) {
            const engine::Vec2 size = MenuSprites::SizeOf(bar);
            if (size.x > 0 && size.y > 0)
                bar->transform.localScale = {statusBarWidth / size.x, elementHeight / size.y, 1};
        }
        MakeText(&r, GameTexts::GetText(unlockFinalBattle ? "FINAL_BATTLE_AT" : "NEW_LEVELS_AT"), 36,
                 {16, elementHeight / 2, -0.2f});
        MakeText(&r, HUDManager::GetNumberText(borderUnlockCount), 36,
                 {width - buttonWidth + 16 + 80, elementHeight / 2, -0.2f});
        MenuSprites::MakeSprite(kStarOn, &r, {width - buttonWidth + 16 + 36, elementHeight / 2, -0.2f},
                                {kStarScale, kStarScale, 1});
        return;
    }

    const bool arena = row.kind == Row::Kind::ARENA;
    const int s = row.stage;
    const float lineScale = width / kLineWidth;
    MenuSprites::MakeSprite(kLine, &r, {0, -25 * lineScale, -0.1f}, {lineScale, lineScale, 1});
    if (!arena && s == 0)
        MenuSprites::MakeSprite(kLine, &r, {0, elementHeight - 7 * lineScale, -0.1f},
                                {lineScale, lineScale, 1});

    const bool currentArena = arena && pd && selectedArena == pd->arena;
    int stars = 0;
    // For the player's current arena the stars earned so far are shown; another arena is drawn
    // with all three.
    if (arena)
        stars = currentArena ? pd->arenaCurrentStars : 3;
    else if (s >= 0 && s < static_cast<int>(stages.size()))
        stars = stages[static_cast<size_t>(s)].stars;
    // Where the row's pictures begin: its title must end before them.
    float picturesLeft = width;
    // Star 3 stands at width - 268 and each lower one 80 further left. With two stars, numbers 1
    // and 2 are lit and the rightmost stays dark.
    for (int i = 3; i >= 1; --i)
        picturesLeft = LeftEdge(
            MenuSprites::MakeSprite(
                stars >= i ? kStarOn : kStarOff, &r,
                {width - 268 - 80.0f * static_cast<float>(3 - i), elementHeight / 2, -0.2f}, {1, 1, 1}),
            picturesLeft);

    // The commander reward still on offer.
    std::string preview;
    // Stays null for an arena row, and that is what keeps the special style part below from
    // running for it.
    const LevelDataManager::LevelData* ld = nullptr;
    if (arena) {
        if (currentArena && pd->arenaCommanderReady) preview = "crystal";
    } else {
        GameManager* gm = GM();
        if (LevelDataManager* ldm = gm ? gm->GetLevelDataManager() : nullptr)
            ld = ldm->GetLevelData(levelZone, s);
        if (ld && stages[static_cast<size_t>(s)].commanderPending) {
            HeroData::HeroID user = HeroData::HeroID::NONE;
            // A weapon's preview depends on the hero who uses it, so the weapon is looked up by
            // the loot ID. If it cannot be found, the user stays NONE and CommanderPreview decides
            // on that.
            if (ld->commanderLootType == CommanderLootType::WEAPON && gm && gm->GetWeaponManager())
                if (const WeaponData* wd = gm->GetWeaponManager()->GetWeaponByID(ld->commanderLootID))
                    user = wd->user;
            preview = Rules::CommanderPreview(ld->commanderLootType, user);
        }
    }
    const bool showsPreview = !preview.empty();
    if (showsPreview) {
        // The glow is left out of picturesLeft on purpose: the title may run over it, but not over
        // the preview picture.
        MenuSprites::MakeSprite(kGlow, &r, {width - 556, elementHeight / 2, -0.1f}, {1, 1, 1});
        picturesLeft = LeftEdge(MenuSprites::MakeSprite(kPreview + preview, &r,
                                                        {width - 556, elementHeight / 2, -0.2f}, {1, 1, 1}),
                                picturesLeft);
    }

    // The title stands at the glow's depth and is made after it, so that it draws in front of it.
    const std::string title = arena ? GameTexts::GetText("ARENA") + " " + std::to_string(selectedArena + 1)
                                    : GameTexts::GetText("MISSION") + " " + std::to_string(s + 1);
    const engine::ObjectHandle titleText = MakeText(&r, title, 36, {16, elementHeight / 2, -0.1f});

    // The special style's loot.
    const bool specialStyle = ld && !Rules::SpecialStyleKey(ld->styleMod).empty();
    if (specialStyle) {
        // The stage's base difficulty decides which grade of each loot the icons show.
        const int level = GM() && GM()->GetLevelDataManager()
                              ? GM()->GetLevelDataManager()->GetBaseDifficulty(levelZone, s)
                              : 0;
        LT first = LT::NONE, second = LT::NONE;
        // Centres the icons on width - 556, where the reward preview also stands. A pair lies at
        // width - 586 and, 60 further right, at width - 526, whose middle is width - 556. For the
        // single picture of FLESHY, 48 gives width - 556 directly.
        float b = 78;
        if (ld->styleMod == StyleMod::EGGISH) {
            first = LootManager::GetBestLoot(LT::FISH_1, level);
            second = LootManager::GetBestLoot(LT::EGG_1, level);
        } else if (ld->styleMod == StyleMod::VEGGY) {
            first = LootManager::GetBestLoot(LT::VEGGY_1, level);
            second = LootManager::GetBestLoot(LT::SPORE_1, level);
        } else if (ld->styleMod == StyleMod::FLESHY) {
            first = LootManager::GetBestLoot(LT::FLESH_1, level);
            b = 48;
        } else {
            picturesLeft =
                LeftEdge(MenuSprites::MakeSprite(kAlertSprite, &r, {width - 556, 4, -0.3f}, {0.9f, 0.9f, 1}),
                         picturesLeft);
        }
        const std::string firstIcon = LootStorage::GetGFXFile(first);
        if (!firstIcon.empty())
            picturesLeft = LeftEdge(
                MenuSprites::MakeSprite("GFX/" + firstIcon, &r, {width - 508 - b, elementHeight / 2, -0.3f},
                                        {0.7f, 0.7f, 1}),
                picturesLeft);
        const std::string secondIcon = LootStorage::GetGFXFile(second);
        // Drawn a little behind the first icon and to its right. Its edge is not measured; the
        // first icon sets the limit for the title.
        if (second != LT::NONE && !secondIcon.empty())
            MenuSprites::MakeSprite("GFX/" + secondIcon, &r, {width - 508 - b + 60, elementHeight / 2, -0.2f},
                                    {0.8f, 0.8f, 1});
    }

    // A long title ("Mission 20") next to a reward's picture gets a smaller font rather than
    // reaching under the picture.
    MenuText::ScaleDownToWidth(titleText, GameManager::DEFAULT_TEXT_SIZE, 36,
                               picturesLeft - localElementSpacer - innerSpacer);

    // Rows with something to gain stand out: a pending reward, or a special style with fewer than
    // three stars. A finished special stage goes back to white. The current arena has a face of
    // its own, which gives way to the offer face while its commander reward is ready.
    engine::Color face = MenuText::FACE_WHITE;
    if (showsPreview || (specialStyle && stars < 3)) face = kOfferFace;
    if (currentArena) face = showsPreview ? kOfferFace : kArenaFace;
    MenuText::SetColors(titleText, face, MenuText::OUTLINE_BLACK);

    // START: a locked stage's button only refuses.
    auto* start = PrefabFactory::CreateWith<PurchaseDefaultButton>(PrefabFactory::PURCHASE_DEFAULT_BUTTON);
    if (!start) return;
    start->Object().SetParent(&r);
    start->Object().transform.localPosition = {width - buttonWidth, 0, -0.1f};
    start->Object().transform.localScale = {1, 1, 1};
    // Both sheets are loaded so that the button can change the bar between its active and inactive
    // look. This is why bar and label are registered as switchable components below.
    TiledBar* bar =
        MakeBar(&start->Object(), {ComponentFullButton::BAR_BLUE, ComponentFullButton::BAR_BLUE_INACTIVE},
                buttonWidth, elementHeight, {0, 0, 0});
    engine::SceneObject* barObject = bar ? &bar->Object() : nullptr;
    const engine::ObjectHandle label =
        MakeText(barObject, GameTexts::GetText("START"), 36, {buttonWidth / 2, elementHeight / 2, -0.1f},
                 engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER);
    start->CreateDynamic(barObject, buttonWidth, elementHeight, scale,
                         InputControlManager::MENU_LEVEL_SELECT_Z + kButtonOffset, kButtonBorder);
    // The event carries the zone and the row's stage number. An arena row takes the same way, with
    // the stage number that its row was given.
    start->SetClickEvent(EventType::GAME_EVENT_START_LEVEL, levelZone, s);
    start->AddSwitchableComponent(barObject);
    start->AddSwitchableComponent(label.Get());
    // Locks apply to stages only, so an arena row can always be started. The price is 0 in both
    // cases; it is the conditional currency that turns the button on or off.
    const bool locked = !arena && Rules::IsStageLocked(s, stages);
    start->SetCosts(0, locked ? PlayerData::Currency::CONDITIONAL_ALWAYS_DISABLED
                              : PlayerData::Currency::CONDITIONAL_ALWAYS_ENABLED);
    // Kept so that Dispose can reach the button, as the rows themselves hold no typed link to it.
    buttonList.push_back(engine::Ref<PurchaseDefaultButton>(start));
}

// Builds the boost half and the dog half, each an icon with a shine, a status text and, once the
// features are open, a switch. The condition for switches is the same as the one in SetDefaults,
// so a switch only appears when the defaults have been settled.
void ComponentLevelSelect::BuildBottomBar() {
    const PlayerData* pd = Record();
    engine::SceneObject* self = frontLayer.Get();
    hasLowerButtons = pd && (pd->shopUnlocked || pd->familyDogSelectionAvailable);
    lowerButtonHeight = hasLowerButtons ? 96 : 0;
    visualBoosts = pd ? pd->boosts : 0;
    // Rounded up, so that 0.2 seconds left still reads 1 and the value reaches 0 only when the
    // cooldown is over. Update rounds in the same way, otherwise the comparison there would see a
    // change at once.
    visualDogCountdown = pd ? static_cast<int>(std::ceil(pd->dogCooldownTime)) : 0;
    visualDogUnlocked = pd && pd->familyDogUnlocked;
    // Needs hasLowerButtons and the visual values set above, and has to run before the two status
    // texts are made from its strings.
    UpdateTexts();

    const float iconSize = 1.3f * boostIconWidth;
    boostIcon = HandleOf(MakeSpriteOfWidth(kBoostIcon, self, iconSize, {8 + 48, 64 - 8, -0.1f}));
    boostIconShineFX = MakeShine(boostIcon.Get(), 0, pd && pd->currentLevelBoostSelected);
    // With switches of height 96 this is 12, below the switch; without them it is 60, close to the
    // middle of the icons.
    const float textY = (128 - lowerButtonHeight) / 2 - 4;
    MenuText::Style status;
    // Centred on its height: without switches the text stands level with its icon, with them it
    // stands below the switch.
    status.anchor = engine::TextAnchor::MIDDLE_CENTER;
    status.alignment = engine::TextAlignment::CENTER;
    status.outline = MenuText::OUTLINE_BLACK;
    status.fontSize = 28;
    // The status texts wrap a little inside their columns, so that the dog's stays clear of the
    // bar's right end and both of the icons.
    status.wrapWidth = (boostTextWidth - innerSpacer) / GameManager::DEFAULT_TEXT_SIZE;
    boostText = MenuText::Make(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, self, boostTextString, status,
                               {16 + boostIconWidth + boostTextWidth / 2, textY, -0.1f},
                               GameManager::DEFAULT_TEXT_SIZE);

    // The dog's frames, two per state.
    dogIcons = MenuSprites::LoadSheet(kDogSheet);
    if (engine::SceneObject* dog = MenuSprites::MakeSprite(
            kDogSheet, self, {32 + boostIconWidth + boostTextWidth + 0.6f * dogIconWidth, 56, -0.1f},
            {1, 1, 1})) {
        auto* renderer = dog->GetComponent<engine::SpriteRenderer>();
        const size_t frame = static_cast<size_t>(2 * dogState);
        if (renderer && frame < dogIcons.size()) renderer->sprite = dogIcons[frame];
        // Measured after the frame was put in, because the scale has to fit the single frame and
        // not the picture the sprite was created with.
        const engine::Vec2 size = MenuSprites::SizeOf(dog);
        if (size.x > 0) dog->transform.localScale = {iconSize / size.x, iconSize / size.x, 1};
        dogIcon = dog->Handle();
        dogIconShineFX = MakeShine(dog, -0.1f * dogIconWidth, pd && pd->currentLevelDogSelected);
    }
    // Left edge of the dog's text column. Adding dogTextWidth gives `width`, so the column ends
    // flush with the widget.
    const float dogX = 48 + boostIconWidth + boostTextWidth + dogIconWidth;
    status.wrapWidth = (dogTextWidth - innerSpacer) / GameManager::DEFAULT_TEXT_SIZE;
    dogText = MenuText::Make(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, self, dogTextString, status,
                             {dogX + dogTextWidth / 2, textY, -0.1f}, GameManager::DEFAULT_TEXT_SIZE);

    // Also guards the lines below: hasLowerButtons is true only with a player record, so `pd` may
    // be used from here without another test.
    if (!hasLowerButtons) return;
    const bool boostOn = pd->currentLevelBoostSelected;
    // Centres the switch over its text column. A column of 300 has a switch of 240, set in by 30
    // on either side.
    MakeSwitch(16 + boostIconWidth + (boostTextWidth - lowerButtonWidth) / 2,
               GameTexts::GetText(boostOn ? "BOOST_ACTIVATED" : "ACTIVATE_BOOST"),
               EventType::GAME_EVENT_TOGGLE_BOOST, boostButton, boostButtonBar, boostButtonText);
    hasBoostButton = boostButton.IsValid();
    const bool dogOn = pd->currentLevelDogSelected;
    MakeSwitch(dogX + (dogTextWidth - lowerButtonWidth) / 2,
               GameTexts::GetText(dogOn ? "DOG_ACTIVATED" : "ACTIVATE_DOG"), EventType::GAME_EVENT_TOGGLE_DOG,
               dogButton, dogButtonBar, dogButtonText);
    hasDogButton = dogButton.IsValid();
}

void ComponentLevelSelect::SetSwitchLabel(const engine::ObjectHandle& text, const std::string& value) const {
    // A label longer than its switch ("Dog comes along") gets a smaller font rather than running
    // past the switch's ends.
    MenuText::SetText(text, value);
    // Back to full size before fitting, since an earlier long label may have shrunk the font and a
    // shorter one would otherwise keep the small size.
    MenuText::SetFontSize(text, kSwitchFontSize);
    MenuText::ScaleDownToWidth(text, GameManager::DEFAULT_TEXT_SIZE, kSwitchFontSize,
                               lowerButtonWidth - innerSpacer);
}

// Makes one switch and hands its parts back through the three references. If the button cannot be
// made they stay as they were, and the caller then sees from the handle that there is no switch.
// The label is sized by SetSwitchLabel, as it is on later changes, so both follow the same rule.
void ComponentLevelSelect::MakeSwitch(float x, const std::string& label, EventType et,
                                      engine::ObjectHandle& button, engine::ObjectHandle& bar,
                                      engine::ObjectHandle& text) {
    auto* b = PrefabFactory::CreateWith<DefaultButton>(PrefabFactory::DEFAULT_BUTTON);
    if (!b) return;
    b->Object().SetParent(frontLayer.Get());
    b->Object().transform.localPosition = {x, 128 - lowerButtonHeight - 8, -0.1f};
    b->Object().transform.localScale = {1, 1, 1};
    TiledBar* tiles = MakeBar(&b->Object(), {ComponentFullButton::BAR_BLUE}, lowerButtonWidth,
                              lowerButtonHeight, {0, 0, 0});
    engine::SceneObject* barObject = tiles ? &tiles->Object() : nullptr;
    text = MakeText(barObject, label, kSwitchFontSize, {lowerButtonWidth / 2, lowerButtonHeight / 2, -0.1f},
                    engine::TextAnchor::MIDDLE_CENTER, engine::TextAlignment::CENTER);
    SetSwitchLabel(text, label);
    b->CreateDynamic(barObject, lowerButtonWidth, lowerButtonHeight, scale,
                     InputControlManager::MENU_LEVEL_SELECT_Z + kButtonOffset, kButtonBorder);
    b->SetClickEvent(et);
    button = b->Object().Handle();
    bar = HandleOf(barObject);
}

// Leaves the input router and the event manager first, so that neither calls into a widget that is
// being taken apart. Then the buttons and blockers it made are disposed of, each only if its
// handle still leads to an object, and the base class comes last.
void ComponentLevelSelect::Dispose() {
    if (InputControlManager::instance) InputControlManager::instance->Unregister(this);
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
    for (const engine::Ref<PurchaseDefaultButton>& start : buttonList)
        if (PurchaseDefaultButton* b = start.Get()) b->Dispose();
    for (const engine::ObjectHandle& h : {topAreaBlocker, lowerAreaBlocker})
        if (engine::SceneObject* object = h.Get())
            if (auto* blocker = object->GetComponent<BlockingLayer>()) blocker->Dispose();
    if (hasBoostButton)
        if (DefaultButton* b = ButtonOf(boostButton)) b->Dispose();
    if (hasDogButton)
        if (DefaultButton* b = ButtonOf(dogButton)) b->Dispose();
    BaseComponent::Dispose();
}

// --- per frame ---

void ComponentLevelSelect::Update(float dt) {
    // Limits the effect of a long frame. ApplyScroll damps the speed with 1 - dt, which would turn
    // negative for a dt above 1 and make the list run backwards.
    dt = std::min(dt, 0.1f);
    ApplyScroll(dt);
    if (const PlayerData* pd = Record()) {
        const int countdown = static_cast<int>(std::ceil(pd->dogCooldownTime));
        // Texts are rebuilt only when a shown value differs, which for the countdown means once a
        // second. Without switches the fixed "not available" texts stay in place.
        if (pd->boosts != visualBoosts || countdown != visualDogCountdown ||
            pd->familyDogUnlocked != visualDogUnlocked) {
            visualBoosts = pd->boosts;
            visualDogCountdown = countdown;
            visualDogUnlocked = pd->familyDogUnlocked;
            UpdateTexts();
            if (hasBoostButton) SetLabel(boostText, boostTextString);
            if (hasDogButton) SetLabel(dogText, dogTextString);
        }
    }
    AnimateDog(dt);
}

// Adds the current speed to the scroll offset and places the list accordingly. Offset 0 shows the
// top of the list; the largest one, used height minus view height, shows its lower end. A list
// shorter than the view ignores the speed and sits at the top.
void ComponentLevelSelect::ApplyScroll(float dt) {
    const int n = static_cast<int>(elementList.size());
    if (centerUsedHeight < centerMaxHeight) {
        centerOffsetY = centerMaxHeight - centerUsedHeight;
    } else {
        scrollOffsetY = std::clamp(scrollOffsetY + scrollSpeed, 0.0f, centerUsedHeight - centerMaxHeight);
        centerOffsetY = centerMaxHeight - centerUsedHeight + scrollOffsetY;
        for (int k = 0; k < n; ++k) {
            // A row is shown while it reaches into the view. Take 10 rows in steps of 124, each
            // 112 high, a used height of 1260, a view of 600 and an offset of 200. Row 8 has 248
            // above and is shown, row 9 has 124 and is hidden. At the lower end the limit is 1260
            // - 600 - 200 - 112 = 348, so row 3 with 372 is shown and row 2 with 248 is hidden.
            const float above = Rules::ROW_STEP * static_cast<float>(n - k);
            const float below = Rules::ROW_STEP * static_cast<float>(k);
            const bool shown = above > scrollOffsetY &&
                               below > centerUsedHeight - centerMaxHeight - scrollOffsetY - elementHeight;
            engine::SceneObject* row = elementList[static_cast<size_t>(k)].Get();
            // Rows already in the right state are skipped, so a START button is shown or hidden
            // only when its row crosses the edge of the view.
            if (!row || row->ActiveSelf() == shown) continue;
            row->SetActive(shown);
            // A hidden row's START takes no touch: it would lie under the bars, unseen.
            if (PurchaseDefaultButton* start = row->GetComponentInChildren<PurchaseDefaultButton>()) {
                if (shown)
                    start->Show();
                else
                    start->Hide();
            }
        }
    }
    scrollPosition = {0, lowerHeight + centerOffsetY, 1};
    if (engine::SceneObject* list = scrollArea.Get()) list->transform.localPosition = scrollPosition;
    // Lets the list glide to a stop after a drag. At a dt of 0.02 the speed keeps 0.98 cubed,
    // about 94 percent, per frame.
    const float keep = 1 - dt;
    scrollSpeed *= keep * keep * keep;
}

// Chooses one of the two frames of the current state from the time since the cycle began. Each
// cycle restarts at a random point, so its length varies and the movement does not look
// mechanical. `t` is copied beforehand, so a restart shows only from the next update on.
void ComponentLevelSelect::AnimateDog(float dt) {
    dogAnimationT += dt;
    int f = 0;
    const float t = dogAnimationT;
    switch (dogState) {
        case 2:
            // Frames alternate every 0.15 seconds for three seconds, then the first one rests for
            // another second. At t = 0.5 the quotient is 3.33, the floor 3 is odd, and the sheet
            // index becomes 1 + 4 = 5.
            if (t <= 3) f = static_cast<int>(std::floor(t / 0.15f)) % 2;
            if (t > 4) dogAnimationT = engine::Random::Range(0.0f, 1.5f);
            break;
        case 1:
            // Switched off, the dog holds its first frame and shows the second for just the last
            // tenth of a second.
            if (t > 2.4f) f = 1;
            if (t > 2.5f) dogAnimationT = engine::Random::Range(0.0f, 1.5f);
            break;
        default:
            // While cooling down the frames change every half second for two seconds, then the
            // first one rests until 3.25.
            if (t <= 2) f = static_cast<int>(std::floor(2 * t)) % 2;
            if (t > 3.25f)
                dogAnimationT = engine::Random::Range(0.0f, 0.25f) +
                                0.5f * static_cast<float>(engine::Random::Range(0, 2));
            break;
    }
    const size_t frame = static_cast<size_t>(f + 2 * dogState);
    if (engine::SceneObject* dog = dogIcon.Get())
        if (auto* renderer = dog->GetComponent<engine::SpriteRenderer>())
            if (frame < dogIcons.size()) renderer->sprite = dogIcons[frame];
}

// Only renews the two strings. Putting them on screen is left to BuildBottomBar, which creates the
// texts, and to Update, which replaces them.
void ComponentLevelSelect::UpdateTexts() {
    if (!hasLowerButtons) {
        dogTextString = GameTexts::GetText("DOG_NOT_AVAILABLE_YET");
        boostTextString = GameTexts::GetText("BOOST_NOT_AVAILABLE_YET");
        return;
    }
    if (visualDogCountdown <= 0 || visualDogUnlocked)
        dogTextString = GameTexts::GetText("AVAILABLE_NOW");
    else
        dogTextString =
            GameTexts::Replace(GameTexts::GetText("AVAILABLE_IN"), "$TIME",
                               HUDManager::CountdownToString(static_cast<float>(visualDogCountdown)));
    boostTextString = GameTexts::Replace(GameTexts::GetText("BOOSTS_AVAILABLE"), "$NUMBER",
                                         HUDManager::GetNumberText(visualBoosts));
}

// --- switches ---

void ComponentLevelSelect::ToggleBoost() {
    PlayerData* pd = Record();
    if (!pd) return;
    // Label, shine, record and sound change together. The manual flag records that the player
    // switched the boost off, and SetDefaults respects it the next time the widget is made;
    // switching on clears it again.
    if (pd->currentLevelBoostSelected) {
        SetSwitchLabel(boostButtonText, GameTexts::GetText("ACTIVATE_BOOST"));
        SetShine(boostIconShineFX, false);
        pd->currentLevelBoostSelected = false;
        pd->currentLevelBoostManuallyUnselected = true;
        PlaySound(SoundManager::SFX::DEACTIVATE_BOOST);
    } else {
        SetSwitchLabel(boostButtonText, GameTexts::GetText("BOOST_ACTIVATED"));
        SetShine(boostIconShineFX, true);
        pd->currentLevelBoostSelected = true;
        pd->currentLevelBoostManuallyUnselected = false;
        PlaySound(SoundManager::SFX::ACTIVATE_BOOST);
    }
}

// Works like ToggleBoost, and also changes dogState so that AnimateDog uses the matching pair of
// frames.
void ComponentLevelSelect::ToggleDog() {
    PlayerData* pd = Record();
    if (!pd) return;
    if (pd->currentLevelDogSelected) {
        SetSwitchLabel(dogButtonText, GameTexts::GetText("ACTIVATE_DOG"));
        SetShine(dogIconShineFX, false);
        pd->currentLevelDogSelected = false;
        pd->currentLevelDogManuallyUnselected = true;
        dogState = 1;
        PlaySound(SoundManager::SFX::DEACTIVATE_DOG);
    } else {
        SetSwitchLabel(dogButtonText, GameTexts::GetText("DOG_ACTIVATED"));
        SetShine(dogIconShineFX, true);
        pd->currentLevelDogSelected = true;
        pd->currentLevelDogManuallyUnselected = false;
        dogState = 2;
        PlaySound(SoundManager::SFX::ACTIVATE_DOG);
    }
    // The cycles have different lengths, so the new state begins its own from the start.
    dogAnimationT = 0;
}

// Handles presses on the switches and the end of a purchase. A press that cannot be honoured, for
// a dog still cooling down or with no boosts left, opens the matching purchase menu and leaves the
// choice as it is. The finish event of that purchase then does the toggling.
void ComponentLevelSelect::OnEventReceived(const GameEventManager::GameEvent& ge) {
    const PlayerData* pd = Record();
    if (!pd) return;
    if (ge.eventType == EventType::GAME_EVENT_TOGGLE_DOG) {
        if (pd->dogCooldownTime > 0 && !pd->familyDogUnlocked) {
            if (GM()) GM()->CreateMenuConfirmBuyDog();
        } else {
            ToggleDog();
        }
    } else if (ge.eventType == EventType::GAME_EVENT_BUY_DOG_FINISH) {
        // This flips the choice instead of setting it. SetDefaults has cleared it for a dog that
        // was cooling down, so the purchase switches the dog on.
        ToggleDog();
    } else if (ge.eventType == EventType::GAME_EVENT_TOGGLE_BOOST) {
        if (pd->boosts <= 0) {
            if (GM()) GM()->CreateMenuConfirmBuyBoosts();
        } else {
            ToggleBoost();
        }
    } else if (ge.eventType == EventType::GAME_EVENT_BUY_BOOSTS_20_FINISH) {
        ToggleBoost();
        // The bought boosts rise from the boost icon.
        engine::SceneObject* icon = boostIcon.Get();
        if (auto* boosts =
                icon ? PrefabFactory::CreateWith<BoostSpawn>(PrefabFactory::BOOST_SPAWN) : nullptr) {
            // Purely a visual effect: the bought boosts are not added to the record here, and
            // without an icon to rise from it is left out.
            boosts->CreateBoosts(20);
            boosts->Object().SetParent(icon);
            boosts->Object().transform.localPosition = kBoostSpawnAt;
            boosts->Object().transform.localScale = {kBoostSpawnScale, kBoostSpawnScale, 1};
        }
    }
}

// --- input ---

bool ComponentLevelSelect::OnMove(float dx, float dy, float dt, int touchID) {
    // The speed is replaced, not added up, so the list follows the latest movement. It is applied
    // by ApplyScroll in the next update, where it is also limited to the list's ends.
    scrollSpeed = InputControlManager::invertYAxis ? -dy : dy;
    return true;
}

bool ComponentLevelSelect::OnClick(float x, float y, int touchID) {
    const engine::SceneObject* list = scrollArea.Get();
    if (!list) return true;
    // The rows as built answer for their own rectangles only.
    const float listY = (y - list->WorldPosition().y) / scale;
    if (const Row* row = Rules::RowAt(rows, listY)) ShowRowInfo(*row, x, y);
    return true;
}

// Explains the reward or special style of the row that was clicked. Border rows and rows with
// nothing special give no tip. The arena tip has the same condition as the crystal preview in
// BuildRow, so picture and text agree.
void ComponentLevelSelect::ShowRowInfo(const Row& row, float x, float y) {
    const PlayerData* pd = Record();
    GameManager* gm = GM();
    if (!pd || !gm) return;
    const std::string commander = GameTexts::GetText("COMMANDER_MISSION") + " ";
    if (row.kind == Row::Kind::ARENA) {
        if (pd->arenaCommanderReady && selectedArena == pd->arena)
            ShowTip(commander + GameTexts::Replace(GameTexts::GetText("REWARD_CRYSTALS"), "$NUMBER",
                                                   HUDManager::GetNumberText(50)),
                    x, y, REWARD_TIP_SECONDS);
        return;
    }
    if (row.kind != Row::Kind::STAGE) return;
    LevelDataManager* ldm = gm->GetLevelDataManager();
    const LevelDataManager::LevelData* ld = ldm ? ldm->GetLevelData(levelZone, row.stage) : nullptr;
    if (!ld) return;
    const LevelProgressManager* lpm = gm->GetLevelProgressManager();
    // Asked anew at each click and not taken from the rows as built. Without a progress manager
    // the reward counts as still open.
    const bool rewardOpen =
        ld->hasCommanderLoot && !(lpm && lpm->HasSpecialRewardCollected(levelZone, row.stage));
    if (rewardOpen) {
        std::string reward;
        switch (ld->commanderLootType) {
            case CommanderLootType::DIAMONDS:
                // The loot ID serves as a number of packs of 50, so an ID of 3 reads 150 crystals.
                // The cast comes before the multiplication, which is thus done in 64 bits.
                reward = GameTexts::Replace(
                    GameTexts::GetText("REWARD_CRYSTALS"), "$NUMBER",
                    HUDManager::GetNumberText(static_cast<int64_t>(ld->commanderLootID) * 50));
                break;
            case CommanderLootType::RECIPE:
                reward = GameTexts::GetText("REWARD_RECIPE");
                break;
            case CommanderLootType::WEAPON:
                // The text follows the hero who uses the weapon, and only three heroes have one.
                // For an unknown weapon or another user `reward` stays empty and the tip shows
                // just its prefix.
                if (const WeaponData* wd = gm->GetWeaponManager()
                                               ? gm->GetWeaponManager()->GetWeaponByID(ld->commanderLootID)
                                               : nullptr) {
                    if (wd->user == HeroData::HeroID::DAUGHTER)
                        reward = GameTexts::GetText("REWARD_WEAPON_AXE");
                    if (wd->user == HeroData::HeroID::DAD) reward = GameTexts::GetText("REWARD_WEAPON_GUN");
                    if (wd->user == HeroData::HeroID::MOM) reward = GameTexts::GetText("REWARD_WEAPON_PIN");
                }
                break;
            case CommanderLootType::SPECIAL_DUPLICATE_WEAPONS:
                reward = GameTexts::GetText("REWARD_UNKNOWN");
                break;
            case CommanderLootType::NONE:
                break;
        }
        ShowTip(commander + reward, x, y, REWARD_TIP_SECONDS);
    }
    // Independent of the reward, so a stage with both gets two tips, each with its own display
    // time.
    const std::string style = Rules::SpecialStyleKey(ld->styleMod);
    if (!style.empty())
        ShowTip(GameTexts::GetText("SPECIAL_MISSION") + ": " + GameTexts::GetText(style), x, y,
                STYLE_TIP_SECONDS);
}

// The touch point goes to the tip through Create, so the object itself can stay at its origin. The
// widget keeps no handle to the tip; the timeout set here is what limits its display.
void ComponentLevelSelect::ShowTip(const std::string& text, float x, float y, float seconds) {
    auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    tip->Create(text, "", x, y, TIP_Z);
    tip->SetAutoTimeout(seconds);
    tip->Object().transform.localPosition = {0, 0, 0};
    tip->Object().transform.localScale = {1, 1, 1};
}
