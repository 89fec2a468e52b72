/*
 * Builds the settings panel in one of two forms, for the world map or for a mission, and renews
 * its texts on events. AddComponents picks the form by isPlayfield, which therefore has to be set
 * before it, and appends the widgets from the bottom up, keeping their handles. The cloud section
 * stores its inputs in members; CloudRowFor and CloudSaveTextFor turn them into a button row and a
 * text, at building and again on a language change. Handles of widgets that a form lacks stay
 * empty, so lookups through them are tested before use.
 */
#include "screens/worldmap/MenuComponentConfig.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "hud/InfoTouchText.h"
#include "screens/worldmap/OptionScreens.h"
#include "state/PlayerData.h"
#include "state/ServerConfig.h"
#include "ui/ComponentCheckbox.h"
#include "ui/ComponentFullButton.h"
#include "ui/ComponentMultilineText.h"
#include "ui/ComponentSlider.h"
#include "ui/ComponentSpacer.h"
#include "ui/ComponentText.h"

namespace {

using ET = GameEventManager::EventType;
namespace os = optionscreens;

// A slider's starting place from a record value kept around 0 (-0.5..0.5); a broken value sits in
// the middle.
float SliderValue(float recordValue) {
    // The finite check is needed because clamp lets a NaN through. A record of 0.2 gives 0.7, and
    // one of 0.8 is cut to 1.
    const float v = recordValue + 0.5f;
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.5f;
}

float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

template <class T>
T* WidgetOf(const engine::ObjectHandle& h) {
    // Null when the object is gone or was never built, which is how the event handling skips
    // widgets the panel does not have.
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// --- rules ---

MenuComponentConfig::CloudRow MenuComponentConfig::CloudRowFor(const CloudSnapshot& c, bool declined) {
    // The order sets the priority: without a sign-in nothing else is offered, and a declined
    // restore goes before the backup's age. The upload starts at 3600 * 10,000,000 =
    // 36,000,000,000 ticks, one hour, and needs the user record to have arrived.
    if (c.authStatus < 1) return CloudRow::CONNECT;
    if (declined) return CloudRow::LOAD_OR_OVERWRITE;
    if (c.timeDifSinceLastCloudSave >= UPLOAD_OFFER_AGE * TICKS_PER_SECOND && c.connected)
        return CloudRow::UPLOAD;
    return CloudRow::NONE;
}

std::string MenuComponentConfig::CloudSaveTextFor(const CloudSnapshot& c, bool declined, int totalStars) {
    // The first match wins, so a player without stars gets the same text whether the cloud is
    // connected or not.
    if (c.authStatus <= 0)
        return GameTexts::GetText(c.isGoogle ? "ENABLE_CLOUD_SAVE_DESC" : "ENABLE_CLOUD_SAVE_IOS_DESC");
    if (declined) return GameTexts::GetText("ENABLE_CLOUD_SAVE_BACKUP_AVAILABLE");
    if (totalStars == 0) return GameTexts::GetText("ENABLE_CLOUD_SAVE_NOT_ENABLED_YET");
    if (c.connected && c.saveGameDate == 0) return GameTexts::GetText("CLOUD_SAVE_LAST_NONE");
    if (c.connected) {
        const int64_t age = c.timeDifSinceLastCloudSave;
        std::string text;
        // The two age limits overlap: a backup of 30 minutes gets the prefix and the fixed text,
        // one of 2.5 hours the prefix and a number, and one of 40 hours, past the limit of 36, the
        // number alone.
        if (age < RECENT_BACKUP_AGE * TICKS_PER_SECOND)
            text = GameTexts::GetText("ENABLE_CLOUD_SAVE_DISABLED") + " ";
        if (age <= UPLOAD_OFFER_AGE * TICKS_PER_SECOND)
            return text + GameTexts::GetText("CLOUD_SAVE_LAST_ONE");
        // Whole hours plus one, so 2.5 hours read as 3, and exactly 2 hours do too. The smallest
        // number is 2, as ages up to one hour have returned above.
        const int64_t hours = age / (3600 * TICKS_PER_SECOND) + 1;
        return text + GameTexts::Replace(GameTexts::GetText("CLOUD_SAVE_LAST_MORE"), "$NUMBER",
                                         std::to_string(hours));
    }
    return GameTexts::GetText(c.isGoogle ? "ENABLE_CLOUD_SAVE_OFFLINE" : "ENABLE_CLOUD_SAVE_IOS_OFFLINE");
}

std::string MenuComponentConfig::MaskedUserID(const std::string& id) {
    // An id of exactly 8 characters also gives "xxx" alone, so that a complete id is never shown.
    return id.size() > 8 ? id.substr(0, 8) + "xxx" : std::string("xxx");
}

std::string MenuComponentConfig::VersionLine(const std::string& masked) {
    return GameTexts::GetText(LEGAL_NOTICE_KEY) + " [" + GameManager::VERSION + "-" + masked + "]\n" +
           GameTexts::GetText("CREDITS");
}

std::string MenuComponentConfig::TitleText(bool playfield) {
    std::string title = GameTexts::GetText(playfield ? "MISSION_PAUSED" : "OPTIONS");
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    if (pd && pd->hardMode) title += " (" + GameTexts::GetText("HARD") + ")";
    return title;
}

MenuComponentConfig::CloudSnapshot MenuComponentConfig::Snapshot() const {
    // The braces fill CloudSnapshot in the order of its declaration. The two tick counts have the
    // same type, so swapping them would compile without an error.
    return {isGoogle, authStatus, saveGameDate, timeDifSinceLastCloudSave, connected};
}

std::string MenuComponentConfig::GetCloudSaveText() const {
    const GameManager* gm = GameManager::instance;
    const ServerConfig* sc = gm ? gm->GetServerConfig() : nullptr;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    // Only the snapshot is frozen; the declined flag and the stars are read at each call, so the
    // text may say something else after a language change.
    return CloudSaveTextFor(Snapshot(), sc && sc->restoreBackupDeclined,
                            pd ? pd->GetTotalStarsCollected() : 0);
}

// --- building ---

void MenuComponentConfig::AddComponents() {
    GameManager* gm = GameManager::instance;
    const ServerConfig* sc = gm ? gm->GetServerConfig() : nullptr;
    userID = sc ? sc->userID : std::string();

    // The row appended first ends up lowest. Both forms keep it in exitButtonComponent, though its
    // button abandons the mission in one and ends the game in the other.
    if (ComponentFullButton* row = os::AddButtonRow(*this, 1, os::TITLE_FONT_SIZE, exitButtonComponent)) {
        if (isPlayfield)
            row->AddButton(ET::GAME_EVENT_CANCEL_MISSION, 0, GameTexts::GetText("CANCEL_MISSION_CONFIRM"),
                           true, false);
        else
            row->AddButton(ET::GAME_EVENT_EXIT_GAME, 0, GameTexts::GetText("STOP_GAME"), true, false);
    }
    if (!isPlayfield) {
        os::AddText(*this, VersionLine(MaskedUserID(userID)), detailText);
        if (ComponentFullButton* row =
                os::AddButtonRow(*this, 2, os::DOUBLE_BUTTON_FONT_SIZE, subMenuButton)) {
            row->AddButton(ET::GAME_EVENT_OPEN_MENU_NOTIFICATION, 0, GameTexts::GetText("NOTIFICATIONS"),
                           true, false);
            row->AddButton(ET::GAME_EVENT_OPEN_MENU_MORE, 0, GameTexts::GetText("MORE"), true, false);
        }
        if (GameManager::CLOUD_SAVE_FIREBASE || GameManager::CLOUD_SAVE_GAMECENTER) AddCloudSection();
    } else {
        AddMissionControls();
    }
    if (GameManager::SOUNDS_ENABLED) {
        const SoundManager* sound = gm ? gm->GetSoundManager() : nullptr;
        os::AddSlider(*this, GameTexts::GetText("SFX"), Volume(sound ? sound->sfxDefaultVolume : 1),
                      ET::GAME_EVENT_TOGGLE_SFX_VOLUME, volumeSliderSFX);
        os::AddSlider(*this, GameTexts::GetText("MUSIC"), Volume(sound ? sound->musicDefaultVolume : 1),
                      ET::GAME_EVENT_TOGGLE_MUSIC_VOLUME, volumeSliderMusic);
    }
    os::AddTitle(*this, TitleText(isPlayfield), headerText);
    // Registering comes last, when the handles that the event handler reads have been set.
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentConfig::AddCloudSection() {
    const GameManager* gm = GameManager::instance;
    const ServerConfig* sc = gm ? gm->GetServerConfig() : nullptr;
    isGoogle = GameManager::CLOUD_SAVE_FIREBASE;
    authStatus = sc ? sc->authStatus : 0;
    saveGameDate = sc ? sc->firebaseUserData.sgd : 0;
    // Only the first provider's sign-in exists on this platform.
    connected = isGoogle && gm && gm->firebaseDataReceived;
    // For the other provider connected stays false, so CloudRowFor cannot return UPLOAD. Without a
    // backup the date is 0, and the difference becomes the clock's full reading.
    timeDifSinceLastCloudSave = GameManager::Now() - saveGameDate;

    const bool declined = sc && sc->restoreBackupDeclined;
    const CloudRow kind = CloudRowFor(Snapshot(), declined);
    // The column count given to the row has to match the buttons added below: two for load and
    // overwrite, otherwise one.
    if (kind != CloudRow::NONE) {
        const bool two = kind == CloudRow::LOAD_OR_OVERWRITE;
        if (ComponentFullButton* row =
                os::AddButtonRow(*this, two ? 2 : 1, two ? os::DOUBLE_BUTTON_FONT_SIZE : os::TITLE_FONT_SIZE,
                                 cloudSaveButton)) {
            switch (kind) {
                case CloudRow::CONNECT:
                    row->AddButton(ET::GAME_EVENT_ACCEPT_CONNECT_TO_FIREBASE, 0,
                                   GameTexts::GetText("CONNECT_WITH_GOOGLE"), true, false);
                    break;
                case CloudRow::LOAD_OR_OVERWRITE:
                    row->AddButton(ET::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME, 0,
                                   GameTexts::GetText("UPLOAD_SAVEGAME_LOAD_BACKUP"), true, false);
                    // Added second and so at index 1, which SetCloudRowTexts relies on.
                    row->AddNegativeButton(ET::GAME_EVENT_PUSH_UPLOAD_SAVEGAME, 0,
                                           GameTexts::GetText("UPLOAD_SAVEGAME_OVERWRITE"));
                    break;
                case CloudRow::UPLOAD:
                    row->AddButton(ET::GAME_EVENT_PUSH_UPLOAD_SAVEGAME, 0,
                                   GameTexts::GetText("UPLOAD_SAVEGAME"), true, false);
                    break;
                case CloudRow::NONE:
                    break;
            }
        }
    }
    // Appended after the row, so it stands above it; it is added even when there is no row.
    os::AddText(*this, GetCloudSaveText(), cloudSaveText);
}

void MenuComponentConfig::AddMissionControls() {
    const GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    // Missing player data counts as not swapped, and the sliders below then start in the middle,
    // at 0 + 0.5.
    const bool invert = pd && pd->actionButtonsInvert;
    os::AddCheckbox(*this, GameTexts::GetText("SWAP_ACTION_BUTTONS"), invert,
                    ET::GAME_EVENT_ACTION_BUTTON_INVERTED, ET::GAME_EVENT_ACTION_BUTTON_NORMAL,
                    positionCheckbox);
    os::AddSlider(*this, GameTexts::GetText("BUTTON_POSITION"),
                  SliderValue(pd ? pd->actionButtonsPosition : 0), ET::GAME_EVENT_ACTION_BUTTON_POSITION,
                  positionSlider);
    os::AddText(*this, GameTexts::GetText("BUTTON_SETUP_DESC"), positionText);
    if (auto* gap = PrefabFactory::CreateWith<ComponentSpacer>(PrefabFactory::COMPONENT_SPACER)) {
        gap->Create(MISSION_SPACER);
        AppendComponent(gap, os::LEFT);
        positionSpacer = gap->Object().Handle();
    }
    // Checked means the drone is not called.
    const bool noDrone = pd && !pd->callDroneAfterVictory;
    // The event for the checked state comes first, as with the swap checkbox above, so OFF stands
    // before ON.
    os::AddCheckbox(*this, GameTexts::GetText("CALL_DRONE_AFTER_VICTORY"), noDrone,
                    ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_OFF, ET::GAME_EVENT_CALL_DRONE_AFTER_VICTORY_ON,
                    callDroneCheckbox);
    os::AddSlider(*this, GameTexts::GetText("SCREEN_SHAKE"), SliderValue(pd ? pd->screenShake : 0),
                  ET::GAME_EVENT_SCREEN_SHAKE_POSITION, screenShakeSlider);
}

void MenuComponentConfig::Dispose() {
    MenuBaseComponent::Dispose();
    // AddComponents gave the bus this pointer, so it has to be withdrawn before the object goes.
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// --- events ---

void MenuComponentConfig::OnEventReceived(const GameEventManager::GameEvent& ge) {
    switch (ge.eventType) {
        case ET::GAME_EVENT_CHANGE_LANGUAGE_SELECTED: {
            if (auto* s = WidgetOf<ComponentSlider>(volumeSliderSFX)) s->SetText(GameTexts::GetText("SFX"));
            if (auto* s = WidgetOf<ComponentSlider>(volumeSliderMusic))
                s->SetText(GameTexts::GetText("MUSIC"));
            if (auto* t = WidgetOf<ComponentText>(headerText)) t->SetText(TitleText(isPlayfield));
            // The exit row carries another label in a mission, and the widgets after it exist only
            // on the world map.
            if (!isPlayfield) {
                if (auto* row = WidgetOf<ComponentFullButton>(exitButtonComponent))
                    row->SetText(0, GameTexts::GetText("STOP_GAME"));
                if (auto* t = WidgetOf<ComponentMultilineText>(detailText))
                    t->SetText(VersionLine(MaskedUserID(userID)));
                if (auto* row = WidgetOf<ComponentFullButton>(subMenuButton)) {
                    row->SetText(0, GameTexts::GetText("NOTIFICATIONS"));
                    row->SetText(1, GameTexts::GetText("MORE"));
                }
                SetCloudRowTexts();
                if (auto* t = WidgetOf<ComponentMultilineText>(cloudSaveText)) t->SetText(GetCloudSaveText());
            }
            // The texts may wrap to another number of lines.
            UpdateHeight();
            break;
        }
        case ET::GAME_EVENT_LONGPRESS_REMINDER: {
            const GameManager* gm = GameManager::instance;
            // No tip appears while showMenuMore is set, nor without a cloud row, as in a mission.
            if (gm && gm->showMenuMore) break;
            if (cloudSaveButton.IsValid()) ShowOverwriteReminder();
            break;
        }
        case ET::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME:
            if (auto* row = WidgetOf<ComponentFullButton>(cloudSaveButton)) {
                // Remembered because SetCloudRowTexts would otherwise put the load label back on a
                // language change. The NONE event below keeps a further tap from asking for a
                // second restore.
                restoreStarted = true;
                row->SetText(0, GameTexts::GetText("PLEASE_WAIT"));
                row->SetClickEvent(0, ET::NONE);
            }
            break;
        default:
            break;
    }
}

void MenuComponentConfig::SetCloudRowTexts() {
    auto* row = WidgetOf<ComponentFullButton>(cloudSaveButton);
    if (!row) return;
    const GameManager* gm = GameManager::instance;
    const ServerConfig* sc = gm ? gm->GetServerConfig() : nullptr;
    // The age in the snapshot dates from building, so the mere passing of time cannot change the
    // kind of row under the existing buttons. Indexes 0 and 1 follow the order in which
    // AddCloudSection added them.
    switch (CloudRowFor(Snapshot(), sc && sc->restoreBackupDeclined)) {
        case CloudRow::CONNECT:
            row->SetText(0, GameTexts::GetText("CONNECT_WITH_GOOGLE"));
            break;
        case CloudRow::LOAD_OR_OVERWRITE:
            row->SetText(0, GameTexts::GetText("UPLOAD_SAVEGAME_LOAD_BACKUP"));
            row->SetText(1, GameTexts::GetText("UPLOAD_SAVEGAME_OVERWRITE"));
            break;
        case CloudRow::UPLOAD:
            row->SetText(0, GameTexts::GetText("UPLOAD_SAVEGAME"));
            break;
        case CloudRow::NONE:
            break;
    }
    // A started restore keeps its button waiting in any language.
    if (restoreStarted) row->SetText(0, GameTexts::GetText("PLEASE_WAIT"));
}

void MenuComponentConfig::ShowOverwriteReminder() {
    const engine::SceneObject* row = cloudSaveButton.Get();
    if (!row) return;
    auto* tip = PrefabFactory::CreateWith<InfoTouchText>(PrefabFactory::INFO_TOUCH_TEXT);
    if (!tip) return;
    const engine::Vec3 at = row->WorldPosition();
    // The offsets are in reference pixels and need the panel's scale: a width of 1000 at scale 0.5
    // puts the tip 0.73 * 1000 * 0.5 = 365 to the right of the row's position and 54 above it.
    tip->Create(GameTexts::GetText("OVERWRITE_CONFIRM"), "", at.x + REMINDER_X_SHARE * width * scale,
                at.y + REMINDER_OFFSET_Y * scale, REMINDER_Z);
    tip->SetAutoTimeout(REMINDER_SECONDS);
    tip->Object().transform.localPosition = {0, 0, 0};
    tip->Object().transform.localScale = {1, 1, 1};
}
