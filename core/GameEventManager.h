#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "worldmap/WorldMapSelectable.h"

class GameEventReceiver;

// The game-event bus: a scene singleton that queues the events sent during a frame and, once per
// frame in its Update, hands each of them, oldest first, to every registered receiver in
// registration order. Main thread only.
//
// Payloads that point at data records (RecipeData, WeaponData, CraftingData, HeroUpgradeData,
// SpecialOffer, LootStorage) are plain pointers into the managers' tables. They stay valid while
// they wait in the queue because the tables are only replaced when a save game is loaded, and
// loading a save game calls Clear, which empties both queues first.
class GameEventManager : public engine::Behaviour {
public:
    // Every game event, with its payload (first object; second object) and meaning. "Depth" is an
    // input depth as a float; "accept" is the accept button of a confirm dialog.
    enum class EventType : int {
        NONE = 0,                                      // any; a button without an event sends it
        GAME_EVENT_SHOW_PRIVACY = 1,                   // int 0, not read; open the privacy page
        GAME_EVENT_SHOW_TERMS = 2,                     // int 0, not read; open the terms page
        GAME_EVENT_SHOW_EXTERNAL_FACEBOOK = 3,         // none; open the social-network page
        GAME_EVENT_SHOW_EXTERNAL_DISCORD = 4,          // none; open the community chat page
        GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY = 5,       // bool personalised ads; close the legal screen
        GAME_EVENT_OPEN_MAIN_MENU = 6,                 // none; HUD options button opens the settings
        GAME_EVENT_CLOSE_MAIN_MENU = 7,                // never sent or handled
        GAME_EVENT_CANCEL_MISSION = 8,                 // int 0, not read; cancel the mission
        GAME_EVENT_FINISH_MISSION = 9,                 // none; call the drone, which ends the mission
        GAME_EVENT_OPEN_MENU_NOTIFICATION = 10,        // int 0, not read; open the notification settings
        GAME_EVENT_CLOSE_MENU_NOTIFICATION = 11,       // never sent or handled
        GAME_EVENT_OPEN_MENU_MORE = 12,                // int 0, not read; open the further options
        GAME_EVENT_CLOSE_MENU_MORE = 13,               // never sent or handled
        GAME_EVENT_OPEN_RESET_CONFIRM = 14,            // int 0, not read; open the reset confirm
        GAME_EVENT_CONFIRM_RESET_GAME = 15,            // none; long press on accept: reset the game
        GAME_EVENT_TOGGLE_HARD_MODE = 16,              // none; never sent; confirm flips hard mode
        GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START = 17,  // depth to close, below 0 all; overlay close
        GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH = 18, // depth of the closed overlay; clear show flag
        GAME_EVENT_STATIC_OVERLAY_MENU_KILL = 19,         // depth, -1 all; overlay closes at once
        GAME_EVENT_CLOSE_SCROLLABLE_MENU_START = 20,      // float -1, not read; dispose full-screen menus
        GAME_EVENT_CLOSE_SCROLLABLE_MENU_FINISH = 21,     // never sent or handled
        GAME_EVENT_ADD_INVENTORY_SLOT = 22,               // purchase descriptor; list adds a slot
        GAME_EVENT_INVENTORY_ITEM_SIZE_CHANGED = 23,      // none; loot lists refresh
        GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_ADDED = 24,   // none; a dish was queued
        GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_REMOVED = 25, // none; float delay; a sold dish left
        GAME_EVENT_INVENTORY_ITEM_RECIPE_ADDED = 26,      // selectable type; never sent; recipe list refresh
        GAME_EVENT_INVENTORY_ITEM_RECIPE_REMOVED = 27,    // selectable type; float delay; never sent
        GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER = 28, // depth of the blocker; overlay may close
        GAME_EVENT_START_FOOD_PRODUCTION = 29,            // RecipeData; recipe card tap starts production
        GAME_EVENT_SHOW_FOOD_PRODUCTION_INGREDIENTS = 30, // RecipeData; long press shows ingredients
        GAME_EVENT_UPDATE_RECIPES = 31,                   // none; recipe list refreshes ingredient marks
        GAME_EVENT_TOGGLE_DOG = 32,                       // none; level select dog button
        GAME_EVENT_TOGGLE_BOOST = 33,                     // none; level select boost button
        GAME_EVENT_START_LEVEL = 34,                      // int area; int stage; start the mission
        GAME_EVENT_SHOW_HERO_SHEET = 35,                  // HeroData::HeroID; open the hero sheet
        GAME_EVENT_CLOSE_HERO_SHEET = 36,                 // never sent or handled
        GAME_EVENT_INCREASE_ATTRIBUTE = 37,               // int attribute 0..3; hero sheet "+" button
        GAME_EVENT_INCREASE_ATTRIBUTES_CONFIRM = 38,      // none; hero sheet confirm button
        GAME_EVENT_INCREASE_ATTRIBUTES_CANCEL = 39,       // never sent or handled
        GAME_EVENT_INCREASE_ATTRIBUTE_HOLD = 40,          // int attribute; "+" held, every frame
        GAME_EVENT_ATTRIBUTE_INFO = 41,                   // int attribute; hero sheet info text
        GAME_EVENT_UPDATE_FREE_OFFERS = 42,               // none; free-offer cards reload
        GAME_EVENT_COLLECT_FREE_OFFER = 43,               // int offer id; that card grants its reward
        GAME_EVENT_INCREASE_LEVEL_CONFIRM = 44,           // purchase descriptor; upgrade card levels up
        GAME_EVENT_SHOW_UPGRADE_RECIPE = 45,              // RecipeData; open the upgrade screen
        GAME_EVENT_SHOW_UPGRADE_WEAPON = 46,              // WeaponData; open the upgrade screen
        GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO = 47,   // info button's object; int row; info text
        GAME_EVENT_SHOW_WEAPON_NEXT_LEVEL_INFO = 48,      // as 47, for an owned weapon's next level
        GAME_EVENT_SHOW_WEAPON_COMPARE_EQUIPPED_INFO = 49, // as 47, for a weapon not owned
        GAME_EVENT_CONFIRM_FOOD_PRODUCTION = 50,          // RecipeData; upgrade card queues the dish
        GAME_EVENT_CONFIRM_SELECT_WEAPON = 51,            // WeaponData; upgrade card equips it
        GAME_EVENT_TOGGLE_WEAPON_VIEW = 52,               // bool true = up; upgrade card arrows
        GAME_EVENT_WEAPON_SWITCHED = 53,                  // int hero index; weapon list refreshes
        GAME_EVENT_START_PURCHASE_ITEM = 54,              // purchase descriptor; open the purchase confirm
        GAME_EVENT_CONFIRM_PURCHASE_ITEM = 55,            // purchase descriptor; buy the recipe or weapon
        GAME_EVENT_CONFIRM_DISCARD_FAMILY_UPGRADE = 56,   // none; hero sheet closes without saving
        GAME_EVENT_BUY_DIAMONDS_START = 57,               // int crystals; float price; start the purchase
        GAME_EVENT_BUY_DIAMONDS_FINISH = 58,              // int crystals; float price; grant the crystals
        GAME_EVENT_BUY_PRODUCTION_BUILDING_START = 59,    // none; accept: buy the second building
        GAME_EVENT_BUY_PRODUCTION_BUILDING_FINISH = 60,   // int 0; float price; unlock the building
        GAME_EVENT_BUY_BOOSTS_20_START = 61,              // none; accept: buy 20 boosts
        GAME_EVENT_BUY_BOOSTS_20_FINISH = 62,             // int 0; float price; grant 20 boosts
        GAME_EVENT_BUY_DOG_START = 63,                    // none; accept: buy the dog
        GAME_EVENT_BUY_DOG_FINISH = 64,                   // int 0; float price; unlock the dog
        GAME_EVENT_BUY_SPECIAL_OFFER_START = 65,          // SpecialOffer; offer box buy button
        GAME_EVENT_BUY_SPECIAL_OFFER_FINISH = 66,         // SpecialOffer; grant the offer
        GAME_EVENT_REMOVE_SPECIAL_OFFER = 67,             // SpecialOffer; never sent; shop drops its box
        GAME_EVENT_START_FINISH_FOOD_PRODUCTION_MENU = 68, // selectable type; open the finish-now confirm
        GAME_EVENT_CONFIRM_FINISH_FOOD_PRODUCTION = 69,   // selectable type, not read; pay and finish
        GAME_EVENT_CHANGE_LANGUAGE_SELECTED = 70,         // int language id; texts are rebuilt
        GAME_EVENT_START_BUY_CASH_CASE = 71,              // int amount; int crystal price; open confirm
        GAME_EVENT_CONFIRM_BUY_CASH_CASE = 72,            // int amount; pay and grant the cash
        GAME_EVENT_START_RESET_WEAPON = 73,               // WeaponData; open the weapon-reset confirm
        GAME_EVENT_CONFIRM_RESET_WEAPON = 74,             // WeaponData; refund and reset the weapon
        GAME_EVENT_START_RESET_CHARACTER = 75,            // HeroUpgradeData; open the hero-reset confirm
        GAME_EVENT_CONFIRM_RESET_CHARACTER = 76,          // HeroUpgradeData; reset the attributes
        GAME_EVENT_START_BUY_CRAFT_CASE = 77,             // int package size; int crystal price; confirm
        GAME_EVENT_CONFIRM_BUY_CRAFT_CASE = 78,           // int package size; grant crafting materials
        GAME_EVENT_LONGPRESS_REMINDER = 79,               // none; remind the player to hold the button
        GAME_EVENT_INVENTORY_SELL_LOOT = 80,              // long stack serial; storage sells the stack
        GAME_EVENT_START_TUTORIAL = 81,                   // none; a tutorial screen starts; not handled
        GAME_EVENT_CLICKED_DURING_TUTORIAL = 82,          // depth of the tutorial blocker; dialog advances
        GAME_EVENT_FINISH_TUTORIAL = 83,                  // none; a tutorial screen ends; not handled
        GAME_EVENT_CLOSE_TUTORIAL_DIALOG = 84,            // none; never sent; tutorial dialog disposes
        GAME_EVENT_FINISH_LEVEL_RESULT_SCREEN = 85,       // result mode (LEVEL 1, DRONE 2); book rewards
        GAME_EVENT_CLOSE_LEVEL_RESULT_SCREEN = 86,        // none; result screen gone, clear its flag
        GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CARD = 87,     // drone attribute; CraftingData; drone screen
        GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CHARACTER = 88, // CraftingData; HeroData::HeroID; drone screen
        GAME_EVENT_START_BUY_DRONE_UPGRADE = 89,          // drone attribute; open the upgrade confirm
        GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE = 90,        // drone attribute; pay alien tech, raise it
        GAME_EVENT_START_BUY_CRAFTING_UPGRADE = 91,       // CraftingData; open the crafting confirm
        GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE = 92,     // CraftingData; pay and raise the item's level
        GAME_EVENT_TOGGLE_SFX_VOLUME = 93,                // float 0..1; sound-effect volume slider
        GAME_EVENT_TOGGLE_MUSIC_VOLUME = 94,              // float 0..1; music volume slider
        GAME_EVENT_SHOW_BUTTON_INFO = 95,                 // HUDManager::ButtonInfo; HUD info text
        GAME_EVENT_SHOW_ALIENTECH_INFO = 96,              // int 0 alien tech, 1..3 materials, or none
        GAME_EVENT_ACCEPT_RATE_ME = 97,                   // none; open the store page
        GAME_EVENT_START_WATCH_ADS_MENU = 98,             // selectable type; open the watch-ad confirm
        GAME_EVENT_START_AD_PRODUCTION = 99,              // selectable type; start a rewarded ad
        GAME_EVENT_FAIL_AD_PRODUCTION = 100,              // none; ad failed or timed out
        GAME_EVENT_CLOSE_AD_PRODUCTION = 101,             // none; ad closed without reward
        GAME_EVENT_COLLECT_AD_PRODUCTION = 102,           // none; ad watched: production boost
        GAME_EVENT_START_AD_FREE_GIFT = 103,              // int offer id; start the gift's ad
        GAME_EVENT_FAIL_AD_FREE_GIFT = 104,               // int offer id; card shows its button again
        GAME_EVENT_CLOSE_AD_FREE_GIFT = 105,              // int offer id; as 104
        GAME_EVENT_COLLECT_AD_FREE_GIFT = 106,            // int offer id; card becomes collectable
        GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE = 107,   // none; production list refreshes
        GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME = 108,  // int 0 or none, not read; load the backup
        GAME_EVENT_ACCEPT_CONNECT_TO_FIREBASE = 109,      // int 0, not read; start the cloud sign-in
        GAME_EVENT_PUSH_UPLOAD_SAVEGAME = 110,            // int 0, not read; forced save with upload
        GAME_EVENT_FIREBASE_START_CONNECTING = 111,       // none; cloud sign-in starts; not handled
        GAME_EVENT_ACTION_BUTTON_INVERTED = 112,          // none; swap the action buttons
        GAME_EVENT_ACTION_BUTTON_NORMAL = 113,            // none; action buttons back
        GAME_EVENT_ACTION_BUTTON_POSITION = 114,          // float 0..1; action-button position
        GAME_EVENT_SCREEN_SHAKE_POSITION = 115,           // float 0..1; screen-shake strength
        GAME_EVENT_TOGGLE_PERSONALIZED_ADS = 116,         // none; flip the personalised-ads preference
        GAME_EVENT_TOGGLE_INTRO = 117,                    // none; flip "start_with_intro"
        GAME_EVENT_TOGGLE_NOTIFICATIONS_FREE = 118,       // none; flip the free-gift reminder
        GAME_EVENT_TOGGLE_NOTIFICATIONS_DOG = 119,        // none; flip the dog reminder
        GAME_EVENT_TOGGLE_NOTIFICATIONS_PRODUCTION = 120, // none; flip the production reminder
        GAME_EVENT_TOGGLE_NOTIFICATIONS_DRONE = 121,      // none; flip the drone reminder
        GAME_EVENT_TOGGLE_NOTIFICATIONS_ARENA = 122,      // none; flip the arena reminder
        GAME_EVENT_OPEN_EQUIP_MENU = 123,                 // CraftingData; open the equip screen
        GAME_EVENT_CLOSE_EQUIP_MENU = 124,                // never sent or handled
        GAME_EVENT_EQUIP_ITEM = 125,                      // bool true, not read; equip the item
        GAME_EVENT_EQUIP_ITEM_INSTANT = 126,              // CraftingData; equip at once
        GAME_EVENT_TOGGLE_CRAFT_ITEM_VIEW = 127,          // bool true = up; next crafting item
        GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON = 128,     // none; automatic drone call on
        GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF = 129,    // none; automatic drone call off
        GAME_EVENT_EXIT_GAME = 130,                       // int 0, not read; save and quit
        GAME_EVENT_RESTORE_TRANSACTION = 131,             // none; never sent, no handling
    };

