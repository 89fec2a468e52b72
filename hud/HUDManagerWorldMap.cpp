// The world-map bar (modes WORLD_MAP and BUILDING): stars, cash, crystals and the production boost
// as counter buttons over a gradient background, a touch blocker over the bar, and the
// loot-consumption box below its right end. The counters run towards the player record's values,
// less what the reward fly-ins still hold back.

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/HUDRules.h"
#include "hud/LootConsumptionItem.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"
#include "ui/BlockingLayer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"
#include "ui/TiledBar.h"

namespace {

constexpr const char* kGradient = "GFX/HUD/hud_gradient4_256x96";
constexpr const char* kPlug = "GFX/HUD/hud_plug3_88x128";
constexpr const char* kStarsIcon = "GFX/HUD/icon_hud_star_glow_144";
constexpr const char* kCashIcon = "GFX/HUD/icon_hud_money_glow_176x136";
constexpr const char* kCrystalIcon = "GFX/HUD/icon_hud_crystal_glow_144";
constexpr const char* kBoostIconPrefix = "GFX/Menu/fastforward_";
constexpr const char* kLootBox = "HUD/default_orange_bar_120x88";
// Width of one gradient tile and its own height, HUD units.
constexpr float kGradientWidth = 256;
constexpr float kGradientHeight = 96;
// The blocker leaves this much of the bar's lower edge uncovered, HUD units.
constexpr float kBlockerInset = 8;
// Size of a counter button and the scale of the counters.
constexpr float kCounterButtonSize = 96;
constexpr float kCounterScale = 0.95f;
// Counters run towards their value by a 23rd (cash) or a 31st (crystals) of the gap per frame.
constexpr int64_t kCashDivisor = 23;
constexpr int64_t kCrystalsDivisor = 31;
// Hard-mode looks of the stars counter.
constexpr engine::Color kHardModeStarsTint{1.5f, 0.7f, 0.1f, 1.2f};
constexpr engine::Color kHardModeStarsText{1, 0.85f, 0.7f, 1};
// Depth of the crystal counter while it stands in front of the result screen.
constexpr float kFocusedCrystalsZ = -30.5f;
// The loot-consumption box: its anchor's scale, its starting width, the margin to the first item,
// the part of it that stays off screen, and its slide speed.
constexpr float kLootHolderScale = 1.15f;
constexpr float kLootBoxBaseWidth = 160;
constexpr float kLootItemStart = 60;
constexpr float kLootBoxHiddenWidth = 96;
constexpr float kSlideSpeed = 10;

// The number ends up in the asset name, so 3 gives "GFX/Menu/fastforward_3x"; callers pass it
// through BoostSpeedIcon first, which returns at least 2.
std::string BoostIconPath(int n) { return kBoostIconPrefix + std::to_string(n) + "x"; }

// One frame of the box's and the items' slide towards their target.
float Slide(float x, float g, float dt) {
    // The step is a share of the gap plus a constant part. The share alone would only creep
    // closer, while the constant part makes the slide arrive, and min and max stop it from passing
    // the target. From 0 towards 100 with dt 0.02 the step is 20 + 0.2, so x becomes 20.2.
    if (x < g) return std::min(x + (g - x) * dt * kSlideSpeed + dt * kSlideSpeed, g);
    if (x > g) return std::max(x + (g - x) * dt * kSlideSpeed - dt * kSlideSpeed, g);
    return x;
}

// Counts a hold-back's time down; when it runs out, whatever is still held back is released.
template <class Amount>
void RunHoldBack(float& time, Amount& amount, float dt) {
    // With no time running the amount is left as it is, so a release happens once, in the frame in
    // which the time crosses zero.
    if (time <= 0) return;
    time -= dt;
    if (time <= 0) amount = 0;
}

void SetButtonShown(engine::ObjectHandle h, bool shown) {
    // The handle is empty when the button could not be created, and then there is nothing to
    // switch.
    engine::SceneObject* object = h.Get();
    if (!object) return;
    object->SetActive(shown);
    // A hidden indicator takes no taps.
    if (auto* button = object->GetComponent<DefaultButton>()) {
        if (shown)
            button->Show();
        else
            button->Hide();
    }
}

}  // namespace

