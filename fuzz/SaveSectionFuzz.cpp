// One save line per section: the input's first byte picks the line ('2' to '9' lines 2 to 9, ':'
// line 10, any other byte one of them too), the rest is that section's JSON text. The section is
// read and checked as the loader reads and checks each line of a file of the current version;
// one that passes is encoded as the writer encodes its line, put into a readable save file in
// place of that line, and the file must then load through the loader, post-loading included.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/units/WeaponManager.h"
#include "engine/codec/Expected.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SaveFuzzGame.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/SaveDataCheck.h"
#include "state/SaveGame.h"
#include "state/SaveGameSection.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace {

// Lines 2 to 10 by index 0 to 8; the player record's line is enciphered, the others compressed.
constexpr std::size_t SECTIONS = 9;
constexpr std::size_t PLAYER_SECTION = 2;

// The section read into a new manager and checked, as the loader does.
template <class M>
bool Reads(std::string_view json) {
    auto m = std::make_unique<M>();
    std::string why;
    if (SaveGameSection::Read(json, *m, why, engine::Json::Members::ALL) !=
        SaveGameSection::ReadOutcome::READ)
        return false;
    SaveDataCheck check;
    return SaveGameSection::Check(*m, check);
}

bool SectionReads(std::size_t section, std::string_view json) {
    switch (section) {
        case 0:
            return Reads<WarehouseManager>(json);
        case 1:
            return Reads<RecipeManager>(json);
        case 2:
            return Reads<PlayerData>(json);
        case 3:
            return Reads<WeaponManager>(json);
        case 4:
            return Reads<FoodProductionManager>(json);
        case 5:
            return Reads<LevelProgressManager>(json);
        case 6:
            return Reads<TutorialManager>(json);
        case 7:
            return Reads<HintManager>(json);
        default:
            return Reads<CraftingManager>(json);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SaveFuzzGame::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return -1;
    const std::size_t section = static_cast<uint8_t>(data[0] - '2') % SECTIONS;
    const std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!SectionReads(section, json)) return 0;

    // Text the writer cannot encode (not UTF-8) never stands in a file.
    const SaveGame::CryptMode mode =
        section == PLAYER_SECTION ? SaveGame::CryptMode::CRYPT : SaveGame::CryptMode::COMPRESS;
    const engine::Expected<std::string> line = SaveGame::Crypt(json, mode);
    if (!line) return 0;
    fuzz::SaveFuzzGame& game = fuzz::SaveFuzzGame::Get();
    std::vector<std::string> lines = game.ValidLines();
    lines[section + 1] = *line;
    std::string file;
    for (const std::string& l : lines) file += l + '\n';
    fuzz::Expect(game.Check(file), "a section that passes its checks does not load in a file");
    return 0;
}
