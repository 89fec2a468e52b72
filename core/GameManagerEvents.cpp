// The game manager's reaction to game events: one branch per event type it acts on.

#include <string>

#include "core/AdManager.h"
#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "core/LocalizationManager.h"
#include "core/PersonalAds.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "hud/InfoTouchText.h"
#include "screens/worldmap/MenuLegal.h"
#include "state/PlayerData.h"
#include "state/SaveGame.h"
#include "state/ServerConfig.h"
#include "tutorial/TutorialManager.h"

namespace {

using ET = GameEventManager::EventType;
using ICM = InputControlManager;

// The notice that the production boost is at its maximum: seconds, touch depth.
constexpr float kBoostMaximumSeconds = 2.5f;
constexpr float kNoticeZ = -20;

// Starts the closing of the overlay at this depth. The matching show flag is not touched here; it
// falls when the finish event with the same depth comes back to OnEventReceived. Does nothing if
// there is no event manager.
void SendClose(float z) {
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, z);
}

// Falls back to language 0 while no localization manager exists, so the web pages can still be
// opened.
int LanguageId() {
    return LocalizationManager::instance ? LocalizationManager::instance->currentLanguageID : 0;
}

}  // namespace

// Opening requests check the show flag of their screen first, so a repeated event does not build a
// second one. Confirm dialogs work in two steps: a start event opens the question here, and
// accepting sends another event that may belong to a different receiver. The references o and o2
// point into ge and are valid only during the call.
void GameManager::OnEventReceived(const GameEventManager::GameEvent& ge) {
    const GameEventManager::EventObject& o = ge.eventObject;
    const GameEventManager::EventObject& o2 = ge.eventObjectOpt;
    switch (ge.eventType) {
        // --- web pages ---
        case ET::GAME_EVENT_SHOW_PRIVACY:
            // The address depends on both the build variant and the current language; the social
            // and chat links further down are the same for everyone.
            engine::SystemInfo::OpenURL(webPages.Privacy(CHINESE_VERSION, LanguageId()));
            break;
        case ET::GAME_EVENT_SHOW_TERMS:
            engine::SystemInfo::OpenURL(webPages.Terms(CHINESE_VERSION, LanguageId()));
            break;
        case ET::GAME_EVENT_SHOW_EXTERNAL_FACEBOOK:
            engine::SystemInfo::OpenURL(webPages.socialNetwork);
            break;
        case ET::GAME_EVENT_SHOW_EXTERNAL_DISCORD:
            engine::SystemInfo::OpenURL(webPages.communityChat);
            break;

        // --- legal consent, reset and exit ---
        case ET::GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY: {
            // An answer counts only while the legal menu is shown, so a stray event cannot change
            // the stored consent.
            if (!showMenuLegal) break;
            // The flag is the choice about personal ads alone. A refusal runs through the same
            // steps as a consent: it is stored, the menu closes, and the running managers are
            // told.
            const bool allowed = o.AsBool();
            PersonalAds::Store(allowed);
            const MenuLegal* legal = menuLegal.IsValid() ? menuLegal->GetComponent<MenuLegal>() : nullptr;
            // Uses the depth the open menu really has, since a close request is matched by depth.
            // The constant is the fallback if the object is gone or lacks its component.
            SendClose(legal ? legal->touchBaseZ : ICM::CONFIG_LEGAL_Z);
            // The answer holds from now on, not only from the next start.
            if (AnalyticsManager* am = analyticsManager.Get()) {
                am->SendEventAllowPersonalAds(allowed);
                am->SetPersonalAds(allowed);
            }
            if (AdManager* ad = adManager.Get()) ad->SetPersonalAds(allowed);
            engine::Log::Info(std::string("Legal consent accepted : personal ads ") + (allowed ? "1" : "0"));
            break;
        }
        case ET::GAME_EVENT_OPEN_RESET_CONFIRM:
            if (!showMenuConfirm) CreateMenuConfirmResetGame();
            break;
        case ET::GAME_EVENT_CONFIRM_RESET_GAME:
            // Prepares the reset without wiping anything in this branch. The current game is saved
            // first, into a slot of its own for hard or normal mode, so the old state is kept
            // before the restart values are noted.
            if (!playerData) break;
            SaveGame::Save(playerData->hardMode ? SaveGame::AUTOSAVE_RESET_HARD : SaveGame::AUTOSAVE_RESET);
            // These members carry over what has to be known after the player data is replaced: the
            // restart count already includes this reset, so 2 earlier restarts give 3, and the dog
            // and production unlocks are copied as they stand.
            resetTMPcount = playerData->restarts + 1;
            resetTMPdog = playerData->familyDogUnlocked;
            resetTMPproduction = playerData->productionUnlocked;
            resetTMPrestartWithHardMode = false;
            break;
        case ET::GAME_EVENT_EXIT_GAME:
            engine::Log::Info("Exit game");
            // The game's own shutdown comes before the request to the platform, while everything
            // it may need is still running.
            CloseApplication();
            engine::SystemInfo::RequestQuit();
            break;

        // --- closing screens ---
        case ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH: {
            // The depth names the overlay that has gone; compared exactly.
            const float z = o.AsFloat();
            // Each row ties a show flag to the depth its screen is created with. The flag is held
            // by reference, so clearing it in the loop changes the member itself. A new overlay
            // closed through this event needs a row here, or its flag stays set and its guard
            // blocks it from opening again.
            const struct {
                bool& flag;
                float depth;
            } overlays[] = {
                {showMenuLevelSelect, ICM::MENU_LEVEL_SELECT_Z},
                {showMenuHeroSheet, ICM::HERO_SHEET_Z},
                {showMenuUpgrade, ICM::MENU_UPGRADE_Z},
                {showMenuConfirm, ICM::CONFIRM_SELECTION_Z},
                {showMenuConfig, ICM::CONFIG_SELECTION_Z},
                {showMenuMore, ICM::CONFIG_MORE_Z},
                {showMenuNotifications, ICM::CONFIG_NOTIFICATIONS_Z},
                {showMenuHint, ICM::HINT_Z},
                {showMenuDroneUpgrade, ICM::MENU_DRONE_UPGRADE_Z},
                {showMenuEquip, ICM::MENU_EQUIP_Z},
            };
            // The exact float comparison works because both sides come from the same constants and
            // no arithmetic is done on them. For example, CONFIRM_SELECTION_Z lowers
            // showMenuConfirm, after which NewConfirm accepts the next question. A depth that is
            // not in the table changes nothing.
            for (const auto& overlay : overlays)
                if (overlay.flag && overlay.depth == z) overlay.flag = false;
            break;
        }
        case ET::GAME_EVENT_CLOSE_SCROLLABLE_MENU_START:
            // The event's object is not consulted to find out which scrollable menu is open, so
            // all five are disposed of in turn.
            DisposeMenuStorage();
            DisposeMenuProduction();
            DisposeMenuFamily();
            DisposeMenuShop();
            DisposeMenuWeapons();
            if (SoundManager* sound = GetSoundManager()) sound->PlaySFX(SoundManager::SFX::CLOSE);
            break;
        case ET::GAME_EVENT_CLOSE_LEVEL_RESULT_SCREEN:
            showLevelResultScreen = false;
            break;

        // --- missions ---
        case ET::GAME_EVENT_START_LEVEL:
            // A mission can be started only from the level selection, so a late or repeated event
            // after that screen has closed is dropped.
            if (!showMenuLevelSelect) break;
            // The tutorial hears of the start before StartLevel runs, so it reacts while the world
            // map state is still in place.
            if (tutorialManager) tutorialManager->OnLevelStarted();
            StartLevel(o.AsInt(), o2.AsInt());
            if (SoundManager* sound = GetSoundManager()) sound->PlaySFX(SoundManager::SFX::START);
            break;
        case ET::GAME_EVENT_FINISH_LEVEL_RESULT_SCREEN:
            // The result screen reports which kind of result it showed, and the matching reward is
            // collected only if the player data still marks it as available. Other modes collect
            // nothing.
            if (!playerData) break;
            if (o.AsEnum<LevelResultScreen::ResultMode>() == LevelResultScreen::ResultMode::LEVEL) {
                if (playerData->currentLevelRewardAvailable) CollectLevelRewards();
            } else if (o.AsEnum<LevelResultScreen::ResultMode>() == LevelResultScreen::ResultMode::DRONE) {
                if (playerData->offlineHarvestAvailable) CollectOfflineHarvest();
            }
            break;

        // --- screens asked for by widgets ---
        case ET::GAME_EVENT_SHOW_HERO_SHEET:
            if (!showMenuHeroSheet) CreateMenuHeroSheet(o.AsEnum<HeroData::HeroID>());
            break;
        case ET::GAME_EVENT_SHOW_UPGRADE_RECIPE:
            // Recipes and weapons share one upgrade screen and one flag. Exactly one of the first
            // two arguments is meant to be set; the other is null and so tells the screen what it
            // upgrades.
            if (!showMenuUpgrade) CreateMenuUpgrade(o.As<RecipeData>(), nullptr, menuSelectableType);
            break;
        case ET::GAME_EVENT_SHOW_UPGRADE_WEAPON:
            if (!showMenuUpgrade) CreateMenuUpgrade(nullptr, o.As<WeaponData>(), menuSelectableType);
            break;
        // Coming from a card, the first object is the drone attribute and the second the crafting
        // item, with no hero involved.
        case ET::GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CARD:
            if (!showMenuDroneUpgrade)
                CreateMenuDroneUpgrade(o.AsEnum<DroneUpgradeData::Attributes>(), o2.As<CraftingData>(),
                                       HeroData::HeroID::NONE);
            break;
        // Coming from a character, the crafting item moves to the first object and the hero takes
        // the second, so the objects must not be read as in the branch above. The attribute is
        // NONE.
        case ET::GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CHARACTER:
            if (!showMenuDroneUpgrade)
                CreateMenuDroneUpgrade(DroneUpgradeData::Attributes::NONE, o.As<CraftingData>(),
                                       o2.AsEnum<HeroData::HeroID>());
            break;
        case ET::GAME_EVENT_OPEN_EQUIP_MENU:
            if (!showMenuEquip) CreateMenuEquip(o.As<CraftingData>(), true);
            break;

        // --- confirm dialogs asked for by widgets ---
        case ET::GAME_EVENT_START_PURCHASE_ITEM:
            // The flag is tested here and again in the builder. A descriptor that comes out null
            // is turned away by the builder, so no check is needed in this branch.
            if (!showMenuConfirm) CreateMenuConfirmBuyItem(o.AsPurchase());
            break;
        case ET::GAME_EVENT_START_FINISH_FOOD_PRODUCTION_MENU:
            if (!showMenuConfirm)
                CreateMenuConfirmFinishFoodProduction(o.AsEnum<WorldMapSelectable::SelectableType>());
            break;
        case ET::GAME_EVENT_START_BUY_CASH_CASE:
            // The first object is the number of cases and the second the price; the craft case
            // branch below uses the same order.
            if (!showMenuConfirm) CreateMenuConfirmBuyCashCase(o.AsInt(), o2.AsInt());
            break;
        case ET::GAME_EVENT_START_BUY_CRAFT_CASE:
            if (!showMenuConfirm) CreateMenuConfirmBuyCraftCase(o.AsInt(), o2.AsInt());
            break;
        case ET::GAME_EVENT_START_RESET_WEAPON:
            if (!showMenuConfirm) CreateMenuConfirmResetWeapon(o.As<WeaponData>());
            break;
        case ET::GAME_EVENT_START_RESET_CHARACTER:
            if (!showMenuConfirm) CreateMenuConfirmResetCharacter(o.As<HeroUpgradeData>());
            break;
        case ET::GAME_EVENT_START_BUY_DRONE_UPGRADE:
            if (!showMenuConfirm) CreateMenuConfirmBuyDroneUpgrade(o.AsEnum<DroneUpgradeData::Attributes>());
            break;
        case ET::GAME_EVENT_START_BUY_CRAFTING_UPGRADE:
            if (!showMenuConfirm) CreateMenuConfirmBuyCraftingUpgrade(o.As<CraftingData>());
            break;
        // A watched video's reward is booked here, whether or not the screen that asked is
        // still open.
        case ET::GAME_EVENT_COLLECT_AD_PRODUCTION:
            // In an internal build the watch dialog sends this event directly on accept, so the
            // boost is added here without a video having run.
            if (playerData) playerData->AddProductionBoostTime();
            break;
        case ET::GAME_EVENT_COLLECT_AD_FREE_GIFT:
            if (playerData) {
                const int id = ge.eventObject.AsInt();
                // Only an offer still waiting for its video becomes collectable. One with the same
                // id in another state, for instance already collectable, is left alone, so a
                // repeated event does no harm. The loop runs over the whole list.
                for (FreeOffer& offer : playerData->freeOffers)
                    if (offer.id == id && offer.freeOfferState == FreeOffer::FreeOfferState::AD_BLOCKED)
                        offer.freeOfferState = FreeOffer::FreeOfferState::COLLECTABLE;
            }
            break;
        case ET::GAME_EVENT_START_WATCH_ADS_MENU:
            if (showMenuConfirm || !playerData) break;
            // Below the maximum the dialog opens and hands the asker's object on. At or above it,
            // another video would bring nothing, so a short notice appears instead.
            if (playerData->productionBoostTime < PlayerData::MAX_PRODUCTION_BOOST_TIME) {
                CreateMenuConfirmWatchAds(o);
            } else if (auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT)) {
                // Placed at half the screen width and height, for example 960 and 540 on a 1920 by
                // 1080 screen. It removes itself after the timeout, so no show flag is kept for
                // it.
                tip->Create(GameTexts::GetText("WATCH_ADS_MAXIMUM_REACHED"), "",
                            static_cast<float>(engine::Screen::Width()) * 0.5f,
                            static_cast<float>(engine::Screen::Height()) * 0.5f, kNoticeZ);
                tip->SetAutoTimeout(kBoostMaximumSeconds);
            }
            break;

        // --- rating and the cloud backup ---
        case ET::GAME_EVENT_ACCEPT_RATE_ME:
            // Once rated is set, further accept events are ignored, so the store page is opened
            // and the confirmation reported a single time for this player data.
            if (!playerData || playerData->rated) break;
            if (AnalyticsManager* am = analyticsManager.Get())
                am->SendRateMeConfirmed(playerData->rateMeShowed);
            engine::SystemInfo::OpenURL(webPages.Store(CHINESE_VERSION));
            playerData->rated = true;
            // The dialog does not close by its own accept here; this sends the close for the
            // confirm depth.
            SendClose(ICM::CONFIRM_SELECTION_Z);
            break;
        case ET::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME:
            // Takes back the refusal that CreateMenuRestoreBackupSavegame noted when it opened the
            // question, and does so before the load is started.
            if (serverConfig) serverConfig->restoreBackupDeclined = false;
            SaveGame::LoadBackupFromFirebase();
            break;
        case ET::GAME_EVENT_ACCEPT_CONNECT_TO_FIREBASE:
            // Status 1 means this step has been taken already, so a second accept does not start
            // another login. The status is set before the login call, which therefore already sees
            // the new value.
            if (!serverConfig || serverConfig->authStatus == 1) break;
            serverConfig->SetAuthStatus(1, false);
            serverConfig->LoginForCloudSave(false);
            SendClose(ICM::CONFIG_SELECTION_Z);
            break;
        case ET::GAME_EVENT_PUSH_UPLOAD_SAVEGAME:
            // Saves the current game first and then clears the declined mark. Only after that is
            // the settings menu asked to close.
            SaveGame::Save(SaveGame::AUTOSAVE, true);
            if (serverConfig) serverConfig->restoreBackupDeclined = false;
            SendClose(ICM::CONFIG_SELECTION_Z);
            break;

        // --- shop products ---
        case ET::GAME_EVENT_BUY_DIAMONDS_START:
        case ET::GAME_EVENT_BUY_PRODUCTION_BUILDING_START:
        case ET::GAME_EVENT_BUY_BOOSTS_20_START:
        case ET::GAME_EVENT_BUY_DOG_START:
        case ET::GAME_EVENT_BUY_SPECIAL_OFFER_START:
            // The whole event is passed on because five event types share this call, and the type
            // is what tells the products apart. The accept events of the building, boosts and dog
            // dialogs arrive here; diamonds and special offers come without a question from those
            // builders.
            StartPurchase(ge);
            break;
        case ET::GAME_EVENT_BUY_DIAMONDS_FINISH:
        case ET::GAME_EVENT_BUY_PRODUCTION_BUILDING_FINISH:
        case ET::GAME_EVENT_BUY_BOOSTS_20_FINISH:
        case ET::GAME_EVENT_BUY_DOG_FINISH:
        case ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH:
            // The counterpart of the start events above, again with the whole event so that the
            // product is known from its type.
            FinishPurchase(ge);
            break;

        // Events for other receivers.
        case ET::NONE:
        // These types are listed one by one instead of using a default, so a compiler can point
        // out a new event type nobody has decided on. An event that gains a branch above must be
        // removed here, since a duplicate case label does not compile.
        case ET::GAME_EVENT_OPEN_MAIN_MENU:
        case ET::GAME_EVENT_CLOSE_MAIN_MENU:
        case ET::GAME_EVENT_CANCEL_MISSION:
        case ET::GAME_EVENT_FINISH_MISSION:
        case ET::GAME_EVENT_OPEN_MENU_NOTIFICATION:
        case ET::GAME_EVENT_CLOSE_MENU_NOTIFICATION:
        case ET::GAME_EVENT_OPEN_MENU_MORE:
        case ET::GAME_EVENT_CLOSE_MENU_MORE:
        case ET::GAME_EVENT_TOGGLE_HARD_MODE:
        // The start of a close is left to the overlay itself. The flags change only on the finish
        // event, so a screen that is still closing counts as open.
        case ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START:
        case ET::GAME_EVENT_STATIC_OVERLAY_MENU_KILL:
        case ET::GAME_EVENT_CLOSE_SCROLLABLE_MENU_FINISH:
        case ET::GAME_EVENT_ADD_INVENTORY_SLOT:
        case ET::GAME_EVENT_INVENTORY_ITEM_SIZE_CHANGED:
        case ET::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_ADDED:
        case ET::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_REMOVED:
        case ET::GAME_EVENT_INVENTORY_ITEM_RECIPE_ADDED:
        case ET::GAME_EVENT_INVENTORY_ITEM_RECIPE_REMOVED:
        case ET::GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER:
        case ET::GAME_EVENT_START_FOOD_PRODUCTION:
        case ET::GAME_EVENT_SHOW_FOOD_PRODUCTION_INGREDIENTS:
        case ET::GAME_EVENT_UPDATE_RECIPES:
        case ET::GAME_EVENT_TOGGLE_DOG:
        case ET::GAME_EVENT_TOGGLE_BOOST:
        case ET::GAME_EVENT_CLOSE_HERO_SHEET:
        case ET::GAME_EVENT_INCREASE_ATTRIBUTE:
        case ET::GAME_EVENT_INCREASE_ATTRIBUTES_CONFIRM:
        case ET::GAME_EVENT_INCREASE_ATTRIBUTES_CANCEL:
        case ET::GAME_EVENT_INCREASE_ATTRIBUTE_HOLD:
        case ET::GAME_EVENT_ATTRIBUTE_INFO:
        case ET::GAME_EVENT_UPDATE_FREE_OFFERS:
        case ET::GAME_EVENT_COLLECT_FREE_OFFER:
        case ET::GAME_EVENT_INCREASE_LEVEL_CONFIRM:
        case ET::GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO:
        case ET::GAME_EVENT_SHOW_WEAPON_NEXT_LEVEL_INFO:
        case ET::GAME_EVENT_SHOW_WEAPON_COMPARE_EQUIPPED_INFO:
        case ET::GAME_EVENT_CONFIRM_FOOD_PRODUCTION:
        case ET::GAME_EVENT_CONFIRM_SELECT_WEAPON:
        case ET::GAME_EVENT_TOGGLE_WEAPON_VIEW:
        case ET::GAME_EVENT_WEAPON_SWITCHED:
        // Like the other confirm events in this list, this one is the answer to a question opened
        // by this class, but the work is done by another receiver.
        case ET::GAME_EVENT_CONFIRM_PURCHASE_ITEM:
        case ET::GAME_EVENT_CONFIRM_DISCARD_FAMILY_UPGRADE:
        case ET::GAME_EVENT_REMOVE_SPECIAL_OFFER:
        case ET::GAME_EVENT_CONFIRM_FINISH_FOOD_PRODUCTION:
        case ET::GAME_EVENT_CHANGE_LANGUAGE_SELECTED:
        case ET::GAME_EVENT_CONFIRM_BUY_CASH_CASE:
        case ET::GAME_EVENT_CONFIRM_RESET_WEAPON:
        case ET::GAME_EVENT_CONFIRM_RESET_CHARACTER:
        case ET::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE:
        case ET::GAME_EVENT_LONGPRESS_REMINDER:
        // Sent by the sell dialog with the serial of the stack, not its address; whoever handles
        // it has to look the stack up.
        case ET::GAME_EVENT_INVENTORY_SELL_LOOT:
        case ET::GAME_EVENT_START_TUTORIAL:
        case ET::GAME_EVENT_CLICKED_DURING_TUTORIAL:
        case ET::GAME_EVENT_FINISH_TUTORIAL:
        case ET::GAME_EVENT_CLOSE_TUTORIAL_DIALOG:
        case ET::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE:
        case ET::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE:
        case ET::GAME_EVENT_TOGGLE_SFX_VOLUME:
        case ET::GAME_EVENT_TOGGLE_MUSIC_VOLUME:
        case ET::GAME_EVENT_SHOW_BUTTON_INFO:
        case ET::GAME_EVENT_SHOW_ALIENTECH_INFO:
        // Only the collect events of a video have an effect in this function; starting, failing
        // and closing leave the player data unchanged here.
        case ET::GAME_EVENT_START_AD_PRODUCTION:
        case ET::GAME_EVENT_FAIL_AD_PRODUCTION:
        case ET::GAME_EVENT_CLOSE_AD_PRODUCTION:
        case ET::GAME_EVENT_START_AD_FREE_GIFT:
        case ET::GAME_EVENT_FAIL_AD_FREE_GIFT:
        case ET::GAME_EVENT_CLOSE_AD_FREE_GIFT:
        case ET::GAME_EVENT_RESUME_PRODUCTION_AFTER_PAUSE:
        case ET::GAME_EVENT_FIREBASE_START_CONNECTING:
        case ET::GAME_EVENT_ACTION_BUTTON_INVERTED:
        case ET::GAME_EVENT_ACTION_BUTTON_NORMAL:
        case ET::GAME_EVENT_ACTION_BUTTON_POSITION:
        case ET::GAME_EVENT_SCREEN_SHAKE_POSITION:
        case ET::GAME_EVENT_TOGGLE_PERSONALIZED_ADS:
        case ET::GAME_EVENT_TOGGLE_INTRO:
        case ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_FREE:
        case ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_DOG:
        case ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_PRODUCTION:
        case ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_DRONE:
        case ET::GAME_EVENT_TOGGLE_NOTIFICATIONS_ARENA:
        case ET::GAME_EVENT_CLOSE_EQUIP_MENU:
        case ET::GAME_EVENT_EQUIP_ITEM:
        case ET::GAME_EVENT_EQUIP_ITEM_INSTANT:
        case ET::GAME_EVENT_TOGGLE_CRAFT_ITEM_VIEW:
        case ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON:
        case ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF:
        case ET::GAME_EVENT_RESTORE_TRANSACTION:
            break;
    }
}