// --- build ---

engine::ObjectHandle HUDManager::MakeCounterButton(float x, const std::string& icon, ButtonInfo bi,
                                                   engine::ObjectHandle& iconOut) {
    // Builds one counter's button with its icon, and hands the icon back through iconOut so that
    // callers can tint, swap or hide it on its own. If the prefab cannot be created, the result is
    // an empty handle and iconOut keeps its earlier value.
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
    if (!object) return {};
    object->SetParent(hudHolder.Get());
    object->transform.localPosition = {x, hudHeight / 2, 0};
    object->transform.localScale = {kCounterScale, kCounterScale, 1};
    engine::SceneObject* iconObject = MenuSprites::MakeSprite(icon, object, {0, 0, 0}, {1, 1, 1});
    iconOut = iconObject ? iconObject->Handle() : engine::ObjectHandle();
    if (auto* button = object->GetComponent<DefaultButton>()) {
        button->CreateDynamic(iconObject, kCounterButtonSize, kCounterButtonSize, scale,
                              InputControlManager::HUD_Z, 2.0f, true);
        // A tap only sends an event that carries the kind of counter; the explanation is not
        // opened from here.
        button->SetClickEvent(GameEventManager::EventType::GAME_EVENT_SHOW_BUTTON_INFO, bi);
        button->AddSwitchableComponent(iconObject);
    }
    return object->Handle();
}

