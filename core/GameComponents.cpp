#include "core/GameComponents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/SpriteResourceManager.h"
#include "core/StandInComponent.h"
#include "engine/scene/ComponentRegistry.h"
#include "worldmap/WorldMapSelectable.h"

namespace {

using Factory = engine::ComponentRegistry::Factory;

template <class T>
Factory Make() {
    return [] { return std::make_unique<T>(); };
}

struct GameComponentRow {
    const char* typeName;
    // Null: the class is not written yet and a StandInComponent takes its place.
    Factory factory;
};

// Every class name that a template uses. When a class lands, include its header and replace its
// nullptr with Make<ClassName>().
std::vector<GameComponentRow> Rows() {
    return {
        {"AdditionalItemSlot", nullptr},
        {"Alien", nullptr},
        {"AlienImpactFX", nullptr},
        {"AlienManager", nullptr},
        {"BlockingLayer", nullptr},
        {"BoostSpawn", nullptr},
        {"BubbleFX", nullptr},
        {"CashSpawn", nullptr},
        {"ComponentBaseItemList", nullptr},
        {"ComponentBuyDroneUpgrade", nullptr},
        {"ComponentCharacter", nullptr},
        {"ComponentCheckbox", nullptr},
        {"ComponentCraftingMats", nullptr},
        {"ComponentDroneUpgradeHeader", nullptr},
        {"ComponentDropdown", nullptr},
        {"ComponentExternalLinks", nullptr},
        {"ComponentFoodProductionSummary", nullptr},
        {"ComponentFullButton", nullptr},
        {"ComponentFullGFX", nullptr},
        {"ComponentHeroSheet", nullptr},
        {"ComponentInventoryFoodProductionHeader", nullptr},
        {"ComponentInventoryHeader", nullptr},
        {"ComponentLevelSelect", nullptr},
        {"ComponentMultilineText", nullptr},
        {"ComponentOfferHeader", nullptr},
        {"ComponentPrice", nullptr},
        {"ComponentSlider", nullptr},
        {"ComponentSpacer", nullptr},
        {"ComponentSpecialOfferBox", nullptr},
        {"ComponentSpecialOfferHeader", nullptr},
        {"ComponentText", nullptr},
        {"ComponentTextPlusButton", nullptr},
        {"ComponentUpgrade", nullptr},
        {"ComponentValueText", nullptr},
        {"CrystalSpawn", nullptr},
        {"Customer", nullptr},
        {"CustomerManager", nullptr},
        {"Decoration", nullptr},
        {"DecorationCollider", nullptr},
        {"DefaultButton", nullptr},
        {"Dog", nullptr},
        {"Drone", nullptr},
        {"DustFX", nullptr},
        {"FXManager", nullptr},
        {"GameEventManager", Make<GameEventManager>()},
        {"GameManager", Make<GameManager>()},
        {"HUDManager", nullptr},
        {"Hero", nullptr},
        {"HeroHelper", nullptr},
        {"InfoTouchText", nullptr},
        {"InputControlManager", nullptr},
        {"IntroScreen", nullptr},
        {"ItemCashCase", nullptr},
        {"ItemCraftCase", nullptr},
        {"ItemCraftingEquip", nullptr},
        {"ItemDiamondsSale", nullptr},
        {"ItemDroneUpgrade", nullptr},
        {"ItemFreeOffer", nullptr},
        {"ItemInventoryFamily", nullptr},
        {"ItemInventoryFoodProduction", nullptr},
        {"ItemInventoryLoot", nullptr},
        {"ItemInventoryPortrait", nullptr},
        {"ItemInventoryRecipe", nullptr},
        {"ItemInventoryWeapon", nullptr},
        {"ItemSlot", nullptr},
        {"LevelResultScreen", nullptr},
        {"Loader", nullptr},
        {"LoadingScreen", nullptr},
        {"LocalizationManager", Make<LocalizationManager>()},
        {"Loot", nullptr},
        {"LootConsumptionItem", nullptr},
        {"LootManager", nullptr},
        {"MapManager", nullptr},
        {"MenuBuyDroneUpgrade", nullptr},
        {"MenuColumnHolder", nullptr},
        {"MenuComponentBuyDroneUpgrade", nullptr},
        {"MenuComponentCashCase", nullptr},
        {"MenuComponentCharacter", nullptr},
        {"MenuComponentConfig", nullptr},
        {"MenuComponentConfirm", nullptr},
        {"MenuComponentCraftCase", nullptr},
        {"MenuComponentCraftingMats", nullptr},
        {"MenuComponentDiamonds", nullptr},
        {"MenuComponentDroneUpgrade", nullptr},
        {"MenuComponentEquip", nullptr},
        {"MenuComponentFamily", nullptr},
        {"MenuComponentFamilyDog", nullptr},
        {"MenuComponentFoodProductionSummary", nullptr},
        {"MenuComponentFreeOffers", nullptr},
        {"MenuComponentHeroSheet", nullptr},
        {"MenuComponentHint", nullptr},
        {"MenuComponentInventoryFoodProduction", nullptr},
        {"MenuComponentInventoryLoot", nullptr},
        {"MenuComponentInventoryRecipes", nullptr},
        {"MenuComponentLegal", nullptr},
        {"MenuComponentLevelSelect", nullptr},
        {"MenuComponentMenuImage", nullptr},
        {"MenuComponentMore", nullptr},
        {"MenuComponentNotifications", nullptr},
        {"MenuComponentOffers", nullptr},
        {"MenuComponentSpecialOffer", nullptr},
        {"MenuComponentUpgrade", nullptr},
        {"MenuComponentWeaponShop", nullptr},
        {"MenuComponentWeapons", nullptr},
        {"MenuConfig", nullptr},
        {"MenuConfirm", nullptr},
        {"MenuEquip", nullptr},
        {"MenuFamily", nullptr},
        {"MenuFoodProduction", nullptr},
        {"MenuHeroSheet", nullptr},
        {"MenuHint", nullptr},
        {"MenuLegal", nullptr},
        {"MenuLevelSelect", nullptr},
        {"MenuMore", nullptr},
        {"MenuNotifications", nullptr},
        {"MenuShop", nullptr},
        {"MenuStorage", nullptr},
        {"MenuUpgrade", nullptr},
        {"MenuWeapons", nullptr},
        {"MissionObject", nullptr},
        {"MissionObjectManager", nullptr},
        {"NumberFX", nullptr},
        {"PlayfieldFX", nullptr},
        {"PlayfieldManager", nullptr},
        {"Projectile", nullptr},
        {"ProjectileManager", nullptr},
        {"PurchaseDefaultButton", nullptr},
        {"RadioStation", nullptr},
        {"ShinyFX", nullptr},
        {"SlotItemRecipe", nullptr},
        {"SlotItemRecipeUpgrade", nullptr},
        {"SlotItemWeapon", nullptr},
        {"SlotItemWeaponUpgrade", nullptr},
        {"SoundManager", nullptr},
        {"Squad", nullptr},
        {"TabToContinue", nullptr},
        {"TiledBar", nullptr},
        {"TiledBox", nullptr},
        {"ToggleSpritePrefab", nullptr},
        {"ToxicBubbleFX", nullptr},
        {"TutorialDialog", nullptr},
        {"TutorialPointer", nullptr},
        {"VisualBlockingLayer", nullptr},
        {"WaterSplashFX", nullptr},
        {"WorldMapCash", nullptr},
        {"WorldMapManager", nullptr},
        {"WorldMapSelectable", Make<WorldMapSelectable>()},
        {"WorldMapWeather", nullptr},
    };
}

}  // namespace

void RegisterGameComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    for (GameComponentRow& row : Rows()) {
        if (row.factory) {
            registry.Register(row.typeName, std::move(row.factory));
        } else {
            std::string name = row.typeName;
            registry.Register(name, [name] { return std::make_unique<StandInComponent>(name); });
        }
    }
}
