/*
 * Connects the class names used in templates with code that creates the matching components. Rows
 * builds a table of names and factories, and RegisterGameComponents walks it once and hands each
 * entry to the engine's component registry. A name whose factory is null is registered too, with a
 * StandInComponent that is told which class it replaces, so the registry has a factory for each
 * name in the table. The table is temporary and nothing is kept here afterwards; the registry
 * holds the result. Registration has to come before any template that uses these names is
 * instantiated.
 */
#include "core/GameComponents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/playfield/BubbleFX.h"
#include "combat/playfield/Decoration.h"
#include "combat/playfield/DecorationCollider.h"
#include "combat/playfield/DustFX.h"
#include "combat/playfield/FXManager.h"
#include "combat/playfield/Loot.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MapManager.h"
#include "combat/playfield/MissionObject.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/NumberFX.h"
#include "combat/playfield/PlayfieldFX.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/playfield/WaterSplashFX.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroHelper.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/Squad.h"
#include "core/AdManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/IntroScreen.h"
#include "core/Loader.h"
#include "core/LoadingScreen.h"
#include "core/LocalizationManager.h"
#include "core/NotificationManager.h"
#include "core/SoundManager.h"
#include "core/SpriteResourceManager.h"
#include "core/StandInComponent.h"
#include "core/VisualBlockingLayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "hud/BoostSpawn.h"
#include "hud/CashSpawn.h"
#include "hud/CrystalSpawn.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "hud/LevelResultScreen.h"
#include "hud/LootConsumptionItem.h"
#include "screens/worldmap/MenuComponentLegal.h"
#include "screens/worldmap/ComponentExternalLinks.h"
#include "screens/worldmap/MenuComponentConfig.h"
#include "screens/worldmap/MenuComponentHint.h"
#include "screens/worldmap/MenuComponentMore.h"
#include "screens/worldmap/MenuComponentNotifications.h"
#include "screens/worldmap/ComponentLevelSelect.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuComponentCraftCase.h"
#include "screens/worldmap/MenuComponentLevelSelect.h"
#include "screens/worldmap/MenuConfig.h"
#include "screens/worldmap/MenuConfirm.h"
#include "screens/family/MenuEquip.h"
#include "screens/family/ComponentCharacter.h"
#include "screens/family/ComponentHeroSheet.h"
#include "screens/family/ItemCraftingEquip.h"
#include "screens/family/MenuComponentEquip.h"
#include "screens/family/MenuComponentHeroSheet.h"
#include "screens/family/MenuComponentCharacter.h"
#include "screens/family/MenuFamily.h"
#include "screens/worldmap/MenuFoodProduction.h"
#include "screens/family/MenuHeroSheet.h"
#include "screens/worldmap/MenuHint.h"
#include "screens/worldmap/MenuLevelSelect.h"
#include "screens/worldmap/MenuMore.h"
#include "screens/worldmap/MenuNotifications.h"
#include "screens/worldmap/MenuShop.h"
#include "screens/worldmap/MenuStorage.h"
#include "screens/family/MenuUpgrade.h"
#include "screens/family/MenuWeapons.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/ItemInventoryPortrait.h"
#include "screens/family/ItemInventoryWeapon.h"
#include "screens/family/MenuComponentUpgrade.h"
#include "screens/family/MenuComponentWeaponShop.h"
#include "screens/family/SlotItemRecipe.h"
#include "screens/family/SlotItemRecipeUpgrade.h"
#include "screens/family/SlotItemWeapon.h"
#include "screens/family/SlotItemWeaponUpgrade.h"
#include "screens/worldmap/MenuLegal.h"
#include "screens/worldmap/ComponentInventoryFoodProductionHeader.h"
#include "screens/worldmap/ItemInventoryFoodProduction.h"
#include "screens/worldmap/ItemInventoryLoot.h"
#include "screens/worldmap/ItemInventoryRecipe.h"
#include "screens/worldmap/MenuComponentInventoryFoodProduction.h"
#include "screens/worldmap/MenuComponentInventoryLoot.h"
#include "screens/worldmap/MenuComponentInventoryRecipes.h"
#include "state/CustomerManager.h"
#include "tutorial/TutorialDialog.h"
#include "tutorial/TutorialPointer.h"
#include "ui/AdditionalItemSlot.h"
#include "ui/BlockingLayer.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentDropdown.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentFullGFX.h"
#include "ui/ComponentInventoryHeader.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentPrice.h"
#include "ui/ComponentSlider.h"
#include "ui/ComponentSpacer.h"
#include "ui/ComponentText.h"
#include "ui/ComponentTextPlusButton.h"
#include "ui/ComponentValueText.h"
#include "ui/DefaultButton.h"
#include "ui/ItemSlot.h"
#include "ui/MenuColumnHolder.h"
#include "ui/MenuComponentMenuImage.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/ShinyFX.h"
#include "ui/TabToContinue.h"
#include "ui/TiledBar.h"
#include "ui/TiledBox.h"
#include "ui/ToggleSpritePrefab.h"
#include "worldmap/Customer.h"
#include "worldmap/WorldMapCash.h"
#include "worldmap/WorldMapManager.h"
#include "worldmap/WorldMapSelectable.h"
#include "worldmap/WorldMapWeather.h"

