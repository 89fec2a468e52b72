// The save file across two starts of the real game, headless, from an empty data folder: the
// first start plays and leaves by the game's own exit, the second start loads what it wrote.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/App.h"
#include "engine/app/RunOptions.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "state/PlayerData.h"
#include "state/SaveKey.h"
#include "state/WarehouseManager.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/state/SaveGameTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Watches the game from inside the run. Once the world map has been shown for `worldMapSeconds`
// of game time it writes what it sees to `resultFile` and ends the run: by the game's own exit
// (what the exit event and the back key on the legal screen do), or by a plain quit.
class SaveFileProbe : public engine::Behaviour {
public:
    double worldMapSeconds = 60;
    bool exitByGame = true;
    std::string resultFile;

    void Update(float dt) override {
        GameManager* gm = GameManager::instance;
        if (done_ || !gm || gm->isLoading || !gm->showWorldMap) return;
        shown_ += dt;
        if (shown_ < worldMapSeconds) return;
        done_ = true;
        std::ofstream out(resultFile);
        out << "worldMapSeconds " << shown_ << "\n";
        out << "legalShown " << (gm->needsAcceptLegal || gm->showMenuLegal) << "\n";
        if (const PlayerData* pd = gm->playerData.get()) {
            out << "cash " << pd->cash << "\n";
            out << "sessionCount " << pd->sessionCount << "\n";
            out << "sessionPlayTimeHP " << pd->sessionPlayTimeHP << "\n";
        }
        if (const WarehouseManager* wm = gm->warehouseManager.get()) {
            out << "stacks " << wm->warehouseStorage.size() << "\n";
            for (const LootStorage& ls : wm->warehouseStorage)
                out << "stack " << static_cast<int>(ls.lootType) << " " << ls.amount << "\n";
        }
        out.close();
        if (exitByGame) gm->CloseApplication();
        engine::SystemInfo::RequestQuit();
    }

private:
    bool done_ = false;
    double shown_ = 0;
};

using e2e::InChild;

struct Start {
    std::string dataDir;
    std::string script;
    std::string logFile;
    std::string resultFile;
    double worldMapSeconds = 60;
    bool exitByGame = true;
};

// One start of the game as the program makes it, with the probe beside the loader.
int RunGame(const Start& s) {
    engine::RunOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    options.dataDir = s.dataDir;
    options.script = s.script;
    options.logFile = s.logFile;
    options.seed = 11;
    options.now = "2025-03-01T12:00:00";
    options.skipIntro = true;
    options.seconds = 600;  // a safety net; the probe ends the run long before
    engine::App app(options);
    if (!app.Init()) return 3;
    RegisterGameComponents();
    return app.Run([&s] {
        PrefabFactory::Create("Prefabs/Loader");
        auto* probe = engine::Scene::Get().CreateObject("save file probe")->AddComponent<SaveFileProbe>();
        probe->worldMapSeconds = s.worldMapSeconds;
        probe->exitByGame = s.exitByGame;
        probe->resultFile = s.resultFile;
    });
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The probe's lines as key -> rest of the line (repeated keys keep every value, in order).
std::multimap<std::string, std::string> Results(const std::string& path) {
    std::multimap<std::string, std::string> out;
    std::istringstream in(ReadAll(path));
    std::string line;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        out.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
    }
    return out;
}

std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(ReadAll(log));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("[error]", 0) == 0) errors.push_back(line);
    return errors;
}

using e2e::Decode;

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = "/tmp/quorbel-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        data = base + "/data";
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(base, ec);
    }
    void WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(base + "/" + name) << text;
    }

    std::string base, data;
};