    struct ExtendedPurchaseObject;

    // One payload of an event: nothing, a number, a scene object (as a handle, never a raw pointer),
    // a pointer to a data record, or a shared purchase descriptor. Accessors never throw: a payload
    // of another kind reads as 0, false, an empty handle or null.
    class EventObject {
    public:
        // What the payload holds; the order matches the storage.
        enum class Kind : uint8_t { Empty, Int, Float, Bool, Long, Object, Record, Purchase };

        EventObject() = default;
        EventObject(std::nullptr_t) {}
        // Whole numbers up to 32 bits and enumerations become Int, wider ones Long; reals become
        // Float (the game counts in single precision); bool stays Bool.
        template <class T>
            requires std::is_arithmetic_v<T> || std::is_enum_v<T>
        EventObject(T value) {
            if constexpr (std::is_same_v<T, bool>) {
                value_.emplace<bool>(value);
            } else if constexpr (std::is_enum_v<T>) {
                value_.emplace<int>(static_cast<int>(value));
            } else if constexpr (std::is_floating_point_v<T>) {
                value_.emplace<float>(static_cast<float>(value));
            } else if constexpr (sizeof(T) < sizeof(int) ||
                                 (sizeof(T) == sizeof(int) && std::is_signed_v<T>)) {
                value_.emplace<int>(static_cast<int>(value));
            } else {
                value_.emplace<int64_t>(static_cast<int64_t>(value));
            }
        }
        EventObject(engine::ObjectHandle object) : value_(object) {}
        // A data record, kept with its exact type; a null pointer is nothing. Scene objects travel
        // as handles, components not at all (they die with their object), purchase descriptors as
        // shared pointers.
        template <class T>
            requires std::is_class_v<T> && (!std::is_same_v<std::remove_cv_t<T>, ExtendedPurchaseObject>) &&
                     (!std::is_base_of_v<engine::Component, std::remove_cv_t<T>>)
        EventObject(T* record) {
            if (record)
                value_ = Record{const_cast<std::remove_cv_t<T>*>(record), &TypeTag<std::remove_cv_t<T>>::id,
                                std::is_const_v<T>};
        }
        EventObject(engine::SceneObject*) = delete;
        EventObject(const engine::SceneObject*) = delete;
        EventObject(std::shared_ptr<ExtendedPurchaseObject> purchase) {
            if (purchase) value_ = std::move(purchase);
        }