// Creates the bar's objects from hudWidth, hudHeight, scale, hudHolder and playerData, which must
// be set before. Without a player record the counters start at zero. The handles and shown values
// stored here are what UpdateWorldMap works on afterwards.
void HUDManager::BuildWorldMap() {
    const float w = hudWidth, h = hudHeight;
    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    engine::SceneObject* holder = hudHolder.Get();
    const PlayerData* pd = playerData;

    hudOverlayBar.clear();
    // Tiles follow each other at their own width until the bar's width is reached: a width of 1920
    // takes eight, at x 0 to 1792. Only their height is stretched, to that of the bar.
    for (float x = 0; x < w; x += kGradientWidth)
        if (engine::SceneObject* tile =
                MenuSprites::MakeSprite(kGradient, holder, {x, 0, 5}, {1, h / kGradientHeight, 1}))
            hudOverlayBar.push_back(tile->Handle());
    if (engine::SceneObject* plug = MenuSprites::MakeSprite(kPlug, holder, {0, h + 8, 4.9f}, {1, 1, 1}))
        hudOverlayLeft = plug->Handle();
    // The same plug sprite serves the right end, mirrored by the negative x scale.
    if (engine::SceneObject* plug = MenuSprites::MakeSprite(kPlug, holder, {w, h + 8, 4.9f}, {-1, 1, 1}))
        hudOverlayRight = plug->Handle();

    // The blocker covers the bar in screen pixels on every screen size, and nothing more; the
    // buttons (input depth 47.5) lie in front of it (48).
    if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)) {
        object->SetParent(&Object());
        // The layer takes screen pixels, so the bar's height in HUD units is multiplied by the
        // scale. With a height of 96 and a scale of 1, the blocker is 88 pixels high and begins 88
        // pixels below the upper screen edge.
        const float height = (h - kBlockerInset) * scale;
        if (auto* layer = object->GetComponent<BlockingLayer>())
            layer->Create(0, screenH - height, screenW, height,
                          InputControlManager::SCROLLABLE_MENU_Z_BLOCKER);
        blockingLayer = object->Handle();
        hasBlockingLayer = true;
    }

    // Has to be set before the counters are placed, since their x positions all build on it.
    // PlaceProductionBoost and FocusCrystals read it again later and must arrive at the same
    // places.
    offsetX = 80;
    // The HUD's number text: the default style.
    const hudelements::TextStyle number;
    const float dts = GameManager::DEFAULT_TEXT_SIZE;
    const auto counterText = [&](float x, const hudelements::TextStyle& style, const std::string& text) {
        engine::SceneObject* t = hudelements::MakeText(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, holder,
                                                       {x, h / 2, 0}, dts, style, text);
        return t ? t->Handle() : engine::ObjectHandle();
    };

    starsButton = MakeCounterButton(offsetX + 50, kStarsIcon, ButtonInfo::STARS, starsIcon);
    const bool hard = pd && pd->hardMode;
    // Possible only after MakeCounterButton, which fills in starsIcon.
    if (hard) hudelements::SetSpriteColor(starsIcon, kHardModeStarsTint);
    hudelements::TextStyle starsStyle = number;
    if (hard) starsStyle.face = kHardModeStarsText;
    const int stars = pd ? pd->totalStarsCollected : 0;
    starsText = counterText(offsetX + 96, starsStyle, std::to_string(stars));

    const int64_t cash = pd ? pd->cash : 0;
    cashButton = MakeCounterButton(w * 0.25f + offsetX, kCashIcon, ButtonInfo::CASH, cashIcon);
    cashText = counterText(offsetX + w * 0.25f + 70, number, GetNumberText(cash));

    const int crystals = pd ? pd->crystals : 0;
    crystalButton = MakeCounterButton(w * 0.5f + offsetX, kCrystalIcon, ButtonInfo::CRYSTALS, crystalIcon);
    crystalText = counterText(offsetX + w * 0.5f + 52, number, GetNumberText(crystals));

    const float boostTime = pd ? pd->GetProductionBoostTime() : 0;
    // The time is cut to whole seconds, so a boost with 0.9 s left already counts as over and the
    // indicator starts hidden. A running boost starts at full size, without the growing that
    // UpdateWorldMap shows.
    const int t = static_cast<int>(boostTime);
    productionBoostScale = t >= 1 ? 1.0f : 0.0f;
    const int n = hudrules::BoostSpeedIcon(pd ? pd->GetProductionBoostMultiplier() : 1);
    visualProductionSpeed = n;
    // The button and its text are created at x 0 because their place depends on the multiplier;
    // PlaceProductionBoost moves both right afterwards.
    productionBoostButton =
        MakeCounterButton(0, BoostIconPath(n), ButtonInfo::PRODUCTION_BOOST, productionBoostIcon);
    hasHUDInfoButtons = true;
    productionBoostText = counterText(0, number, CountdownToLongString(static_cast<float>(t)));
    PlaceProductionBoost(n);
    hudelements::SetScale(productionBoostButton,
                          {kCounterScale * productionBoostScale, kCounterScale * productionBoostScale, 1});
    hudelements::SetScale(productionBoostText, {dts * productionBoostScale, dts * productionBoostScale, 1});
    if (t == 0) {
        productionBoostScale = 0;
        hudelements::SetActive(productionBoostIcon, false);
        SetButtonShown(productionBoostButton, false);
        hudelements::SetActive(productionBoostText, false);
    }

    // The shown values start at the real ones, so the counters do not run up from zero when the
    // bar appears.
    visualCrystals = crystals;
    visualCrystalsDelayedAmount = 0;
    visualCrystalsDelayedTime = 0;
    visualCash = cash;
    visualTotalStarsCollected = stars;
    visualProductionBoostTime = t;

    questBackgroundBoxOffsetY = 0;

    // The box lies below the bar at the right edge and grows leftwards out of it.
    if (engine::SceneObject* anchor = MenuSprites::MakeEmpty(holder, {w, -16 / hudScale.y - h, 0})) {
        // The box hangs below this anchor and the items below the box, so both inherit this scale,
        // and all the loot positions and widths are in the anchor's units.
        anchor->transform.localScale = {kLootHolderScale, kLootHolderScale, 1};
        lootConsumptionHolder = anchor->Handle();
        lootConsumptionItems.clear();
        if (engine::SceneObject* box = PrefabFactory::Create(PrefabFactory::TILED_BAR)) {
            if (auto* bar = box->GetComponent<TiledBar>()) bar->Create({kLootBox}, kLootBoxBaseWidth, 88, 0);
            box->SetParent(anchor);
            box->transform.localPosition = {0, 0, 0};
            box->transform.localScale = {1, 1, 1};
            lootConsumptionBox = box->Handle();
        }
        // Position and target both start at 0, the resting place of the empty box, so nothing
        // slides until an item is added.
        lootConsumptionBoxTargetX = 0;
        lootConsumptionBoxHeight = 88;
        lootConsumptionBoxX = 0;
        lootConsumptionBoxContentWidth = 0;
        // This flag is set even when the box itself could not be created, which is why
        // AddLootConsumption also checks the handle.
        hasLootConsumptionBox = true;
    }
}

