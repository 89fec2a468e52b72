#pragma once

#include <cstdint>
#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

// The panel of the settings. On the world map, top to bottom: the title, the music and effect
// volumes, the cloud backup's explanation and its button row, the buttons to the notification
// settings and the further options, the version line and the button that ends the game. In a
// mission: the title, the volumes, the screen shake, whether the drone is called after a victory,
// a spacer, the action buttons' set-up text, their position, whether they are swapped, and the
// button that abandons the mission.
//
// Every control only sends its event; the game manager, the HUD and the sound manager act on it.
// The panel itself answers a language change (all its texts again), the long-press reminder of
// the negative upload button (a tooltip) and the start of a backup restore (its button waits).
// The cloud state is read once, when the panel is built.
class MenuComponentConfig : public MenuBaseComponent, public GameEventReceiver {
public:
    // Ticks of the game clock per second.
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // A backup older than this offers the upload button; seconds.
    static constexpr int64_t UPLOAD_OFFER_AGE = 3600;
    // A backup younger than this counts as recent (the disabled prefix); seconds.
    static constexpr int64_t RECENT_BACKUP_AGE = 129'600;
    // The tooltip of the negative upload button: its place from the cloud row (a share of the
    // panel width, reference pixels up), depth and seconds on screen.
    static constexpr float REMINDER_X_SHARE = 0.73f;
    static constexpr float REMINDER_OFFSET_Y = 108;
    static constexpr float REMINDER_Z = -20;
    static constexpr float REMINDER_SECONDS = 3.5f;
    // The gap between the action-button texts and the drone checkbox, reference pixels.
    static constexpr float MISSION_SPACER = 32;
    // The key of the line before the version.
    static constexpr const char* LEGAL_NOTICE_KEY = "LEGAL_NOTICE";

    // What the cloud section is built from, read once.
    struct CloudSnapshot {
        // The backup uses the first provider (else the other one).
        bool isGoogle = true;
        // Below 1: cloud sign-in not wanted.
        int authStatus = 0;
        // Ticks of the last backup, 0 if none, and ticks since then.
        int64_t saveGameDate = 0;
        int64_t timeDifSinceLastCloudSave = 0;
        // The cloud user record has arrived.
        bool connected = false;
    };
    // The cloud button row's content.
    enum class CloudRow { NONE, CONNECT, LOAD_OR_OVERWRITE, UPLOAD };
    static CloudRow CloudRowFor(const CloudSnapshot& c, bool restoreBackupDeclined);
    // The cloud explanation.
    static std::string CloudSaveTextFor(const CloudSnapshot& c, bool restoreBackupDeclined, int totalStars);
    // The first 8 characters of a longer id followed by "xxx"; "xxx" alone for a shorter one.
    static std::string MaskedUserID(const std::string& userID);
    // The legal notice, the version and the masked id, and the credits below.
    static std::string VersionLine(const std::string& maskedUserID);

    // The widgets, bottom up; registers on the bus.
    void AddComponents() override;
    // The widgets' disposal, then leaves the bus.
    void Dispose() override;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;
    // The cloud explanation for the snapshot taken at building.
    std::string GetCloudSaveText() const;
    void SetIsPlayfield(bool p) { isPlayfield = p; }

    engine::ObjectHandle headerText;
    engine::ObjectHandle detailText;
    engine::ObjectHandle exitButtonComponent;
    engine::ObjectHandle subMenuButton;
    engine::ObjectHandle cloudSaveButton, cloudSaveText;
    engine::ObjectHandle positionCheckbox, positionSlider, positionText, positionSpacer;
    engine::ObjectHandle callDroneCheckbox, screenShakeSlider;
    engine::ObjectHandle volumeSliderSFX, volumeSliderMusic;
    bool isPlayfield = false;
    bool isGoogle = true;
    int64_t saveGameDate = 0;
    int64_t timeDifSinceLastCloudSave = 0;
    int authStatus = 0;
    bool connected = false;
    std::string userID;
    // A backup restore has started: the cloud row's first button waits for it.
    bool restoreStarted = false;

private:
    CloudSnapshot Snapshot() const;
    // The title, with the hard-mode suffix.
    static std::string TitleText(bool playfield);
    void AddCloudSection();
    void AddMissionControls();
    // The labels of the cloud row by its rule now.
    void SetCloudRowTexts();
    void ShowOverwriteReminder();
};