        Kind GetKind() const { return static_cast<Kind>(value_.index()); }
        bool IsEmpty() const { return GetKind() == Kind::Empty; }
        // Int (whole numbers, enumerations), else 0.
        int AsInt() const { return Get<int>(0); }
        // Int converted to the enumeration E, else E's zero member.
        template <class E>
            requires std::is_enum_v<E>
        E AsEnum() const {
            return static_cast<E>(AsInt());
        }
        // Float (depths, slider positions 0..1, delays in seconds, prices), else 0.
        float AsFloat() const { return Get<float>(0.0f); }
        bool AsBool() const { return Get<bool>(false); }
        // Long, or Int widened, else 0.
        int64_t AsLong() const {
            if (const int* i = std::get_if<int>(&value_)) return *i;
            return Get<int64_t>(0);
        }
        // The scene object's handle, else an empty handle.
        engine::ObjectHandle AsObject() const { return Get<engine::ObjectHandle>({}); }
        // The record if it was stored as a T (a const record only as const T), or the purchase
        // descriptor for T = ExtendedPurchaseObject; else null.
        template <class T>
        T* As() const {
            if constexpr (std::is_same_v<std::remove_cv_t<T>, ExtendedPurchaseObject>) {
                const auto* p = std::get_if<std::shared_ptr<ExtendedPurchaseObject>>(&value_);
                return p ? p->get() : nullptr;
            } else {
                const Record* r = std::get_if<Record>(&value_);
                if (!r || r->type != &TypeTag<std::remove_cv_t<T>>::id) return nullptr;
                if (r->readOnly && !std::is_const_v<T>) return nullptr;
                return static_cast<T*>(r->pointer);
            }
        }
        // The shared purchase descriptor, so that it can be passed on; else null.
        std::shared_ptr<ExtendedPurchaseObject> AsPurchase() const {
            return Get<std::shared_ptr<ExtendedPurchaseObject>>(nullptr);
        }

