#pragma once

// Writes and reads the save files (one per slot in the data folder) and installs a loaded game.
// Nothing is written or read yet: Save and Load report failure.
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

    SaveGame() = delete;

    // Saves the game into the slot; forcePushSavegame also uploads it. True once written.
    static bool Save(int slot, bool forcePushSavegame = false);
    // Loads the slot and installs its state; true on success.
    static bool Load(int slot);
};
