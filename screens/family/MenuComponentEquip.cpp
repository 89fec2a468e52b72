/*
 * Lets the player choose who carries an item and applies the choice on the equip event.
 * AddComponents builds the button, grid and headline, then the four cards with one preselected by
 * InitialSelection. A tap changes only currentlySelected and the look of the cards; the assignment
 * itself waits for GAME_EVENT_EQUIP_ITEM. That event also asks both dialogs to close.
 */
#include "screens/family/MenuComponentEquip.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/FamilyWidgets.h"
#include "screens/family/ItemCraftingEquip.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "tutorial/TutorialManager.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentText.h"

namespace {

using namespace familywidgets;
using EventType = GameEventManager::EventType;
using ICM = InputControlManager;

// The index is the card's grid slot and also what InitialSelection returns. The three heroes must
// stay in the order of their HeroID values, since a carrier's value is used directly as an index
// here.
constexpr HeroData::HeroID kSlots[4] = {HeroData::HeroID::DAUGHTER, HeroData::HeroID::DAD,
                                        HeroData::HeroID::MOM, HeroData::HeroID::NONE};

}  // namespace

int MenuComponentEquip::InitialSelection(const CraftingData& cd, const std::vector<HeroUpgradeData>& heroes) {
    const int carrier = static_cast<int>(cd.currentUser);
    // A carrier value outside 0 to 2 means none of the three heroes has the item, and the search
    // for an empty slot begins.
    if (carrier >= 0 && carrier < 3) return carrier;
    // The size check covers a hero list with fewer than three entries. For a weapon item and
    // weapon IDs 4, 0, 0 the result is 1, because an ID of 0 marks an empty slot and the first one
    // wins.
    for (int i = 0; i < 3 && static_cast<size_t>(i) < heroes.size(); ++i) {
        const HeroUpgradeData& h = heroes[static_cast<size_t>(i)];
        switch (cd.category) {
            case CraftingData::Category::HELPER:
                if (h.heroHelperSelectedID == 0) return i;
                break;
            case CraftingData::Category::WEAPON:
                if (h.weaponImprovementSelectedID == 0) return i;
                break;
            case CraftingData::Category::ARMOR:
                if (h.armorImprovementSelectedID == 0) return i;
                break;
            // An item without a category fits no slot, so the loop runs out and the result is 3,
            // nobody.
            case CraftingData::Category::NONE:
                break;
        }
    }
    return 3;
}

void MenuComponentEquip::AddComponents() {
    spacer = 32;
    // A quarter of the width left after eight spacers: 1024 with spacers of 16 gives 896 / 4 =
    // 224.
    itemWidth = (width - 8 * innerSpacer) * 0.25f;
    // The picture and button parts scale with the card's width while SPACER stays fixed. A width
    // of 304 gives 4 + 232 + 112 = 348.
    itemHeight = SPACER + itemWidth * 232 / 304 + BUTTON_HEIGHT * itemWidth / 304;

    if (auto* row = PrefabFactory::CreateWith<ComponentFullButton>(PrefabFactory::COMPONENT_FULL_BUTTON)) {
        row->Create(this, 1, GameManager::GetDefaultH0Size() * 0.75f, width - 2 * spacer, spacer, scale);
        row->AddButton(EventType::GAME_EVENT_EQUIP_ITEM, true, GameTexts::GetText("EQUIP"), true, false);
        AppendComponent(row, spacer);
        confirmComponent = row->Object().Handle();
    }
    if (auto* grid =
            PrefabFactory::CreateWith<ComponentBaseItemList>(PrefabFactory::COMPONENT_BASE_ITEM_LIST)) {
        grid->Create(this, width - 2 * innerSpacer, itemWidth, itemHeight, innerSpacer, 4, scale,
                     std::vector<std::string>{""}, 0);
        AppendComponent(grid);
        itemList = grid->Object().Handle();
        itemListComponent = engine::Ref<ComponentBaseItemList>(grid);
    }
    if (auto* header = PrefabFactory::CreateWith<ComponentText>(PrefabFactory::COMPONENT_TEXT)) {
        header->Create(GameTexts::GetText("EQUIP_WITH_CHARACTER"), GameManager::GetDefaultH1Size(),
                       innerSpacer);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }

    PlayerData* pd = Record();
    // Without an item or a player record the choice starts at nobody.
    const int k = craftingData && pd ? InitialSelection(*craftingData, pd->heroUpgradeData) : 3;
    initiallySelected = kSlots[k];
    const float tz = ScreenTouchBaseZ();
    for (int i = 0; i < 4; ++i) {
        auto* card = PrefabFactory::CreateWith<ItemCraftingEquip>(PrefabFactory::ITEM_CRAFTING_EQUIP);
        // A card that can't be created leaves its slot empty; the others keep their index and so
        // their place.
        if (!card) continue;
        card->Create(kSlots[i], craftingData, itemWidth, itemHeight, tz, scale, i == k);
        if (ComponentBaseItemList* grid = itemListComponent.Get()) grid->AddItem(&card->Object(), i);
        itemCraftingEquipList.emplace_back(card);
    }
    currentlySelected = initiallySelected;
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentEquip::OnObjectClicked(engine::SceneObject* o) {
    const auto* tapped = o ? o->GetComponent<ItemCraftingEquip>() : nullptr;
    // Taps on something other than a card, or on the card already selected, change nothing.
    if (!tapped || tapped->heroId == currentlySelected) return;
    const HeroData::HeroID hero = tapped->heroId;
    // Going through the whole list also clears the old selection, so a single hero stays marked.
    for (const engine::Ref<ItemCraftingEquip>& card : itemCraftingEquipList)
        if (ItemCraftingEquip* c = card.Get()) c->SetVisualSelected(c->heroId == hero);
    currentlySelected = hero;
}

void MenuComponentEquip::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != EventType::GAME_EVENT_EQUIP_ITEM) return;
    CraftingManager* cm = Crafting();
    PlayerData* pd = Record();
    if (craftingData && cm && pd) cm->AssignItem(*craftingData, currentlySelected, pd->heroUpgradeData);
    TutorialManager* tm = Tutorials();
    // Choosing nobody doesn't advance the turret quest.
    if (tm && tm->currentTutorialQuest == TutorialData::TutorialQuest::TUTORIAL_QUEST_CRAFT_TURRET &&
        currentlySelected != HeroData::HeroID::NONE)
        tm->AddQuestProgress(1);
    PlaySound(SoundManager::SFX::CHARACTER_CONFIRM);
    // Two requests are needed because the crafting dialog lies below this one and has its own z
    // value.
    if (GameEventManager* bus = GameEventManager::instance) {
        bus->SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::MENU_EQUIP_Z);
        bus->SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, ICM::MENU_DRONE_UPGRADE_Z);
    }
}

void MenuComponentEquip::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}