TEST_F(SaveFileTest, TheGamesOwnExitLeavesAnAutosaveThatTheNextStartLoads) {
    // The first start: the legal consent's "yes", then a minute on the world map with a few
    // gestures, then the game's own exit.
    std::string script = "# accept the legal consent, then touch the map\n@3s tap 796 215\n";
    for (int i = 0; i < 40; ++i) script += "@" + std::to_string(4 + i * 0.5) + "s tap 640 360\n";
    script += "@40s drag 900 300 300 300 0.5s\n@50s pinch 640 360 100 300 20f\n@60s wheel 0.1\n";
    WriteScript("first.txt", script);
    Start first{data, base + "/first.txt", base + "/first.log", base + "/first.result"};
    ASSERT_EQ(InChild([&] { return RunGame(first); }), 0) << ReadAll(first.logFile);
    const auto r1 = Results(first.resultFile);
    ASSERT_EQ(r1.count("worldMapSeconds"), 1u) << "the world map was never shown\n" << ReadAll(first.logFile);
    EXPECT_EQ(r1.find("legalShown")->second, "0");
    EXPECT_TRUE(ErrorLines(first.logFile).empty()) << ReadAll(first.logFile);

    // The data folder holds the autosave in the save-file format.
    ASSERT_TRUE(fs::exists(data + "/savedGames2.gd")) << ReadAll(first.logFile);
    EXPECT_FALSE(fs::exists(data + "/savedGames0.gd"));
    EXPECT_FALSE(fs::exists(data + "/savedGames4.gd"));
    const auto prefs = nlohmann::json::parse(ReadAll(data + "/preferences.json"));
    EXPECT_EQ(prefs["current_savegame_slot"], 2);
    const std::vector<std::string> lines = Decode(data + "/savedGames2.gd");
    ASSERT_EQ(lines.size(), 10u) << "the decoding script failed";
    EXPECT_EQ(lines[0], "4");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(nlohmann::ordered_json::parse(lines[i]).is_object()) << "line " << i + 1;
    const auto warehouse = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(warehouse["warehouseStorage"][0]["lootType"], static_cast<int>(LootData::LootType::FLESH_1));
    EXPECT_EQ(warehouse["warehouseStorage"][0]["amount"], 100);
    const auto player = nlohmann::json::parse(lines[3]);
    EXPECT_GE(player["sessionPlayTimeHP"].get<double>(), 60.0);
    EXPECT_EQ(player["saveGameVersion"], 4);
    EXPECT_EQ(player["heroUpgradeData"].size(), 3u);

    // The second start loads it: no failure line, no legal consent, one more session, the
    // minute played and the warehouse's starting stock.
    Start second{data, "", base + "/second.log", base + "/second.result", 1, false};
    ASSERT_EQ(InChild([&] { return RunGame(second); }), 0) << ReadAll(second.logFile);
    EXPECT_TRUE(ErrorLines(second.logFile).empty()) << ReadAll(second.logFile);
    EXPECT_NE(ReadAll(second.logFile).find("Save game loaded : savedGames2.gd"), std::string::npos);
    const auto r2 = Results(second.resultFile);
    ASSERT_EQ(r2.count("worldMapSeconds"), 1u) << ReadAll(second.logFile);
    EXPECT_EQ(r2.find("legalShown")->second, "0");
    EXPECT_EQ(r2.find("sessionCount")->second, "1");
    EXPECT_GE(std::stod(r2.find("sessionPlayTimeHP")->second), 60.0);
    EXPECT_EQ(r2.find("stacks")->second, "1");
    EXPECT_EQ(r2.find("stack")->second,
              std::to_string(static_cast<int>(LootData::LootType::FLESH_1)) + " 100");
    // A plain quit saves nothing.
    EXPECT_FALSE(fs::exists(data + "/savedGames4.gd"));
}

TEST_F(SaveFileTest, BackingOutOfTheLegalConsentSavesAndTheProgramsNextStartLoadsIt) {
    const std::string program = std::string(QUORBEL_BINARY_DIR) + "/quorbel";
    if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;
    // The back key, pressed until the legal consent is up, leaves the game there.
    std::string script;
    for (int i = 0; i < 60; ++i) script += "@" + std::to_string(2 + i * 0.5) + "s key escape\n";
    WriteScript("back.txt", script);
    const std::string common =
        " --headless --skip-intro --size 640x360 --now 2025-03-01T12:00:00 --data-dir '" + data + "'";
    ASSERT_EQ(std::system((program + common + " --script '" + base + "/back.txt' --seconds 120 --log '" +
                           base + "/first.log' >/dev/null 2>&1")
                              .c_str()),
              0);
    ASSERT_TRUE(fs::exists(data + "/savedGames2.gd")) << ReadAll(base + "/first.log");
    EXPECT_NE(ReadAll(base + "/first.log").find("Legal screen shown"), std::string::npos);
    EXPECT_EQ(Decode(data + "/savedGames2.gd").size(), 10u);

    ASSERT_EQ(
        std::system(
            (program + common + " --seconds 20 --log '" + base + "/second.log' >/dev/null 2>&1").c_str()),
        0);
    const std::string log = ReadAll(base + "/second.log");
    EXPECT_NE(log.find("Save game loaded : savedGames2.gd"), std::string::npos) << log;
    EXPECT_EQ(log.find("Legal screen shown"), std::string::npos) << log;
    EXPECT_TRUE(ErrorLines(base + "/second.log").empty()) << log;
}

}  // namespace

