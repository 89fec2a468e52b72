// The save file's format: the line codecs, the ten lines and the reading of a file into a new,
// checked set of managers.

#include <algorithm>
#include <utility>

#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Des.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Utf16.h"
#include "engine/platform/DataFolder.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/SaveGame.h"
#include "state/SaveGameSection.h"
#include "state/SaveKey.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace {

using engine::Expected;

constexpr const char* NULL_POINTER_MESSAGE = "Savegame loading failed, Null-Pointer expection...";
constexpr const char* MISSING_MESSAGE = "Something is missing...";
constexpr const char* DECRYPT_MESSAGE = "Unable to decrypt : ";
constexpr const char* REJECTED_MESSAGE = "Savegame data rejected : ";

// Lines 2 to 10 by index 0 to 8: the manager's name (for log lines) and its codec.
struct LineInfo {
    const char* name;
    SaveGame::CryptMode mode;
};
constexpr std::array<LineInfo, 9> LINES{{
    {"WarehouseManager", SaveGame::CryptMode::COMPRESS},
    {"RecipeManager", SaveGame::CryptMode::COMPRESS},
    {"PlayerData", SaveGame::CryptMode::CRYPT},
    {"WeaponManager", SaveGame::CryptMode::COMPRESS},
    {"FoodProductionManager", SaveGame::CryptMode::COMPRESS},
    {"LevelProgressManager", SaveGame::CryptMode::COMPRESS},
    {"TutorialManager", SaveGame::CryptMode::COMPRESS},
    {"HintManager", SaveGame::CryptMode::COMPRESS},
    {"CraftingManager", SaveGame::CryptMode::COMPRESS},
}};
// Lines 2 to REQUIRED_LINES must be present; in files of older versions the tutorial, hint
// and crafting lines may be missing.
constexpr std::size_t REQUIRED_LINES = 7;
// Every version a file may carry: 1 and 2 of internal test builds, 3 without the crafting
// line, and the current one.
constexpr std::array<std::string_view, 4> KNOWN_VERSIONS{"1", "2", "3", SaveGame::CURRENT_SAVEGAME_VERSION};

// A version line for a log line: at most a few characters, control and non-ASCII bytes shown
// as '?'.
std::string Shown(std::string_view version) {
    constexpr std::size_t SHOWN = 16;
    std::string out = "\"";
    for (const char c : version.substr(0, SHOWN)) {
        const auto b = static_cast<unsigned char>(c);
        out += (b < 0x20 || b >= 0x7f) ? '?' : c;
    }
    out += version.size() > SHOWN ? "...\"" : "\"";
    return out;
}

Expected<std::string> EncodeCrypt(std::string_view text) {
    Expected<engine::Bytes> utf16 = engine::Utf16::Encode(text);
    if (!utf16) return Expected<std::string>::Failure(utf16.Error());
    const engine::Des::Key key = SaveKey::Get();
    return engine::Base64::Encode(engine::Des::Encrypt(*utf16, key, key));
}

Expected<std::string> DecodeCrypt(std::string_view text) {
    Expected<engine::Bytes> cipher = engine::Base64::Decode(text);
    if (!cipher) return Expected<std::string>::Failure(cipher.Error());
    const engine::Des::Key key = SaveKey::Get();
    Expected<engine::Bytes> plain = engine::Des::Decrypt(*cipher, key, key);
    if (!plain) return Expected<std::string>::Failure(plain.Error());
    return engine::Utf16::Decode(*plain);
}

