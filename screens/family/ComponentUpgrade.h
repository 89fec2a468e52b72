#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"
#include "worldmap/WorldMapSelectable.h"

class MenuBaseComponent;
class RecipeData;
class UpgradeSlotItem;
class WeaponData;

// The card of the upgrade pop-up: the item's header (name, rarity, level), two columns of slots
// (left the item now, right the next level or, for a weapon not owned, the hero's equipped weapon),
// the cost row of the next improve over the right column, and the main button (buy, produce or
// select) beside the improve button. Weapons also get a reset button beside the header, and on the
// family screen two arrows browse the hero's owned weapons.
//
// Its buttons only send requests; the card itself handles what comes back over the bus: the
// purchase confirm's accept (buy, level-up), produce, select, browse, the weapon-reset confirm's
// accept and the info buttons of its weapon slots (ComponentUpgradeActions.cpp).
class ComponentUpgrade : public BaseComponent, public GameEventReceiver {
public:
    using EventType = GameEventManager::EventType;
    using EventObject = GameEventManager::EventObject;
    using Purchase = GameEventManager::ExtendedPurchaseObject;
    using SelectableType = WorldMapSelectable::SelectableType;

    // Recipes count levels 0 to 19.
    static constexpr int RECIPE_TOP_LEVEL = 19;
    static constexpr float BUTTON_HEIGHT = 120;
    // The cost texts' colours, affordable and short.
    static constexpr engine::Color AFFORDABLE_FACE{1, 1, 1, 1};
    static constexpr engine::Color AFFORDABLE_OUTLINE = engine::Color::FromBytes(26, 26, 26, 255);
    static constexpr engine::Color SHORT_FACE = engine::Color::FromBytes(255, 102, 76, 255);
    static constexpr engine::Color SHORT_OUTLINE = engine::Color::FromBytes(51, 26, 26, 255);

    // How the improve button stands for the player's balance.
    enum class ImproveState : int { UNAVAILABLE = 0, CASH_MISSING = 1, CRYSTALS_MISSING = 2, ENABLED = 3 };
    // Not owned or at the top: unavailable; then cash is tested before crystals.
    static ImproveState ImproveStateFor(bool owned, bool improvable, int64_t cash, int crystals,
                                        int64_t cashPrice, int crystalPrice);
    // The analytics key of a level-up: prefix + the new level in at least two digits.
    static std::string LevelUpProductKey(const std::string& prefix, int level);
    // The hero's equipped weapon for the hero of wd, or null.
    static WeaponData* EquippedWeaponOf(const WeaponData& wd);

    // --- life cycle ---
    // Builds the card for rd or wd (exactly one set) in panel p: w wide, spacer s, button scale sc;
    // registers on the bus.
    void Create(MenuBaseComponent* p, RecipeData* rd, WeaponData* wd, float w, float s, float sc);
    float GetHeight() override { return height; }
    // Buttons leave the input router, the card leaves the bus; events are ignored from now on.
    void Dispose() override;
    void SetWorldMapSelectable(SelectableType st) { selectableType = st; }
    // Rebuilds the card for its current item (after browsing and after a reset).
    void Recreate();

    // --- per frame ---
    // Clears the event block, wakes the improve button when the balance now covers it, colours the
    // cost texts.
    void Update(float dt) override;

    // --- content ---
    std::string GetHeaderString() const;
    void UpdateUpgradeButton();
    void UpdateConfirmButton();
    void UpdateVisualAffordable();
    // The left slot calls it in the middle of its level-up flash.
    void RefreshAfterVisualLevelUp();
    // The pop-up's input depth, 0 without a panel.
    float TouchZ() const;

    // --- events ---
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    // Opens, or on the same button closes, the info tooltip of row pos for o.
    void ShowWeaponInfo(int pos, const engine::ObjectHandle& o, const WeaponData* wd, int lvl);

    // --- parts ---
    engine::ObjectHandle headerText;
    engine::ObjectHandle confirmButton, confirmButtonBar, confirmButtonText, confirmButtonIcon;
    engine::ObjectHandle improveButton, improveButtonBar, improveButtonText;
    engine::ObjectHandle resetButton;
    engine::ObjectHandle cashCostText, cashCostIcon, diamondCostText, diamondCostIcon;
    engine::ObjectHandle upButton, downButton;
    engine::ObjectHandle relatedInfoGameObject, infoGameObject;
    engine::ObjectHandle tutorialPointer;
    engine::ObjectHandle basicComponentObject, upgradeComponentObject;
    bool hasTutorialPointer = false;

    // --- state ---
    // The level an improve now reaches: itemLevel + 1 once the prices are computed.
    int currentLevelToImprove = 0;
    // The colour states last given to the cash and the crystal cost text (true = affordable).
    bool cashCostVisualAffordable = true, diamondCostVisualAffordable = true;
    // The buy request of an item not owned, and the improve request now on the improve button.
    std::shared_ptr<Purchase> purchaseObject;
    std::shared_ptr<Purchase> improveRequest;
    float height = 0;
    float spacer = 0;
    float scale = 1;
    float width = 0;
    RecipeData* recipeData = nullptr;
    WeaponData* weaponData = nullptr;
    SelectableType selectableType = SelectableType::NONE;
    // Extra x offset of the right column (from the card's template; 0 here).
    float upgradeComponentHeight = 0;
    float confirmButtonHeight = BUTTON_HEIGHT, confirmButtonWidth = 0;
    float improveButtonHeight = BUTTON_HEIGHT, improveButtonWidth = 0;
    bool isCollected = false;
    bool isImproveable = false;
    bool hasImproveButton = false;
    bool hasResetButton = false;
    bool visualActiveImproveButton = false;
    bool isExpert = false, isLegendary = false;
    int64_t upgradeCashPrice = 0;
    int upgradeDiamondsPrice = 0;
    std::string itemName;
    int itemLevel = 0;
    float upgradeCostY = 0, upgradeCostX = 0;
    // 0 while the cost row has not been laid out.
    float upgradeCostHeight = 0;
    int purchaseDiamondsPrice = 0;
    std::string confirmButtonTextString;
    EventType confirmButtonEventType = EventType::NONE;
    EventObject confirmButtonEventObject;
    // Every event is ignored until the next frame.
    bool blockEventAfterDestroy = false;
    bool hasUpDownControl = false;
    // The arrows' distance from the card's top, fixed at the first build (0 = not yet).
    float originButtonPosY = 0;
    engine::Ref<MenuBaseComponent> panel;

    UpgradeSlotItem* BasicSlot() const;
    UpgradeSlotItem* UpgradeSlot() const;

private:
    void SetItemState();
    void BuildArrows();
    void BuildHeaderAndButtons();
    void BuildSlots();
    void LayoutCostRow();
    void AddTutorialPointer(const engine::ObjectHandle& button, float buttonWidth, int location);
    void SetResetButtonShown(bool shown);
    void Send(EventType et, EventObject o = {});
    // Actions of the requests that come back.
    void OnLevelUp(const GameEventManager::GameEvent& ge);
    void OnPurchase(const GameEventManager::GameEvent& ge);
    void OnProduce(const GameEventManager::GameEvent& ge);
    void OnSelect();
    void OnBrowse(bool up);
    void OnReset(const GameEventManager::GameEvent& ge);
    void RefreshAll();
};