namespace {

using Factory = engine::ComponentRegistry::Factory;

template <class T>
Factory Make() {
    // The lambda captures nothing, so it can be copied and stored freely. Each call makes a new
    // component and gives its ownership to the caller through the unique pointer; two objects
    // built from the same template therefore never share a component through this factory. The
    // result converts to the pointer type that Factory returns, which the compiler accepts only if
    // T fits the engine's component type.
    return [] { return std::make_unique<T>(); };
}

// One line of the table, filled by position: the name comes first and the factory second, as in
// {"Hero", Make<Hero>()}. Changing the order of the two fields, or putting a new one between them,
// breaks the initialisers in Rows.
struct GameComponentRow {
    // The key that a template uses, written as a string literal, so the pointer stays valid for
    // the whole run. The compiler does not compare it with the type given to Make: a row such as
    // {"Hero", Make<Alien>()} would build and then create the wrong component. When a class is
    // renamed, this text has to keep matching the templates, whatever the C++ name becomes.
    const char* typeName;
    // Null: the class is not written yet and a StandInComponent takes its place.
    Factory factory;
};

// Every class name that a template uses. When a class lands, include its header and replace its
// nullptr with Make<ClassName>().
std::vector<GameComponentRow> Rows() {
    // Rows are sorted by name with capitals before small letters, which puts AdManager ahead of
    // AdditionalItemSlot and HUDManager ahead of Hero. Registration does not depend on that order;
    // it makes a missing or doubled name easy to spot, and a new row should keep it. The rows are
    // copied from the braces into the vector, so a factory has to be copyable, which the lambdas
    // from Make are. Each call builds a new table, and the caller may therefore take the factories
    // out of it.
    return {
        {"AdManager", Make<AdManager>()},
        {"AdditionalItemSlot", Make<AdditionalItemSlot>()},
        {"Alien", Make<Alien>()},
        {"AlienImpactFX", nullptr},
        {"AlienManager", Make<AlienManager>()},
        {"AnalyticsManager", Make<AnalyticsManager>()},
        {"BlockingLayer", Make<BlockingLayer>()},
        {"BoostSpawn", Make<BoostSpawn>()},
        {"BubbleFX", Make<BubbleFX>()},
        {"CashSpawn", Make<CashSpawn>()},
        {"ComponentBaseItemList", Make<ComponentBaseItemList>()},
        {"ComponentBuyDroneUpgrade", nullptr},
        {"ComponentCharacter", Make<ComponentCharacter>()},
        {"ComponentCheckbox", Make<ComponentCheckbox>()},
        {"ComponentCraftingMats", nullptr},
        {"ComponentDroneUpgradeHeader", nullptr},
        {"ComponentDropdown", Make<ComponentDropdown>()},
        {"ComponentExternalLinks", Make<ComponentExternalLinks>()},
        {"ComponentFoodProductionSummary", nullptr},
        {"ComponentFullButton", Make<ComponentFullButton>()},
        {"ComponentFullGFX", Make<ComponentFullGFX>()},
        {"ComponentHeroSheet", Make<ComponentHeroSheet>()},
        {"ComponentInventoryFoodProductionHeader", Make<ComponentInventoryFoodProductionHeader>()},
        {"ComponentInventoryHeader", Make<ComponentInventoryHeader>()},
        {"ComponentLevelSelect", Make<ComponentLevelSelect>()},
        {"ComponentMultilineText", Make<ComponentMultilineText>()},
        {"ComponentOfferHeader", nullptr},
        {"ComponentPrice", Make<ComponentPrice>()},
        {"ComponentSlider", Make<ComponentSlider>()},
        {"ComponentSpacer", Make<ComponentSpacer>()},
        {"ComponentSpecialOfferBox", nullptr},
        {"ComponentSpecialOfferHeader", nullptr},
        {"ComponentText", Make<ComponentText>()},
        {"ComponentTextPlusButton", Make<ComponentTextPlusButton>()},
        {"ComponentUpgrade", Make<ComponentUpgrade>()},
        {"ComponentValueText", Make<ComponentValueText>()},
        {"CrystalSpawn", Make<CrystalSpawn>()},
        {"Customer", Make<Customer>()},
        {"CustomerManager", Make<CustomerManager>()},
        {"Decoration", Make<Decoration>()},
        {"DecorationCollider", Make<DecorationCollider>()},
        {"DefaultButton", Make<DefaultButton>()},
        {"Dog", nullptr},
        {"Drone", nullptr},
        {"DustFX", Make<DustFX>()},
        {"FXManager", Make<FXManager>()},
        {"GameEventManager", Make<GameEventManager>()},
        {"GameManager", Make<GameManager>()},
        {"HUDManager", Make<HUDManager>()},
        {"Hero", Make<Hero>()},
        {"HeroHelper", Make<HeroHelper>()},
        {"InfoTouchText", Make<InfoTouchText>()},
        {"InputControlManager", Make<InputControlManager>()},
        {"IntroScreen", Make<IntroScreen>()},
        {"ItemCashCase", nullptr},
        {"ItemCraftCase", nullptr},
        {"ItemCraftingEquip", Make<ItemCraftingEquip>()},
        {"ItemDiamondsSale", nullptr},
        {"ItemDroneUpgrade", nullptr},
        {"ItemFreeOffer", nullptr},
        {"ItemInventoryFamily", nullptr},
        {"ItemInventoryFoodProduction", Make<ItemInventoryFoodProduction>()},
        {"ItemInventoryLoot", Make<ItemInventoryLoot>()},
        {"ItemInventoryPortrait", Make<ItemInventoryPortrait>()},
        {"ItemInventoryRecipe", Make<ItemInventoryRecipe>()},
        {"ItemInventoryWeapon", Make<ItemInventoryWeapon>()},
        {"ItemSlot", Make<ItemSlot>()},
        {"LevelResultScreen", Make<LevelResultScreen>()},
        {"Loader", Make<Loader>()},
        {"LoadingScreen", Make<LoadingScreen>()},
        {"LocalizationManager", Make<LocalizationManager>()},
        {"Loot", Make<Loot>()},
        {"LootConsumptionItem", Make<LootConsumptionItem>()},
        {"LootManager", Make<LootManager>()},
        {"MapManager", Make<MapManager>()},
        {"MenuBuyDroneUpgrade", Make<MenuBuyDroneUpgrade>()},
        {"MenuColumnHolder", Make<MenuColumnHolder>()},
        {"MenuComponentBuyDroneUpgrade", nullptr},
        {"MenuComponentCashCase", nullptr},
        {"MenuComponentCharacter", Make<MenuComponentCharacter>()},
        {"MenuComponentConfig", Make<MenuComponentConfig>()},
        {"MenuComponentConfirm", Make<MenuComponentConfirm>()},
        {"MenuComponentCraftCase", Make<MenuComponentCraftCase>()},
        {"MenuComponentCraftingMats", nullptr},
        {"MenuComponentDiamonds", nullptr},
        {"MenuComponentDroneUpgrade", nullptr},
        {"MenuComponentEquip", Make<MenuComponentEquip>()},
        {"MenuComponentFamily", nullptr},
        {"MenuComponentFamilyDog", nullptr},
        {"MenuComponentFoodProductionSummary", nullptr},
        {"MenuComponentFreeOffers", nullptr},
        {"MenuComponentHeroSheet", Make<MenuComponentHeroSheet>()},
        {"MenuComponentHint", Make<MenuComponentHint>()},
        {"MenuComponentInventoryFoodProduction", Make<MenuComponentInventoryFoodProduction>()},
        {"MenuComponentInventoryLoot", Make<MenuComponentInventoryLoot>()},
        {"MenuComponentInventoryRecipes", Make<MenuComponentInventoryRecipes>()},
        {"MenuComponentLegal", Make<MenuComponentLegal>()},
        {"MenuComponentLevelSelect", Make<MenuComponentLevelSelect>()},
        {"MenuComponentMenuImage", Make<MenuComponentMenuImage>()},
        {"MenuComponentMore", Make<MenuComponentMore>()},
        {"MenuComponentNotifications", Make<MenuComponentNotifications>()},
        {"MenuComponentOffers", nullptr},
        {"MenuComponentSpecialOffer", nullptr},
        {"MenuComponentUpgrade", Make<MenuComponentUpgrade>()},
        {"MenuComponentWeaponShop", Make<MenuComponentWeaponShop>()},
        {"MenuComponentWeapons", nullptr},
        {"MenuConfig", Make<MenuConfig>()},
        {"MenuConfirm", Make<MenuConfirm>()},
        {"MenuEquip", Make<MenuEquip>()},
        {"MenuFamily", Make<MenuFamily>()},
        {"MenuFoodProduction", Make<MenuFoodProduction>()},
        {"MenuHeroSheet", Make<MenuHeroSheet>()},
        {"MenuHint", Make<MenuHint>()},
        {"MenuLegal", Make<MenuLegal>()},
        {"MenuLevelSelect", Make<MenuLevelSelect>()},
        {"MenuMore", Make<MenuMore>()},
        {"MenuNotifications", Make<MenuNotifications>()},
        {"MenuShop", Make<MenuShop>()},
        {"MenuStorage", Make<MenuStorage>()},
        {"MenuUpgrade", Make<MenuUpgrade>()},
        {"MenuWeapons", Make<MenuWeapons>()},
        {"MissionObject", Make<MissionObject>()},
        {"MissionObjectManager", Make<MissionObjectManager>()},
        {"NotificationManager", Make<NotificationManager>()},
        {"NumberFX", Make<NumberFX>()},
        {"PlayfieldFX", Make<PlayfieldFX>()},
        {"PlayfieldManager", Make<PlayfieldManager>()},
        {"Projectile", nullptr},
        {"ProjectileManager", Make<ProjectileManager>()},
        {"PurchaseDefaultButton", Make<PurchaseDefaultButton>()},
        {"RadioStation", nullptr},
        {"ShinyFX", Make<ShinyFX>()},
        {"SlotItemRecipe", Make<SlotItemRecipe>()},
        {"SlotItemRecipeUpgrade", Make<SlotItemRecipeUpgrade>()},
        {"SlotItemWeapon", Make<SlotItemWeapon>()},
        {"SlotItemWeaponUpgrade", Make<SlotItemWeaponUpgrade>()},
        {"SoundManager", Make<SoundManager>()},
        {"SpriteResourceManager", Make<SpriteResourceManager>()},
        {"Squad", Make<Squad>()},
        {"TabToContinue", Make<TabToContinue>()},
        {"TiledBar", Make<TiledBar>()},
        {"TiledBox", Make<TiledBox>()},
        {"ToggleSpritePrefab", Make<ToggleSpritePrefab>()},
        {"ToxicBubbleFX", nullptr},
        {"TutorialDialog", Make<TutorialDialog>()},
        {"TutorialPointer", Make<TutorialPointer>()},
        {"VisualBlockingLayer", Make<VisualBlockingLayer>()},
        {"WaterSplashFX", Make<WaterSplashFX>()},
        {"WorldMapCash", Make<WorldMapCash>()},
        {"WorldMapManager", Make<WorldMapManager>()},
        {"WorldMapSelectable", Make<WorldMapSelectable>()},
        {"WorldMapWeather", Make<WorldMapWeather>()},
    };
}

}  // namespace