// A section read into a new manager; fails with the line to log.
template <class M>
bool ReadSection(const std::string& json, std::size_t index, engine::Json::Members members,
                 std::unique_ptr<M>& out, std::string& failure) {
    auto m = std::make_unique<M>();
    std::string why;
    switch (SaveGameSection::Read(json, *m, why, members)) {
        case SaveGameSection::ReadOutcome::READ:
            break;
        case SaveGameSection::ReadOutcome::UNREADABLE:
            failure = std::string(DECRYPT_MESSAGE) + LINES[index].name + ": " + why;
            return false;
        case SaveGameSection::ReadOutcome::REJECTED:
            failure = std::string(REJECTED_MESSAGE) + LINES[index].name + ": " + why;
            return false;
    }
    SaveDataCheck check;
    if (!SaveGameSection::Check(*m, check)) {
        failure = std::string(REJECTED_MESSAGE) + LINES[index].name + ": " + check.Failure();
        return false;
    }
    out = std::move(m);
    return true;
}

}  // namespace

// --- codecs ---

Expected<std::string> SaveGame::Crypt(std::string_view text, CryptMode cm) {
    switch (cm) {
        case CryptMode::PLAIN:
            return std::string(text);
        case CryptMode::CRYPT:
            return EncodeCrypt(text);
        case CryptMode::COMPRESS:
            return Compress(text);
    }
    return std::string(text);
}

Expected<std::string> SaveGame::Decrypt(std::string_view text, CryptMode cm) {
    switch (cm) {
        case CryptMode::PLAIN:
            return std::string(text);
        case CryptMode::CRYPT:
            return DecodeCrypt(text);
        case CryptMode::COMPRESS:
            return Decompress(text);
    }
    return std::string(text);
}

Expected<std::string> SaveGame::Compress(std::string_view text) {
    Expected<engine::Bytes> utf16 = engine::Utf16::Encode(text);
    if (!utf16) return Expected<std::string>::Failure(utf16.Error());
    Expected<engine::Bytes> gzip = engine::Gzip::Compress(*utf16);
    if (!gzip) return Expected<std::string>::Failure(gzip.Error());
    return engine::Base64::Encode(*gzip);
}

Expected<std::string> SaveGame::Decompress(std::string_view text) {
    Expected<engine::Bytes> gzip = engine::Base64::Decode(text);
    if (!gzip) return Expected<std::string>::Failure(gzip.Error());
    Expected<engine::Bytes> utf16 = engine::Gzip::Decompress(*gzip, MAX_SECTION_SIZE);
    if (!utf16) return Expected<std::string>::Failure(utf16.Error());
    return engine::Utf16::Decode(*utf16);
}

// --- the ten lines ---

std::string SaveGame::FileName(int slot) { return "savedGames" + std::to_string(slot) + ".gd"; }

SaveGame::Sections SaveGame::Serialise(const WarehouseManager* warehouse, const RecipeManager* recipes,
                                       const PlayerData* player, const WeaponManager* weapons,
                                       const FoodProductionManager* food, const LevelProgressManager* levels,
                                       const TutorialManager* tutorials, const HintManager* hints,
                                       const CraftingManager* crafting) {
    const auto write = [](const auto* m) { return m ? SaveGameSection::Write(*m) : std::string(); };
    Sections s;
    s.jsonWarehouse = write(warehouse);
    s.jsonRecipe = write(recipes);
    s.jsonPlayerData = write(player);
    s.jsonWeapon = write(weapons);
    s.jsonFood = write(food);
    s.jsonLevel = write(levels);
    s.jsonTutorial = write(tutorials);
    s.jsonHints = write(hints);
    s.jsonCraft = write(crafting);
    return s;
}

Expected<std::string> SaveGame::EncodeFile(const Sections& s) {
    const std::array<const std::string*, 9> texts{&s.jsonWarehouse, &s.jsonRecipe, &s.jsonPlayerData,
                                                  &s.jsonWeapon,    &s.jsonFood,   &s.jsonLevel,
                                                  &s.jsonTutorial,  &s.jsonHints,  &s.jsonCraft};
    std::string file = std::string(CURRENT_SAVEGAME_VERSION) + "\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Expected<std::string> line = Crypt(*texts[i], LINES[i].mode);
        if (!line) return Expected<std::string>::Failure(std::string(LINES[i].name) + ": " + line.Error());
        file += *line;
        file += '\n';
    }
    return file;
}