        // Same kind and same value: equal numbers, the same handle, the same record or descriptor.
        bool operator==(const EventObject&) const = default;

    private:
        // One address per record type identifies the type without RTTI names.
        template <class T>
        struct TypeTag {
            static constexpr char id = 0;
        };
        struct Record {
            void* pointer = nullptr;
            const void* type = nullptr;
            bool readOnly = false;
            bool operator==(const Record&) const = default;
        };
        template <class V>
        V Get(V fallback) const {
            const V* v = std::get_if<V>(&value_);
            return v ? *v : fallback;
        }

        std::variant<std::monostate, int, float, bool, int64_t, engine::ObjectHandle, Record,
                     std::shared_ptr<ExtendedPurchaseObject>>
            value_;
    };

    // What a purchase request carries: made by the buy-slot cell and the upgrade card, sent with
    // GAME_EVENT_START_PURCHASE_ITEM; the confirm dialog's accept sends purchaseEventType with
    // the same descriptor. Every confirm dialog also makes one of its own, its answer, which its
    // accept sends as the second object (PurchaseRequest).
    struct ExtendedPurchaseObject {
        // The building or screen the purchase belongs to; chooses the confirm dialog's texts.
        WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::NONE;
        // The event the confirm dialog's accept button sends.
        EventType purchaseEventType = EventType::NONE;
        // What is bought: a RecipeData, a WeaponData, or nothing for a slot.
        EventObject purchaseObject;
        EventObject purchaseObjectOpt;
        // Cash price.
        int64_t purchaseCashCost = 0;
        // Crystal price.
        int purchaseCrystalsCashCost = 0;
        // Set by the receiver that paid for this request; a booked request is never paid again.
        bool purchaseBooked = false;
    };