// Takes each row down one of two paths. "Alien" has a factory, which moves into the registry and
// later creates an Alien. "Dog" has nullptr, so the registry gets a lambda that creates a
// StandInComponent named "Dog". Both end up registered under their table name, and replacing a
// nullptr with a Make call needs no change in this function. The demo's DemoClickTarget is not in
// the table, as it is registered by RegisterDemoComponents.
void RegisterGameComponents() {
    // Held by reference, so that the registrations reach the shared registry that the engine uses
    // when it creates components.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    // The loop keeps the temporary vector alive until its last pass, and the rows die with it. The
    // reference is not const because the factory is moved out of the row below; anything that must
    // outlive the loop has to be moved or copied into what the registry stores.
    for (GameComponentRow& row : Rows()) {
        // A Factory made from nullptr tests as false. The choice is made here, once per name at
        // registration, so no check for an unwritten class is needed when a component is created.
        if (row.factory) {
            // After the move the row's factory must not be read again. That holds because each row
            // is visited once and the table is thrown away afterwards. The name is only a pointer
            // to a literal and is not affected by the move.
            registry.Register(row.typeName, std::move(row.factory));
        } else {
            // A string of its own for the lambda below, which runs long after this row has gone.
            // Capturing row by reference instead would leave the stored factory pointing into the
            // destroyed vector.
            std::string name = row.typeName;
            registry.Register(name, [name] { return std::make_unique<StandInComponent>(name); });
        }
    }
}
