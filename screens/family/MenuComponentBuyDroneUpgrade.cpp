/*
 * Builds the card of the drone and crafting dialog and carries out what the player confirms, which
 * arrives as events. With craftingData set the panel works on that item, otherwise on dAttribute
 * in the player's drone record. The purchase branches don't touch the card: Update notices that
 * the level has moved away from visualAttributePoints and tells the card then. Listening for
 * events starts in AddComponents and ends in Dispose.
 */
#include "screens/family/MenuComponentBuyDroneUpgrade.h"

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentBuyDroneUpgrade.h"
#include "screens/family/FamilyWidgets.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "tutorial/TutorialManager.h"

namespace {

using namespace familywidgets;
using EventType = GameEventManager::EventType;
using ICM = InputControlManager;

// The z value tells the receivers which overlay is meant; without an event manager the request is
// dropped.
void CloseAt(float z) {
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, z);
}

}  // namespace

// The item takes precedence over the attribute, so dAttribute has no effect while craftingData is
// set. Without a player record the level reads as 0.
int MenuComponentBuyDroneUpgrade::DataLevel() const {
    if (craftingData) return craftingData->level;
    PlayerData* pd = Record();
    return pd ? pd->droneUpgradeData.GetAttribute(dAttribute) : 0;
}

void MenuComponentBuyDroneUpgrade::AddComponents() {
    // Starting from the current level keeps the first Update from taking an already reached level
    // for a new one.
    visualAttributePoints = DataLevel();
    auto* widget =
        PrefabFactory::CreateWith<ComponentBuyDroneUpgrade>(PrefabFactory::COMPONENT_BUY_DRONE_UPGRADE);
    if (widget) {
        // The font grows with the screen's height-to-width ratio, relative to 0.5625. A 1920 x
        // 1080 screen gives 0.5625 / 0.5625 = 1 and the plain H2 size; 1024 x 768 gives 0.75 /
        // 0.5625, about 1.33 times that size.
        const float fs = static_cast<float>(engine::Screen::Height()) /
                         static_cast<float>(engine::Screen::Width()) / 0.5625f *
                         GameManager::GetDefaultH2Size();
        widget->Create(this, dAttribute, craftingData, fs, width - 2 * innerSpacer, innerSpacer, scale);
        AppendComponent(widget, innerSpacer);
        upgradeInformation = widget->Object().Handle();
        card = engine::Ref<ComponentBuyDroneUpgrade>(widget);
    }
    // The flag keeps a second build from registering the panel twice and tells Dispose whether
    // there is anything to undo.
    if (GameEventManager::instance && !registered_) {
        GameEventManager::instance->Register(this);
        registered_ = true;
    }
}

void MenuComponentBuyDroneUpgrade::Update(float dt) {
    MenuBaseComponent::Update(dt);
    const int level = DataLevel();
    if (level == visualAttributePoints) return;
    // Stored before the card is told, so one change of level leads to one OnLevelUp call and not
    // to one per frame.
    visualAttributePoints = level;
    if (ComponentBuyDroneUpgrade* c = card.Get()) c->OnLevelUp(this);
}

void MenuComponentBuyDroneUpgrade::OnEventReceived(const GameEventManager::GameEvent& ge) {
    PlayerData* pd = Record();
    CraftingManager* cm = Crafting();
    switch (ge.eventType) {
        // The conditions run left to right: BuyUpgrade is not tried for a request that is no
        // longer open, and Book follows only a purchase that succeeded.
        case EventType::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE:
            // One level per confirm, at the price of the moment, while the alien tech covers it: a
            // second accept of the same confirm would buy the level after it.
            if (pd && PurchaseRequest::IsOpen(ge) &&
                pd->droneUpgradeData.BuyUpgrade(ge.eventObject.AsEnum<DroneUpgradeData::Attributes>()))
                PurchaseRequest::Book(ge);
            PlaySound(SoundManager::SFX::UPGRADE);
            CloseAt(ICM::CONFIRM_SELECTION_Z);
            break;
        // The item comes from the event and not from craftingData; an event without an item buys
        // nothing.
        case EventType::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE:
            // One level per confirm, while it is still on offer: unlocked, below the top level, the
            // stars for it collected, and every stock covering its costs now.
            if (auto* cd = ge.eventObject.As<CraftingData>();
                cd && pd && cm && PurchaseRequest::IsOpen(ge) &&
                cm->CraftNextLevel(*cd, pd->totalStarsCollected, pd->droneUpgradeData.alienTechAvailable))
                PurchaseRequest::Book(ge);
            PlaySound(SoundManager::SFX::UPGRADE);
            CloseAt(ICM::CONFIRM_SELECTION_Z);
            break;
        case EventType::GAME_EVENT_EQUIP_ITEM_INSTANT: {
            // Only a hero's own slot equips at once; without one the button takes nothing away.
            if (craftingData && cm && pd && selectedFromUser != HeroData::HeroID::NONE)
                cm->AssignItem(*craftingData, selectedFromUser, pd->heroUpgradeData);
            TutorialManager* tm = Tutorials();
            if (tm && tm->currentTutorialQuest == TutorialData::TutorialQuest::TUTORIAL_QUEST_CRAFT_TURRET &&
                selectedFromUser != HeroData::HeroID::NONE)
                tm->AddQuestProgress(1);
            PlaySound(SoundManager::SFX::CHARACTER_CONFIRM);
            CloseAt(ICM::MENU_DRONE_UPGRADE_Z);
            break;
        }
        case EventType::GAME_EVENT_TOGGLE_CRAFT_ITEM_VIEW: {
            if (!craftingData || !cm) break;
            CraftingData* next = cm->GetNextCraftingIDByValue(*craftingData, ge.eventObject.AsBool());
            // With no other item to step to, the card stays as it is and no sound plays.
            if (!next || next == craftingData) break;
            craftingData = next;
            // Must move together with craftingData. Stepping from an item at level 1 to one at
            // level 3 would otherwise look like a level-up to the next Update.
            visualAttributePoints = next->level;
            if (ComponentBuyDroneUpgrade* c = card.Get()) c->Recreate(next);
            PlaySound(SoundManager::SFX::KLICK);
            break;
        }
        default:
            break;
    }
}

void MenuComponentBuyDroneUpgrade::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance && registered_) GameEventManager::instance->Unregister(this);
    registered_ = false;
}