void HUDManager::PlaceProductionBoost(int n) {
    // Button and text move apart by the same shift: 0 at 2x, 8 at 3x and 16 at 4x, so the distance
    // between them goes from 52 to 68 to 84.
    const float shift = 8.0f * static_cast<float>(n) - 16;
    hudelements::Place(productionBoostButton, {hudWidth * 0.7f + offsetX - shift, hudHeight / 2, 0});
    hudelements::Place(productionBoostText, {offsetX + hudWidth * 0.7f + 52 + shift, hudHeight / 2, 0});
}

// --- per frame ---

void HUDManager::UpdateWorldMap(float dt) {
    GameManager* gm = GameManager::instance;
    const PlayerData* pd = playerData;
    if (pd) {
        // The hold-back runs before the target is computed, so an amount whose time ends now
        // already counts in this frame. With 1000 cash and 300 held back the counter heads for
        // 700, then for 1000.
        RunHoldBack(visualCashDelayedTime, visualCashDelayedAmount, dt);
        const int64_t cashTarget = pd->cash - visualCashDelayedAmount;
        if (cashTarget != visualCash || forceRefresh) {
            // A gap of 300 moves by 300 / 23 + 1 = 14 and a gap of 5 by 1, so the counter reaches
            // its target without passing it. The step is taken per frame and does not depend on
            // dt.
            visualCash = hudrules::CounterStep(visualCash, cashTarget, kCashDivisor);
            hudelements::SetText(cashText, GetNumberText(visualCash));
        }

        RunHoldBack(visualCrystalsDelayedTime, visualCrystalsDelayedAmount, dt);
        // Widened to 64 bits before the subtraction, so the difference cannot overflow an int.
        const int64_t crystalTarget = static_cast<int64_t>(pd->crystals) - visualCrystalsDelayedAmount;
        if (crystalTarget != visualCrystals || forceRefresh) {
            visualCrystals =
                static_cast<int>(hudrules::CounterStep(visualCrystals, crystalTarget, kCrystalsDivisor));
            hudelements::SetText(crystalText, GetNumberText(visualCrystals));
        }

        // Stars do not run like cash and crystals; the text jumps to the new total.
        if (visualTotalStarsCollected != pd->totalStarsCollected || forceRefresh) {
            hudelements::SetText(starsText, std::to_string(pd->totalStarsCollected));
            visualTotalStarsCollected = pd->totalStarsCollected;
        }

        const float boostTime = pd->GetProductionBoostTime();
        const int t = static_cast<int>(boostTime);
        // The countdown text is rebuilt only when the whole second changes, not in every frame.
        if (t != visualProductionBoostTime) {
            hudelements::SetText(productionBoostText, CountdownToLongString(boostTime));
            // The parts are switched on at the scale they have, which is 0 after a finished
            // shrink; the growing further down then makes them visible.
            if (t >= 1 && visualProductionBoostTime == 0) {
                hudelements::SetActive(productionBoostIcon, true);
                SetButtonShown(productionBoostButton, true);
                hudelements::SetActive(productionBoostText, true);
            } else if (t == 0 && visualProductionBoostTime >= 1) {
                // The indicator vanishes at once when the time is up. Its scale still runs down to
                // 0 while hidden, so that a later boost can grow from there.
                hudelements::SetActive(productionBoostIcon, false);
                SetButtonShown(productionBoostButton, false);
                hudelements::SetActive(productionBoostText, false);
            }
            // Stored only after the comparisons above, which need the previous second to tell a
            // start or an end from an ordinary tick.
            visualProductionBoostTime = t;
        }

        // At least 2, as when the bar is built: there is no icon for 1 or less.
        const int n = hudrules::BoostSpeedIcon(pd->GetProductionBoostMultiplier());
        // The icon's sprite is exchanged in place, so the button keeps its object and click event.
        // The positions depend on the number too and are set again.
        if (n != visualProductionSpeed) {
            visualProductionSpeed = n;
            if (engine::SceneObject* icon = productionBoostIcon.Get())
                if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>())
                    renderer->sprite = MenuSprites::Load(BoostIconPath(n));
            PlaceProductionBoost(n);
        }

        // Both conditions are fixed before the scale changes, so the frame that reaches exactly 1
        // or 0 still writes that last scale to the objects.
        const bool grow = t >= 1 && productionBoostScale < 1;
        const bool shrink = t < 1 && productionBoostScale > 0;
        if (grow)
            productionBoostScale = std::min(productionBoostScale + dt * PRODUCTION_BOOST_SCALE_SPEED, 1.0f);
        if (shrink)
            productionBoostScale = std::max(productionBoostScale - dt * PRODUCTION_BOOST_SCALE_SPEED, 0.0f);
        if (grow || shrink) {
            const float dts = GameManager::DEFAULT_TEXT_SIZE;
            hudelements::SetScale(productionBoostButton, {kCounterScale * productionBoostScale,
                                                          kCounterScale * productionBoostScale, 1});
            hudelements::SetScale(productionBoostText,
                                  {dts * productionBoostScale, dts * productionBoostScale, 1});
        }
    }

    // Runs without a player record as well, since the box lives only on what AddLootConsumption
    // gave it.
    if (hasLootConsumptionBox) UpdateLootConsumptionBox(dt);

    const bool tutorialScreen = gm && gm->tutorialManager && gm->tutorialManager->tutorialScreen;
    SetMenuButtonVisible(gm && gm->IsInWorldMap() && !tutorialScreen, false);
    // Cleared last, after the counters have read it, so a requested refresh lasts one frame.
    forceRefresh = false;
}