SaveGame::ReadResult SaveGame::ReadFile(const std::vector<std::string>& lines) {
    ReadResult result;
    if (lines.size() < REQUIRED_LINES) {
        result.failure = NULL_POINTER_MESSAGE;
        return result;
    }
    for (std::size_t i = 0; i < REQUIRED_LINES; ++i) {
        if (lines[i].empty()) {
            result.failure = MISSING_MESSAGE;
            return result;
        }
    }
    const std::string& version = lines[0];
    if (std::find(KNOWN_VERSIONS.begin(), KNOWN_VERSIONS.end(), version) == KNOWN_VERSIONS.end()) {
        result.failure = std::string(REJECTED_MESSAGE) + "version " + Shown(version) + " is not known";
        return result;
    }
    // Versions 1 and 2 were internal test builds' formats.
    if ((version == "1" || version == "2") && !GameManager::DEBUG_INTERNAL_VERSION) return result;
    // A file of the current version is written whole: a missing or empty line, or a section
    // without a member its manager always writes, is damage (a deleted line shifts the later
    // sections into the wrong managers), not an older file. The crafting line came with
    // version 4; older files may hold anything after line 9 and may lack lines 8 and 9.
    const bool current = version == CURRENT_SAVEGAME_VERSION;
    if (current) {
        if (lines.size() < static_cast<std::size_t>(LINE_COUNT)) {
            result.failure = NULL_POINTER_MESSAGE;
            return result;
        }
        for (std::size_t i = REQUIRED_LINES; i < static_cast<std::size_t>(LINE_COUNT); ++i) {
            if (lines[i].empty()) {
                result.failure = MISSING_MESSAGE;
                return result;
            }
        }
    }
    const std::size_t lineCount =
        std::min(lines.size(), current ? static_cast<std::size_t>(LINE_COUNT) : std::size_t{9});
    const engine::Json::Members members = current ? engine::Json::Members::ALL : engine::Json::Members::ANY;

    // Decode every line first; an empty JSON text of lines 8 to 10 means a fresh manager.
    std::array<std::string, 9> json;
    for (std::size_t i = 1; i < lineCount; ++i) {
        const std::size_t index = i - 1;
        if (lines[i].empty()) continue;  // lines 8 to 10 only: the first seven were checked
        Expected<std::string> text = Decrypt(lines[i], LINES[index].mode);
        if (!text) {
            result.failure = std::string(DECRYPT_MESSAGE) + LINES[index].name + ": " + text.Error();
            return result;
        }
        json[index] = std::move(*text);
        // A required section that decodes to nothing is damage, not a new game.
        if (json[index].empty() && i < REQUIRED_LINES) {
            result.failure = MISSING_MESSAGE;
            return result;
        }
    }

    auto m = std::make_unique<Managers>();
    std::string& failure = result.failure;
    if (!ReadSection(json[0], 0, members, m->warehouseManager, failure) ||
        !ReadSection(json[1], 1, members, m->recipeManager, failure) ||
        !ReadSection(json[2], 2, members, m->playerData, failure) ||
        !ReadSection(json[3], 3, members, m->weaponManager, failure) ||
        !ReadSection(json[4], 4, members, m->foodProductionManager, failure) ||
        !ReadSection(json[5], 5, members, m->levelProgressManager, failure))
        return result;
    // A section that decodes to no text at all is the writer's mark of a missing manager.
    if (!json[6].empty() && !ReadSection(json[6], 6, members, m->tutorialManager, failure)) return result;
    if (!json[7].empty() && !ReadSection(json[7], 7, members, m->hintManager, failure)) return result;
    if (!json[8].empty() && !ReadSection(json[8], 8, members, m->craftingManager, failure)) return result;

    result.managers = std::move(m);
    return result;
}
