#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Expected.h"

class CraftingManager;
class FoodProductionManager;
class GameManager;
class HintManager;
class LevelProgressManager;
class PlayerData;
class RecipeManager;
class TutorialManager;
class WarehouseManager;
class WeaponManager;

// Writes the game's state into one text file per slot in the data folder and reads it back.
//
// File format: "savedGames<slot>.gd", ASCII only, no byte-order mark, each line ended by a line
// feed (a reader accepts LF, CR LF and CR). Line 1 is the version "4"; lines 2 to 10 are one
// manager each, as a JSON object of its saved fields in declaration order without whitespace:
//   2 WarehouseManager, 3 RecipeManager, 4 PlayerData, 5 WeaponManager, 6 FoodProductionManager,
//   7 LevelProgressManager, 8 TutorialManager, 9 HintManager, 10 CraftingManager.
// Line 4 is CRYPT (UTF-16LE, DES-CBC with PKCS#7 padding and the key as IV, Base64); the others
// are COMPRESS (UTF-16LE, one gzip member, Base64). The key is SaveKey's. A file written by
// one build must load in the next, so none of this may change.
//
// Autosaves rotate over the files 0, 2 and 4; preference "current_savegame_slot" names the
// newest one written. Loading the autosave tries that file and then the two older ones.
//
// Damaged files never cost the player a newer one. A file of the current version must have all
// ten lines and each section every member its manager writes (so a field added to a saved
// manager needs a new version); the version line must be one of the known versions. Before an
// autosave replaces a file that does not read as a save, the file is set aside beside it as
// "<name>.bad", "<name>.bad1", ...; if it cannot be, the autosave goes to the next file of the
// rotation. Without a valid preference the newest readable autosave is loaded and followed.
class SaveGame {
public:
    // How a line is encoded.
    enum class CryptMode : int { PLAIN = 0, CRYPT = 1, COMPRESS = 2 };

    // Slot numbers.
    static constexpr int AUTOSAVE = 0;                  // the rotating autosave (files 0, 2, 4)
    static constexpr int SAVE_SLOT_1 = 1;               // not used
    static constexpr int AUTOSAVE_SLOT_2 = 2;           // second file of the autosave rotation
    static constexpr int AUTOSAVE_TMP = 3;              // not used
    static constexpr int AUTOSAVE_SLOT_3 = 4;           // third file of the autosave rotation
    static constexpr int AUTOSAVE_BACKUP_FIREBASE = 5;  // the copy downloaded from the cloud
    static constexpr int AUTOSAVE_RESET = 6;            // saved just before a game reset
    static constexpr int AUTOSAVE_RESET_HARD = 7;       // the same, while in hard mode
    // Slots 0 to LAST_SLOT have files.
    static constexpr int LAST_SLOT = 7;

    // The version written as line 1, and the number stamped into the player record.
    static constexpr const char* CURRENT_SAVEGAME_VERSION = "4";
    static constexpr int CURRENT_SAVEGAME_VERSION_NUMBER = 4;
    // Preference naming the newest autosave file (0, 2 or 4).
    static constexpr const char* SLOT_PREFERENCE = "current_savegame_slot";
    // Lines of a complete file.
    static constexpr int LINE_COUNT = 10;
    // Bytes of a save file, and of one decoded section, that a reader accepts at most; the
    // files stay far below, so anything larger is damage.
    static constexpr std::size_t MAX_FILE_SIZE = 16 * 1024 * 1024;
    static constexpr std::size_t MAX_SECTION_SIZE = 16 * 1024 * 1024;

    // The nine JSON texts of one save, in line order 2 to 10.
    struct Sections {
        std::string jsonWarehouse;
        std::string jsonRecipe;
        std::string jsonPlayerData;
        std::string jsonWeapon;
        std::string jsonFood;
        std::string jsonLevel;
        std::string jsonTutorial;
        std::string jsonHints;
        std::string jsonCraft;
    };

    // The nine saved managers of one game: a loaded set waiting to be installed, or the
    // game manager's own while they are swapped.
    struct Managers {
        Managers();
        ~Managers();
        Managers(Managers&&) noexcept;
        Managers& operator=(Managers&&) noexcept;

        std::unique_ptr<WarehouseManager> warehouseManager;
        std::unique_ptr<RecipeManager> recipeManager;
        std::unique_ptr<PlayerData> playerData;
        std::unique_ptr<WeaponManager> weaponManager;
        std::unique_ptr<FoodProductionManager> foodProductionManager;
        std::unique_ptr<LevelProgressManager> levelProgressManager;
        std::unique_ptr<TutorialManager> tutorialManager;
        std::unique_ptr<HintManager> hintManager;
        std::unique_ptr<CraftingManager> craftingManager;
    };

