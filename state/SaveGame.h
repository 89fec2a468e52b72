#pragma once

#include <vector>

// Writes and reads the save files (one per slot in the data folder) and installs a loaded game.
// Nothing is written or read yet: Save and Load report failure, and the requests are only noted.
class SaveGame {
public:
    // Slot numbers.
    static constexpr int AUTOSAVE = 0;                  // the rotating autosave (files 0, 2, 4)
    static constexpr int SAVE_SLOT_1 = 1;               // not used
    static constexpr int AUTOSAVE_SLOT_2 = 2;           // second file of the autosave rotation
    static constexpr int AUTOSAVE_TMP = 3;              // not used
    static constexpr int AUTOSAVE_SLOT_3 = 4;           // third file of the autosave rotation
    static constexpr int AUTOSAVE_BACKUP_FIREBASE = 5;  // the copy downloaded from the cloud
    static constexpr int AUTOSAVE_RESET = 6;            // saved just before a game reset
    static constexpr int AUTOSAVE_RESET_HARD = 7;       // the same, while in hard mode

    // One save the game asked for.
    struct SaveRequest {
        int slot = AUTOSAVE;
        // Also upload the save.
        bool forcePushSavegame = false;
        // Made by SaveOnLeave: not held back by the interval since the last save.
        bool onLeave = false;
        bool operator==(const SaveRequest&) const = default;
    };

    SaveGame() = delete;

    // Saves the game into the slot; forcePushSavegame also uploads it. An ordinary autosave is
    // skipped while a loading state runs and within 3 seconds of the last one. True once written.
    static bool Save(int slot, bool forcePushSavegame = false);
    // The save made when the game goes to the background or exits: never held back by the
    // 3-second interval (the player may not come back), still skipped while a loading state runs
    // that has not yet installed the managers.
    static bool SaveOnLeave(int slot);
    // Loads the slot and installs its state; true on success.
    static bool Load(int slot);

    // Every save asked for since the start (or since a test cleared it), oldest first.
    static inline std::vector<SaveRequest> requests;
};