namespace {

// --- damaged files in the data folder ---

// What a start finds in its data folder. Autosave 0 (cash 111) is older than autosave 2
// (cash 222) by the save time in each; the row damages the preferences, the newest autosave or
// the key file.
struct DamagedStart {
    const char* name;
    // The preferences file's text; null: no file.
    const char* preferences;
    // What stands at autosave 4: "" nothing, "deep" a save whose player record nests a hundred
    // thousand arrays deep, "pipe" a named pipe.
    std::string autosave4;
    // Named pipes in place of the preferences and the key file.
    bool pipes = false;
    // The preferences file cannot be read and is set aside.
    bool preferencesSetAside = false;
};

void PrintTo(const DamagedStart& row, std::ostream* os) { *os << row.name; }

// Fills the data folder as the row says, writing the two autosaves as the game does. Run in a
// child process.
int MakeDataFolder(const DamagedStart& row, const std::string& dataDir) {
    engine::DataFolder::SetRoot(dataDir);
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.Load();
    engine::Clock::SetFixed(engine::Clock::TicksOf(2025, 2, 1, 12));
    GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
    GameManager gm;
    GameManager::instance = &gm;
    save_test::MakeNewGame(gm);
    // From preference 4 the rotation writes file 0, then file 2.
    prefs.SetInt(SaveGame::SLOT_PREFERENCE, 4);
    for (const int64_t cash : {111, 222}) {
        gm.playerData->cash = cash;
        gm.playerData->sessionPlayTimeHP += 10;
        if (!SaveGame::Save(SaveGame::AUTOSAVE)) return 1;
        engine::Clock::Advance(engine::Clock::TICKS_PER_DAY);
    }
    GameManager::instance = nullptr;

    engine::DataFolder::Delete(engine::PreferenceStore::FILE_NAME);
    if (row.preferences) std::ofstream(dataDir + "/preferences.json") << row.preferences;
    if (row.autosave4 == "deep") {
        std::vector<std::string> lines = *engine::DataFolder::ReadLines(SaveGame::FileName(2));
        save_test::SetSection(lines, save_test::PLAYER,
                              save_test::WithDeepMember(save_test::Section(lines, save_test::PLAYER)));
        std::ofstream out(dataDir + "/savedGames4.gd");
        for (const std::string& l : lines) out << l << "\n";
    } else if (row.autosave4 == "pipe" && ::mkfifo((dataDir + "/savedGames4.gd").c_str(), 0600) != 0) {
        return 2;
    }
    if (row.pipes && (::mkfifo((dataDir + "/preferences.json").c_str(), 0600) != 0 ||
                      ::mkfifo((dataDir + "/" + SaveKey::FILE_NAME).c_str(), 0600) != 0))
        return 3;
    return 0;
}

class DamagedDataFolderTest : public SaveFileTest, public ::testing::WithParamInterface<DamagedStart> {};

TEST_P(DamagedDataFolderTest, TheStartFinishesLoadsTheNewestReadableSaveAndOverwritesNothingReadable) {
    const DamagedStart& row = GetParam();
    ASSERT_EQ(InChild([&] { return MakeDataFolder(row, data); }), 0);
    const std::string older = ReadAll(data + "/savedGames0.gd");
    const std::string newer = ReadAll(data + "/savedGames2.gd");
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());

    // The start finishes, shows the world map with the newest readable save, and leaves by the
    // game's own exit, which autosaves.
    Start start{data, "", base + "/run.log", base + "/run.result", 1, true};
    ASSERT_EQ(InChild([&] { return RunGame(start); }), 0) << ReadAll(start.logFile);
    const std::string log = ReadAll(start.logFile);
    EXPECT_NE(log.find("Save game loaded : savedGames2.gd"), std::string::npos) << log;
    const auto result = Results(start.resultFile);
    ASSERT_EQ(result.count("cash"), 1u) << log;
    EXPECT_EQ(result.find("cash")->second, "222");
    EXPECT_EQ(result.find("legalShown")->second, "0");

    // Nothing readable was overwritten: the autosave went to file 4, whatever stood there was
    // set aside, and the preference follows the file written.
    EXPECT_EQ(ReadAll(data + "/savedGames0.gd"), older);
    EXPECT_EQ(ReadAll(data + "/savedGames2.gd"), newer);
    EXPECT_EQ(Decode(data + "/savedGames4.gd").size(), 10u) << log;
    EXPECT_EQ(nlohmann::json::parse(ReadAll(data + "/preferences.json"))["current_savegame_slot"], 4);
    EXPECT_EQ(fs::exists(fs::symlink_status(data + "/savedGames4.gd.bad")), !row.autosave4.empty());
    EXPECT_EQ(fs::exists(fs::symlink_status(data + "/preferences.json.bad")), row.preferencesSetAside);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedFiles, DamagedDataFolderTest,
    ::testing::Values(
        DamagedStart{"DeepNestingInTheNewestAutosave", "{\"current_savegame_slot\": 4}", "deep"},
        DamagedStart{"APipeInPlaceOfTheNewestAutosave", "{\"current_savegame_slot\": 4}", "pipe"},
        DamagedStart{"PipesInPlaceOfThePreferencesAndTheKeyFile", nullptr, "", true, true},
        DamagedStart{"NoPreferences", nullptr, ""},
        DamagedStart{"DamagedPreferences", "{\"current_savegame_slot\": 0", "", false, true},
        DamagedStart{"APreferenceNamingSlot3", "{\"current_savegame_slot\": 3}", ""}),
    [](const ::testing::TestParamInfo<DamagedStart>& row) { return std::string(row.param.name); });

}  // namespace
