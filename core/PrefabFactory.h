/*
 * Keeps the resource paths of the object templates as string constants and turns a path into a
 * live object. A caller passes a constant to Create or CreateWith; the path is resolved for the
 * language in use, which can swap a text template, and the copy is made from the path that comes
 * out. The constants are plain strings, so the compiler checks neither that a path names a
 * template nor that the template carries the wanted component: both show up at run time as a null
 * result. CurrentLanguageId answers even without a localisation manager, so that manager can be
 * created by the same route.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

// The one place that names the resource paths of the object templates, and the operation that makes
// an object from one. Every path is relative to the assets root, "/"-separated, without extension.
class PrefabFactory {
public:
    // --- registry: resource paths of the templates, grouped by folder ---
    // Top-level objects: managers, screens, generic sprites, bars, buttons.
    static inline const std::string BLOCKING_LAYER = "Prefabs/BlockingLayer";
    // The constants are inline, so the whole program shares one string object for each. They are
    // built at start-up, not at compile time: a global initialiser that reads one must come after
    // the include of this header in its own source file.
    static inline const std::string BOOST_SPAWN = "Prefabs/BoostSpawn";
    static inline const std::string CASH_SPAWN = "Prefabs/CashSpawn";
    static inline const std::string CRYSTAL_SPAWN = "Prefabs/CrystalSpawn";
    static inline const std::string EMPTY_PREFAB = "Prefabs/EmptyPrefab";
    static inline const std::string EMPTY_SPRITE_PREFAB = "Prefabs/EmptySpritePrefab";
    static inline const std::string EMPTY_SPRITE_MASK = "Prefabs/EmptySpriteMask";
    // Acronyms keep their capitals in the path, as in FXManager, HUDManager and SFXAudioSource.
    // Converting a constant's name word by word would give FxManager, a different string, so copy
    // the path from the asset instead of deriving it.
    static inline const std::string FX_MANAGER = "Prefabs/FXManager";
    static inline const std::string GAME_EVENT_MANAGER = "Prefabs/GameEventManager";
    static inline const std::string GAME_MANAGER = "Prefabs/GameManager";
    static inline const std::string INPUT_CONTROL_MANAGER = "Prefabs/InputControlManager";
    static inline const std::string INTRO_SCREEN = "Prefabs/IntroScreen";
    static inline const std::string LEVEL_RESULT_SCREEN = "Prefabs/LevelResultScreen";
    static inline const std::string LOADING_SCREEN = "Prefabs/LoadingScreen";
    // While this object is being made there is no localisation manager yet, and CurrentLanguageId
    // falls back to 0.
    static inline const std::string LOCALIZATION_MANAGER = "Prefabs/LocalizationManager";
    static inline const std::string MAP_MANAGER = "Prefabs/MapManager";
    static inline const std::string TILED_BAR = "Prefabs/TiledBar";
    static inline const std::string TILED_BOX = "Prefabs/TiledBox";
    static inline const std::string TOGGLE_SPRITE_PREFAB = "Prefabs/ToggleSpritePrefab";
    // A separate template from BLOCKING_LAYER, with its own path; the two constants are not
    // interchangeable.
    static inline const std::string VISUAL_BLOCKING_LAYER = "Prefabs/VisualBlockingLayer";
    static inline const std::string HUD_MANAGER = "Prefabs/HUDManager";
    static inline const std::string INFO_TOUCH_TEXT = "Prefabs/InfoTouchText";
    static inline const std::string TAB_TO_CONTINUE = "Prefabs/TabToContinue";
    static inline const std::string DEFAULT_BUTTON = "Prefabs/DefaultButton";
    static inline const std::string PURCHASE_DEFAULT_BUTTON = "Prefabs/PurchaseDefaultButton";
    // The managers for the world map and the playfield lie in the top folder, although the pieces
    // that belong to them lie in Prefabs/WorldMap and Prefabs/PlayfieldObjects. The alien,
    // projectile, loot, customer and mission object managers sit beside their pieces instead, so
    // look up a manager's folder rather than assuming it.
    static inline const std::string WORLD_MAP_MANAGER = "Prefabs/WorldMapManager";
    static inline const std::string PLAYFIELD_MANAGER = "Prefabs/PlayfieldManager";
    static inline const std::string SOUND_MANAGER = "Prefabs/SoundManager";
    static inline const std::string SFX_AUDIO_SOURCE = "Prefabs/SFXAudioSource";

    // World map.
    static inline const std::string WORLD_MAP_SELECTABLE = "Prefabs/WorldMap/WorldMapSelectable";
    static inline const std::string WORLD_MAP_CASH = "Prefabs/WorldMap/WorldMapCash";
    static inline const std::string WORLD_MAP_WEATHER = "Prefabs/WorldMap/WorldMapWeather";

    // Menu item cards.
    static inline const std::string ITEM_SLOT = "Prefabs/Menu/ItemSlot";
    // Cards, panels, widgets and most screens share the folder Prefabs/Menu, and the prefix of the
    // file name alone keeps them apart: Item, MenuComponent, Component or Menu. ITEM_CASH_CASE and
    // MENU_COMPONENT_CASH_CASE are therefore two templates, not two names for one.
    static inline const std::string ITEM_CASH_CASE = "Prefabs/Menu/ItemCashCase";
    static inline const std::string ITEM_CRAFT_CASE = "Prefabs/Menu/ItemCraftCase";
    static inline const std::string ITEM_DRONE_UPGRADE = "Prefabs/Menu/ItemDroneUpgrade";
    static inline const std::string ITEM_INVENTORY_LOOT = "Prefabs/Menu/ItemInventoryLoot";
    static inline const std::string ITEM_INVENTORY_FOOD_PRODUCTION =
        "Prefabs/Menu/ItemInventoryFoodProduction";
    // The card is named in the singular and its panel in the plural,
    // MENU_COMPONENT_INVENTORY_RECIPES. The path follows the same difference, so neither can be
    // formed from the other by changing the prefix.
    static inline const std::string ITEM_INVENTORY_RECIPE = "Prefabs/Menu/ItemInventoryRecipe";
    static inline const std::string ITEM_INVENTORY_FAMILY = "Prefabs/Menu/ItemInventoryFamily";
    static inline const std::string ITEM_INVENTORY_WEAPON = "Prefabs/Menu/ItemInventoryWeapon";
    static inline const std::string ITEM_INVENTORY_PORTRAIT = "Prefabs/Menu/ItemInventoryPortrait";
    static inline const std::string ITEM_DIAMONDS_SALE = "Prefabs/Menu/ItemDiamondsSale";
    static inline const std::string ITEM_FREE_OFFER = "Prefabs/Menu/ItemFreeOffer";
    static inline const std::string ITEM_CRAFTING_EQUIP = "Prefabs/Menu/ItemCraftingEquip";
    static inline const std::string ADDITIONAL_ITEM_SLOT = "Prefabs/Menu/AdditionalItemSlot";

    // Menu panels.
    static inline const std::string MENU_COMPONENT_BUY_DRONE_UPGRADE =
        "Prefabs/Menu/MenuComponentBuyDroneUpgrade";
    // Panels and screens do not pair up one to one. This panel has no MENU_CASH_CASE beside it,
    // while MENU_SHOP and MENU_STORAGE have no panel of the same name.
    static inline const std::string MENU_COMPONENT_CASH_CASE = "Prefabs/Menu/MenuComponentCashCase";
    static inline const std::string MENU_COMPONENT_CRAFT_CASE = "Prefabs/Menu/MenuComponentCraftCase";
    static inline const std::string MENU_COMPONENT_CHARACTER = "Prefabs/Menu/MenuComponentCharacter";
    static inline const std::string MENU_COMPONENT_CRAFTING_MATS = "Prefabs/Menu/MenuComponentCraftingMats";
    static inline const std::string MENU_COMPONENT_DRONE_UPGRADE = "Prefabs/Menu/MenuComponentDroneUpgrade";
    static inline const std::string MENU_COMPONENT_EQUIP = "Prefabs/Menu/MenuComponentEquip";
    static inline const std::string MENU_COMPONENT_FREE_OFFERS = "Prefabs/Menu/MenuComponentFreeOffers";
    static inline const std::string MENU_COMPONENT_HINT = "Prefabs/Menu/MenuComponentHint";
    static inline const std::string MENU_COMPONENT_INVENTORY_LOOT = "Prefabs/Menu/MenuComponentInventoryLoot";
    static inline const std::string MENU_COMPONENT_INVENTORY_FOOD_PRODUCTION =
        "Prefabs/Menu/MenuComponentInventoryFoodProduction";
    static inline const std::string MENU_COMPONENT_INVENTORY_RECIPES =
        "Prefabs/Menu/MenuComponentInventoryRecipes";
    // The second Menu belongs to the file name MenuImage, so the word appears twice after the
    // prefix is added, in the constant and in the path alike.
    static inline const std::string MENU_COMPONENT_MENU_IMAGE = "Prefabs/Menu/MenuComponentMenuImage";
    static inline const std::string MENU_COMPONENT_LEVEL_SELECT = "Prefabs/Menu/MenuComponentLevelSelect";
    static inline const std::string MENU_COMPONENT_FAMILY = "Prefabs/Menu/MenuComponentFamily";
    static inline const std::string MENU_COMPONENT_FAMILY_DOG = "Prefabs/Menu/MenuComponentFamilyDog";
    static inline const std::string MENU_COMPONENT_FOOD_PRODUCTION_SUMMARY =
        "Prefabs/Menu/MenuComponentFoodProductionSummary";
    static inline const std::string MENU_COMPONENT_WEAPONS = "Prefabs/Menu/MenuComponentWeapons";
    static inline const std::string MENU_COMPONENT_WEAPON_SHOP = "Prefabs/Menu/MenuComponentWeaponShop";
    static inline const std::string MENU_COMPONENT_HERO_SHEET = "Prefabs/Menu/MenuComponentHeroSheet";
    static inline const std::string MENU_COMPONENT_CONFIRM = "Prefabs/Menu/MenuComponentConfirm";
    static inline const std::string MENU_COMPONENT_CONFIG = "Prefabs/Menu/MenuComponentConfig";
    static inline const std::string MENU_COMPONENT_DIAMONDS = "Prefabs/Menu/MenuComponentDiamonds";
    static inline const std::string MENU_COMPONENT_OFFERS = "Prefabs/Menu/MenuComponentOffers";
    // Three offer panels stand side by side: this one, MENU_COMPONENT_OFFERS and
    // MENU_COMPONENT_FREE_OFFERS. This one alone is in the singular.
    static inline const std::string MENU_COMPONENT_SPECIAL_OFFER = "Prefabs/Menu/MenuComponentSpecialOffer";
    static inline const std::string MENU_COMPONENT_LEGAL = "Prefabs/Menu/MenuComponentLegal";
    static inline const std::string MENU_COMPONENT_NOTIFICATIONS = "Prefabs/Menu/MenuComponentNotifications";
    static inline const std::string MENU_COMPONENT_MORE = "Prefabs/Menu/MenuComponentMore";

    // Menu widgets.
    static inline const std::string COMPONENT_BUY_DRONE_UPGRADE = "Prefabs/Menu/ComponentBuyDroneUpgrade";
    // Some widgets share the rest of their name with a panel and a screen. BuyDroneUpgrade exists
    // with all three prefixes, and picking the wrong one still compiles; CreateWith then returns
    // null if that template lacks the requested component.
    static inline const std::string COMPONENT_BASE_ITEM_LIST = "Prefabs/Menu/ComponentBaseItemList";
    static inline const std::string COMPONENT_CHARACTER = "Prefabs/Menu/ComponentCharacter";
    static inline const std::string COMPONENT_CHECKBOX = "Prefabs/Menu/ComponentCheckbox";
    static inline const std::string COMPONENT_CRAFTING_MATS = "Prefabs/Menu/ComponentCraftingMats";
    static inline const std::string COMPONENT_DRONE_UPGRADE_HEADER =
        "Prefabs/Menu/ComponentDroneUpgradeHeader";
    static inline const std::string COMPONENT_DROPDOWN = "Prefabs/Menu/ComponentDropdown";
    static inline const std::string COMPONENT_EXTERNAL_LINKS = "Prefabs/Menu/ComponentExternalLinks";
    static inline const std::string COMPONENT_INVENTORY_HEADER = "Prefabs/Menu/ComponentInventoryHeader";
    static inline const std::string COMPONENT_INVENTORY_FOOD_PRODUCTION_HEADER =
        "Prefabs/Menu/ComponentInventoryFoodProductionHeader";
    static inline const std::string COMPONENT_LEVEL_SELECT = "Prefabs/Menu/ComponentLevelSelect";
    static inline const std::string COMPONENT_HERO_SHEET = "Prefabs/Menu/ComponentHeroSheet";
    static inline const std::string COMPONENT_FOOD_PRODUCTION_SUMMARY =
        "Prefabs/Menu/ComponentFoodProductionSummary";
    static inline const std::string COMPONENT_FULL_BUTTON = "Prefabs/Menu/ComponentFullButton";
    static inline const std::string COMPONENT_FULL_GFX = "Prefabs/Menu/ComponentFullGFX";
    static inline const std::string COMPONENT_MULTILINE_TEXT = "Prefabs/Menu/ComponentMultilineText";
    static inline const std::string COMPONENT_OFFER_HEADER = "Prefabs/Menu/ComponentOfferHeader";
    // This is a menu widget, not one of the four text templates under Prefabs/Text. ResolvePath
    // swaps only those four, so the path of this widget stays the same in languages 4 and 5.
    static inline const std::string COMPONENT_TEXT = "Prefabs/Menu/ComponentText";
    static inline const std::string COMPONENT_TEXT_PLUS_BUTTON = "Prefabs/Menu/ComponentTextPlusButton";
    static inline const std::string COMPONENT_SLIDER = "Prefabs/Menu/ComponentSlider";
    static inline const std::string COMPONENT_SPACER = "Prefabs/Menu/ComponentSpacer";
    static inline const std::string COMPONENT_SPECIAL_OFFER_BOX = "Prefabs/Menu/ComponentSpecialOfferBox";
    // Distinct from COMPONENT_OFFER_HEADER, which has its own template.
    static inline const std::string COMPONENT_SPECIAL_OFFER_HEADER =
        "Prefabs/Menu/ComponentSpecialOfferHeader";
    static inline const std::string COMPONENT_PRICE = "Prefabs/Menu/ComponentPrice";
    static inline const std::string COMPONENT_VALUE_TEXT = "Prefabs/Menu/ComponentValueText";

    // Menu screens and screen parts.
    static inline const std::string MENU_BUY_DRONE_UPGRADE = "Prefabs/Menu/MenuBuyDroneUpgrade";
    static inline const std::string MENU_STORAGE = "Prefabs/Menu/MenuStorage";
    static inline const std::string MENU_FOOD_PRODUCTION = "Prefabs/Menu/MenuFoodProduction";
    static inline const std::string MENU_HINT = "Prefabs/Menu/MenuHint";
    static inline const std::string MENU_LEVEL_SELECT = "Prefabs/Menu/MenuLevelSelect";
    static inline const std::string MENU_FAMILY = "Prefabs/Menu/MenuFamily";
    static inline const std::string MENU_HERO_SHEET = "Prefabs/Menu/MenuHeroSheet";
    static inline const std::string MENU_CONFIRM = "Prefabs/Menu/MenuConfirm";
    static inline const std::string MENU_CONFIG = "Prefabs/Menu/MenuConfig";
    static inline const std::string MENU_SHOP = "Prefabs/Menu/MenuShop";
    static inline const std::string MENU_WEAPONS = "Prefabs/Menu/MenuWeapons";
    static inline const std::string MENU_LEGAL = "Prefabs/Menu/MenuLegal";
    static inline const std::string MENU_NOTIFICATIONS = "Prefabs/Menu/MenuNotifications";
    static inline const std::string MENU_MORE = "Prefabs/Menu/MenuMore";
    static inline const std::string MENU_EQUIP = "Prefabs/Menu/MenuEquip";
    // A holder and, below it, an effect: both are listed with the screens because they live in the
    // same folder, though their names do not follow the screens' pattern.
    static inline const std::string MENU_COLUMN_HOLDER = "Prefabs/Menu/MenuColumnHolder";
    static inline const std::string SHINY_FX = "Prefabs/Menu/ShinyFX";

    // Upgrade screen.
    static inline const std::string MENU_UPGRADE = "Prefabs/Menu/Upgrade/MenuUpgrade";
    // The three prefixes keep their meaning here, but the files lie one folder deeper, in
    // Prefabs/Menu/Upgrade. A path built from the pattern of the other menu groups would miss that
    // folder.
    static inline const std::string MENU_COMPONENT_UPGRADE = "Prefabs/Menu/Upgrade/MenuComponentUpgrade";
    static inline const std::string COMPONENT_UPGRADE = "Prefabs/Menu/Upgrade/ComponentUpgrade";
    // SlotItem here and ItemSlot among the menu cards are different templates with the words
    // reversed. Recipe and weapon each come as a pair, one plain and one with the ending Upgrade.
    static inline const std::string SLOT_ITEM_RECIPE = "Prefabs/Menu/Upgrade/SlotItemRecipe";
    static inline const std::string SLOT_ITEM_RECIPE_UPGRADE = "Prefabs/Menu/Upgrade/SlotItemRecipeUpgrade";
    static inline const std::string SLOT_ITEM_WEAPON = "Prefabs/Menu/Upgrade/SlotItemWeapon";
    static inline const std::string SLOT_ITEM_WEAPON_UPGRADE = "Prefabs/Menu/Upgrade/SlotItemWeaponUpgrade";

    // Squad members.
    static inline const std::string HERO = "Prefabs/Heroes/Hero";
    static inline const std::string HERO_HELPER = "Prefabs/Heroes/HeroHelper";
    static inline const std::string DOG = "Prefabs/Heroes/Dog";
    static inline const std::string DRONE = "Prefabs/Heroes/Drone";
    static inline const std::string SQUAD = "Prefabs/Heroes/Squad";

    // Aliens (the folder is spelled so).
    static inline const std::string ALIEN_MANAGER = "Prefabs/Enemys/AlienManager";
    // The folder name is part of the path, so its spelling can change only together with the
    // folder in the assets and all three entries of this group.
    static inline const std::string ALIEN = "Prefabs/Enemys/Alien";
    static inline const std::string ALIEN_IMPACT_FX = "Prefabs/Enemys/AlienImpactFX";

    // Projectiles.
    static inline const std::string PROJECTILE = "Prefabs/Projectile/Projectile";
    static inline const std::string PROJECTILE_MANAGER = "Prefabs/Projectile/ProjectileManager";

    // Loot.
    static inline const std::string LOOT = "Prefabs/Loot/Loot";
    static inline const std::string LOOT_MANAGER = "Prefabs/Loot/LootManager";
    static inline const std::string LOOT_CONSUMPTION_ITEM = "Prefabs/Loot/LootConsumptionItem";

    // Playfield objects and effects.
    static inline const std::string RADIO_STATION = "Prefabs/PlayfieldObjects/RadioStation";
    // The decoration and its collider are two templates; creating one through this class does not
    // create the other.
    static inline const std::string DECORATION = "Prefabs/PlayfieldObjects/Decoration";
    static inline const std::string DECORATION_COLLIDER = "Prefabs/PlayfieldObjects/DecorationCollider";
    static inline const std::string PLAYFIELD_FX = "Prefabs/PlayfieldObjects/PlayfieldFX";
    static inline const std::string NUMBER_FX = "Prefabs/PlayfieldObjects/NumberFX";
    static inline const std::string MISSION_OBJECT = "Prefabs/PlayfieldObjects/MissionObject";
    static inline const std::string MISSION_OBJECT_MANAGER = "Prefabs/PlayfieldObjects/MissionObjectManager";
    static inline const std::string WATER_SPLASH_FX = "Prefabs/PlayfieldObjects/WaterSplashFX";
    static inline const std::string BUBBLE_FX = "Prefabs/PlayfieldObjects/BubbleFX";
    static inline const std::string DUST_FX = "Prefabs/PlayfieldObjects/DustFX";
    // Constant and path differ in spelling: the path reads ToxicBubbleFX. Search for both forms
    // when tracing its use.
    static inline const std::string TOCIX_BUBBLE_FX = "Prefabs/PlayfieldObjects/ToxicBubbleFX";  // sic

    // Text objects.
    static inline const std::string EMPTY_PLAIN_TEXT_PREFAB = "Prefabs/Text/EmptyPlainTextPrefab";
    // The four text templates cover the combinations of plain or not and multiline or not. Callers
    // ask for these ordinary paths in every language and leave the choice of the regional variant
    // to ResolvePath. For example, EMPTY_TEXT_PREFAB stays as it is in language 1 and becomes
    // EMPTY_TEXT_PREFAB_CH in language 4.
    static inline const std::string EMPTY_MULTILINE_PLAIN_TEXT_PREFAB =
        "Prefabs/Text/EmptyMultilinePlainTextPrefab";
    static inline const std::string EMPTY_MULTILINE_TEXT_PREFAB = "Prefabs/Text/EmptyMultilineTextPrefab";
    static inline const std::string EMPTY_TEXT_PREFAB = "Prefabs/Text/EmptyTextPrefab";

    // Regional (Chinese) text objects, used in languages 4 and 5.
    static inline const std::string EMPTY_MULTILINE_TEXT_PREFAB_CH =
        "Prefabs/Text/ch/EmptyMultilineTextPrefabCH";
    // The regional entries stand in a different order from the ordinary ones:
    // EMPTY_PLAIN_TEXT_PREFAB is first above, its variant last here. Match them by name and not by
    // position.
    static inline const std::string EMPTY_MULTILINE_PLAIN_TEXT_PREFAB_CH =
        "Prefabs/Text/ch/EmptyMultilinePlainTextPrefabCH";
    // Asking for a regional path directly bypasses the language choice, since ResolvePath returns
    // it unchanged, in German as much as in Chinese.
    static inline const std::string EMPTY_TEXT_PREFAB_CH = "Prefabs/Text/ch/EmptyTextPrefabCH";
    static inline const std::string EMPTY_PLAIN_TEXT_PREFAB_CH = "Prefabs/Text/ch/EmptyPlainTextPrefabCH";

    // Tutorial.
    static inline const std::string TUTORIAL_DIALOG = "Prefabs/Tutorial/TutorialDialog";
    static inline const std::string TUTORIAL_POINTER = "Prefabs/Tutorial/TutorialPointer";

    // Customers.
    static inline const std::string CUSTOMER = "Prefabs/Customers/Customer";
    static inline const std::string CUSTOMER_MANAGER = "Prefabs/Customers/CustomerManager";

    // Tokens for number texts (not paths).
    static inline const std::string EMPTY_NUMBER_TEXT_PREFAB = "numberDependingOnLanguage";
    // A token becomes a loadable path only through ResolvePath. Because tokens are replaced after
    // the regional swap, the ordinary template they turn into is not swapped again: in language 4
    // a number text still uses the ordinary template, while other text gets the regional one.
    // Reversing the two steps would give numbers the regional templates too.
    static inline const std::string EMPTY_PLAIN_NUMBER_TEXT_PREFAB = "plainNumberDependingOnLanguage";

    // Every registry entry above, in declaration order. Built on first use.
    static const std::vector<std::string>& AllPaths();

    // The template path that Create loads for a requested path in a language (0 German, 1 English,
    // 2 Russian, 4 and 5 Chinese): languages 4 and 5 swap the four text templates for their
    // regional variants, then the number tokens become the ordinary text templates in every
    // language. Any other path comes back unchanged.
    static std::string ResolvePath(const std::string& path, int languageId);

    // A new object at the scene root copied from the template at the resolved path, with the
    // template's own transform and active state; the caller owns it. A path that names no template
    // logs one error line naming the path and gives null.
    static engine::SceneObject* Create(const std::string& path);
    // The component T of a new object from the template at path; null, with no object left behind,
    // when the template is missing or carries no T.
    template <class T>
    static T* CreateWith(const std::string& path) {
        // Going through Create means the language rules apply here as well, and that a missing
        // template has already been logged when null arrives.
        engine::SceneObject* object = Create(path);
        // The guard covers the missing template, so both failures end in the same null component.
        // T has to be a complete type wherever this is instantiated.
        T* component = object ? object->GetComponent<T>() : nullptr;
        // Without this the copy would stay at the scene root with nobody holding a pointer to it,
        // as the caller receives just the null component. On success the object lives on, and the
        // caller is responsible for it through the component.
        if (!component && object) object->Destroy();
        return component;
    }

    // The language in use, as ResolvePath takes it.
    static int CurrentLanguageId();
};