    // What reading a file gave: the managers, or the one line to log (empty when the failure is
    // silent, as for a missing file or a debug-only version).
    struct ReadResult {
        // The managers read, or null when the file cannot be loaded.
        std::unique_ptr<Managers> managers;
        // The line to log for a file that cannot be loaded; empty for a silent rejection.
        std::string failure;
    };

    // One save the game asked for.
    struct SaveRequest {
        // The slot asked for.
        int slot = AUTOSAVE;
        // Also upload the save.
        bool forcePushSavegame = false;
        // Made by SaveOnLeave: not held back by the interval since the last save.
        bool onLeave = false;
        bool operator==(const SaveRequest&) const = default;
    };

    SaveGame() = delete;

    // --- saving and loading the game manager's state ---
    // Saves into the slot; failures are logged. For AUTOSAVE: skipped while a loading state runs
    // or within 3 seconds of session play of the last autosave, unless forcePushSavegame, which
    // also asks the cloud backup to upload. True once the file is written.
    static bool Save(int slot, bool forcePushSavegame = false);
    // The save made when the app goes to the background or the game exits: never held back by
    // the 3-second guard (the player may not come back). Like every autosave it is skipped while
    // the start-up loading has not yet read the autosave, so that a new game's state never
    // replaces the file about to be loaded. Not forced: nothing is uploaded unless due.
    static bool SaveOnLeave(int slot);
    // Holds the game paused and starts the download of the cloud backup into
    // AUTOSAVE_BACKUP_FIREBASE, which the main loop then loads; true at once.
    static bool LoadBackupFromFirebase();
    // Another platform's backup: false, nothing happens.
    static bool LoadBackupFromGameCenter() { return false; }
    // Loads the slot (AUTOSAVE: the newest autosave, then the two older ones) and installs its
    // managers in the game manager; true on success. A failed attempt leaves the game as it was.
    static bool Load(int slot);

    // --- the file format ---
    // The nine managers as JSON; a missing manager gives an empty text.
    static Sections Serialise(const WarehouseManager* warehouse, const RecipeManager* recipes,
                              const PlayerData* player, const WeaponManager* weapons,
                              const FoodProductionManager* food, const LevelProgressManager* levels,
                              const TutorialManager* tutorials, const HintManager* hints,
                              const CraftingManager* crafting);
    // The text of a whole file; fails if a line cannot be encoded.
    static engine::Expected<std::string> EncodeFile(const Sections& sections);
    // Reads the lines of a file into a new set of managers, checked but not yet post-loaded.
    // The tutorial, hint and crafting managers stay empty when their lines are missing.
    static ReadResult ReadFile(const std::vector<std::string>& lines);

    // --- codecs ---
    // Encodes and decodes one line; a mode outside the three leaves the text unchanged.
    static engine::Expected<std::string> Crypt(std::string_view text, CryptMode cm);
    static engine::Expected<std::string> Decrypt(std::string_view text, CryptMode cm);
    // COMPRESS both ways.
    static engine::Expected<std::string> Compress(std::string_view text);
    static engine::Expected<std::string> Decompress(std::string_view text);

    // --- files ---
    // "savedGames<slot>.gd".
    static std::string FileName(int slot);
    // The slot's file exists.
    static bool Exists(int slot);
    // Deletes the slot's file if it exists.
    static void Delete(int slot);
    // The newest autosave file, which the next autosave follows: the one the preference names;
    // when the preference is absent or names no autosave file (lost or damaged preferences),
    // the newest readable autosave; with none, 0.
    static int CurrentAutosaveFile();
    // The autosave files that read as saves, newest first: by the player record's
    // lastSavegameTime, and where that is equal (or missing, 0) by the file's modification
    // time. Why each other existing file cannot be read is logged.
    static std::vector<int> ReadableAutosavesNewestFirst();
    // Restart count of the player record in the cloud copy (file 5); 0 when it cannot be read.
    static int GetCloudsaveSGR();

    // Every save asked for since the start (or since a test cleared it), oldest first.
    static inline std::vector<SaveRequest> requests;

private:
    enum class AutosaveKind : int { ORDINARY = 0, FORCED = 1, PAUSE_OR_EXIT = 2 };

    static bool SaveGameState(int slot, bool forcePushSavegame, AutosaveKind kind);
    // Before an autosave replaces a file: a file that does not read as a save (or a folder or
    // pipe in its place) is set aside under a ".bad" name. False if it stays in the way.
    static bool ClearAutosaveTarget(int file);
    static bool LoadFile(int file);
    static bool Install(GameManager& gm, Managers loaded, std::string& why);
    // The file the preference names, if it names an autosave file.
    static std::optional<int> NamedAutosaveFile();
    // A slot's file read into a checked set of managers, nothing installed. Nothing, with an
    // empty failure, for a missing file, a silent rejection or a read failure the data folder
    // has logged; else the failure names the file.
    static ReadResult ReadSlotFile(int file);
};