    // One event as the receivers see it.
    struct GameEvent {
        EventType eventType = EventType::NONE;
        // First payload; empty when the sender gave none.
        EventObject eventObject;
        // Second payload; empty when the sender gave none.
        EventObject eventObjectOpt;
    };

    // The one live bus, or null before it is made and after its object is destroyed.
    static GameEventManager* instance;

    ~GameEventManager() override;

    // --- life cycle ---
    // The first bus becomes the instance and initialises itself; a later copy destroys its object.
    void Awake() override;
    void OnDestroy() override;
    // Empties the queues and the receiver list and clears the delivery lock.
    void InitEventSystem();

    // --- sending and receiving ---
    // Queues the event; never delivers at once. Sent during a delivery, it waits for the next one.
    void SendEvent(EventType et);
    void SendEvent(EventType et, EventObject o);
    void SendEvent(EventType et, EventObject o, EventObject o2);
    // Appends r unless it is already registered; null is ignored.
    void Register(GameEventReceiver* r);
    // Removes r if registered. During a delivery, a receiver not yet called loses the current
    // event; the ones after an already-called receiver still get it.
    void Unregister(GameEventReceiver* r);
    // Drops every queued event (loading a save game). During a delivery, the current event still
    // reaches the remaining receivers, then the delivery ends.
    void Clear();

    // --- per frame ---
    // Delivers the queued events, unless the game is loading and the legal screen is not shown.
    void Update(float dt) override;

    // --- inspection ---
    // Events waiting for the next delivery, both queues together.
    size_t QueuedEventCount() const { return eventQueue.size() + eventQueueT2.size(); }
    // Registered receivers in registration order.
    const std::vector<GameEventReceiver*>& Receivers() const { return receiverList; }
    // True while a delivery runs.
    bool IsDelivering() const { return lockEventQueueT1; }

private:
    void Deliver();

    std::vector<GameEvent> eventQueue;
    std::vector<GameEventReceiver*> receiverList;
    std::vector<GameEvent> eventQueueT2;
    bool lockEventQueueT1 = false;
    // Index in receiverList of the next receiver to call during a delivery.
    size_t nextReceiver = 0;
};