void HUDManager::UpdateLootConsumptionBox(float dt) {
    // Slides the box first and then the items within it. The items are children of the box, so
    // their x counts from the box and they travel with it. Finished items are taken out at the
    // end.
    lootConsumptionBoxX = Slide(lootConsumptionBoxX, lootConsumptionBoxTargetX, dt);
    hudelements::Place(lootConsumptionBox, {lootConsumptionBoxX, 0, 0});
    for (const engine::Ref<LootConsumptionItem>& ref : lootConsumptionItems) {
        LootConsumptionItem* item = ref.Get();
        if (!item) continue;
        item->currentX = Slide(item->currentX, item->targetX, dt);
        item->Object().transform.localPosition = {item->currentX, lootConsumptionBoxHeight * 0.5f, -0.1f};
    }
    // The walk goes on with the next index after a removal, so the item that moved into the freed
    // place is looked at in the next frame.
    for (size_t i = 0; i < lootConsumptionItems.size(); ++i) {
        LootConsumptionItem* item = lootConsumptionItems[i].Get();
        if (item && !item->removeMe) continue;
        if (item) {
            // Later items get a new target only, and their current position stays, so they close
            // the gap by sliding.
            for (size_t j = i + 1; j < lootConsumptionItems.size(); ++j)
                if (LootConsumptionItem* later = lootConsumptionItems[j].Get()) later->targetX -= item->width;
            // With a content of 200, removing an item 80 wide leaves 120 and a target of -216. The
            // 0.1 threshold absorbs float residue after the last removal, so an empty box goes
            // back to 0. The bar's width is not changed here; AddLootConsumption sets it anew.
            lootConsumptionBoxContentWidth -= item->width;
            lootConsumptionBoxTargetX = lootConsumptionBoxContentWidth > 0.1f
                                            ? -lootConsumptionBoxContentWidth - kLootBoxHiddenWidth
                                            : 0.0f;
            item->Object().Destroy();
        }
        // Entries whose object is already gone are dropped here too, without touching the content
        // width, because their own width can no longer be read.
        lootConsumptionItems.erase(lootConsumptionItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// --- requests of other screens ---

void HUDManager::AddLootConsumption(LootData::LootType lt, int start, int end) {
    if (!hasLootConsumptionBox || !lootConsumptionBox.Get()) return;
    for (const engine::Ref<LootConsumptionItem>& ref : lootConsumptionItems) {
        LootConsumptionItem* item = ref.Get();
        // A loot type already on show gets a new end value instead of a second entry, and start is
        // ignored. An item marked for removal does not count, so the type then gets a fresh item.
        if (item && item->lootType == lt && !item->removeMe) {
            item->SetTarget(end);
            return;
        }
    }
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::LOOT_CONSUMPTION_ITEM);
    if (!object) return;
    auto* item = object->GetComponent<LootConsumptionItem>();
    // Without its component the object would never enter the list, and nothing here would remove
    // it later, so it is destroyed at once.
    if (!item) {
        object->Destroy();
        return;
    }
    item->Create(lt, start, end);
    // The content width so far is where the new item begins. With 80 present and an item 100 wide,
    // the content becomes 180, the target -276, the bar's width 340, and the item stands at 140.
    const float c = lootConsumptionBoxContentWidth;
    lootConsumptionBoxContentWidth = c + item->width;
    lootConsumptionBoxTargetX = -(c + item->width) - kLootBoxHiddenWidth;
    if (engine::SceneObject* box = lootConsumptionBox.Get())
        if (auto* bar = box->GetComponent<TiledBar>())
            bar->SetWidth(lootConsumptionBoxContentWidth + kLootBoxBaseWidth);
    // Current and target position are equal, so the new item does not slide inside the box but
    // comes in with it.
    item->targetX = item->currentX = c + kLootItemStart;
    object->SetParent(lootConsumptionBox.Get());
    object->transform.localPosition = {c + kLootItemStart, lootConsumptionBoxHeight * 0.5f, -0.1f};
    object->transform.localScale = {1, 1, 1};
    lootConsumptionItems.push_back(engine::Ref<LootConsumptionItem>(item));
}

void HUDManager::SetVisualCashDelayed(int64_t a, float t) {
    // Amounts of overlapping fly-ins add up, while the longer time wins: 100 for 2 s and 50 for
    // 1.5 s hold back 150 for 2 s.
    visualCashDelayedAmount += a;
    visualCashDelayedTime = std::max(visualCashDelayedTime, t);
}

void HUDManager::ReduceVisualCashDelayed(int64_t a) {
    // The time may have run out and released everything already. Without the floor at 0 the held
    // amount would turn negative and the counter would climb above the player's real cash.
    visualCashDelayedAmount = std::max<int64_t>(visualCashDelayedAmount - a, 0);
}

void HUDManager::SetVisualCrystalsDelayed(int a, float t) {
    visualCrystalsDelayedAmount += a;
    // Unlike for cash, the times add up: 2 s and 1.5 s make 3.5 s.
    visualCrystalsDelayedTime += t;
}

void HUDManager::ReduceVisualCrystalsDelayed(int a) {
    visualCrystalsDelayedAmount = std::max(visualCrystalsDelayedAmount - a, 0);
}

void HUDManager::SetHardModeVisual() {
    // Gives a bar that is already built the same look that BuildWorldMap applies when hard mode is
    // on from the start.
    hudelements::SetSpriteColor(starsIcon, kHardModeStarsTint);
    if (engine::TextMesh* mesh = hudelements::Mesh(starsText)) mesh->color = kHardModeStarsText;
}

void HUDManager::FocusCrystals(bool f) {
    const float z = f ? kFocusedCrystalsZ : 0.0f;
    // Place takes a whole position, so x and y repeat those from BuildWorldMap and only the depth
    // differs. A change to the layout there has to be made here as well.
    hudelements::Place(crystalButton, {hudWidth * 0.5f + offsetX, hudHeight / 2, z});
    hudelements::Place(crystalText, {offsetX + hudWidth * 0.5f + 52, hudHeight / 2, z});
}
