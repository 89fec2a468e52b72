// The cloud backup against the desktop's stand-in cloud: the sign-in chain and the user record,
// the upload after an autosave, the restore offer, the restore through the confirm dialog, and
// the download or load that fails.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/TextMesh.h"
#include "engine/services/CloudService.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "state/ServerConfig.h"
#include "tests/core/GameTestSupport.h"

namespace {

using engine::CloudService;
using engine::DataFolder;
using ET = GameEventManager::EventType;

const std::string kUser = CloudService::TEST_USER_ID;
const std::string kRecordFile = std::string(CloudService::ROOT) + "users/" + kUser + ".json";
const std::string kBackupFile = std::string(CloudService::ROOT) + "savegames/" + kUser + "/savegame.gd";

// Fixture that runs the game up to the world map and looks at the cloud from outside, through its
// files. A test that needs a given cloud state writes it before StartSignedIn(), because the
// sign-in chain reads the record.
class CloudBackupTest : public gametest::GameTest {
protected:
    // Frames, each after the cloud's worker has finished what it was given, until done() holds.
    void SettleCloud(const std::function<bool()>& done, int limit = 600) {
        // Waiting for the worker first makes its result ready before the frame that picks it up,
        // so the outcome does not hang on thread timing. done() is asked after the step, so at
        // least one frame runs even when it already holds.
        for (int n = 0; n < limit; ++n) {
            CloudService::Get().WaitIdle();
            Step();
            if (done()) return;
        }
        ADD_FAILURE() << "the cloud did not settle";
    }

    GameManager* StartSignedIn() {
        GameManager* gm = StartToWorldMap();
        if (!gm) return nullptr;
        SettleCloud([gm] { return gm->firebaseDataReceived; });
        return gm;
    }

    static nlohmann::ordered_json Record() {
        const std::optional<std::string> text = DataFolder::ReadText(kRecordFile);
        // A missing file gives a null value and unparsable text a discarded one, since the parse
        // call has exceptions switched off; is_object() is false for both. The ordered type keeps
        // the keys as written, which the comparison by dump() relies on.
        return text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    }

    // The numbers are total stars, time of the save and restarts, as the upload test shows. They
    // share one type, so a swapped pair compiles. The assertion inside ends just this helper, not
    // the calling test.
    static void WriteRecord(int64_t sgs, int64_t sgd, int64_t sgr) {
        const nlohmann::ordered_json node = {
            {"name", "Desktop Player"}, {"email", "x"}, {"sgs", sgs}, {"sgd", sgd}, {"sgr", sgr}};
        ASSERT_TRUE(DataFolder::WriteText(kRecordFile, node.dump()));
    }

    // A real save of a game played a while, as the backup in the cloud.
    static std::string PlayedSave() {
        std::string text, why;
        EXPECT_TRUE(engine::ReadRegularFile(
            std::string(QUORBEL_TEST_DATA_DIR) + "/../../../fuzz/corpus/SaveFileFuzz/played.gd", text, why))
            << why;
        return text;
    }

    // The confirm dialog's panel, or null.
    static MenuComponentConfirm* ConfirmPanel(GameManager* gm) {
        engine::SceneObject* dialog = gm->menuConfirm.Get();
        MenuConfirm* mc = dialog ? dialog->GetComponent<MenuConfirm>() : nullptr;
        engine::SceneObject* panel = mc ? mc->confirmPanel.Get() : nullptr;
        return panel ? panel->GetComponent<MenuComponentConfirm>() : nullptr;
    }
    static ComponentFullButton* AcceptRow(GameManager* gm) {
        MenuComponentConfirm* panel = ConfirmPanel(gm);
        engine::SceneObject* row = panel ? panel->buttonComponent.Get() : nullptr;
        return row ? row->GetComponent<ComponentFullButton>() : nullptr;
    }
    // Taps the restore dialog's accept button where the player sees it.
    void TapAccept(GameManager* gm) {
        StepUntil([gm] { return AcceptRow(gm) != nullptr; });
        for (int i = 0; i < 60; ++i) Step();
        ComponentFullButton* row = AcceptRow(gm);
        ASSERT_NE(row, nullptr);
        const auto* button = row->button[0]->GetComponent<DefaultButton>();
        // The tap goes through the input system: the listener registered for this very button
        // gives the rectangle, and its middle is hit, so x 100 with width 40 taps at 120. A button
        // without a listener fails the test.
        for (const auto& il : InputControlManager::instance->inputListener)
            if (il.inputControlElement == button) {
                Tap(il.x + il.width / 2, il.y + il.height / 2);
                return;
            }
        ADD_FAILURE() << "the accept button takes no taps";
    }
    static std::string AcceptLabel(GameManager* gm) {
        ComponentFullButton* row = AcceptRow(gm);
        if (!row || row->buttonText.empty()) return {};
        const engine::SceneObject* text = row->buttonText[0].Get();
        const auto* mesh = text ? text->GetComponent<engine::TextMesh>() : nullptr;
        return mesh ? mesh->text : std::string();
    }
};

TEST_F(CloudBackupTest, FirstSignInWritesTheRecordOfThisDeviceAndKeepsCodesOutOfTheLog) {
    engine::Log::Capture log;
    GameManager* gm = StartSignedIn();
    ASSERT_NE(gm, nullptr);
    ServerConfig* sc = gm->GetServerConfig();
    EXPECT_TRUE(sc->firebaseLogin);
    EXPECT_EQ(sc->userID, kUser);
    EXPECT_EQ(sc->userName, CloudService::TEST_USER_NAME);
    EXPECT_EQ(sc->authStatus, 1);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("use_auth", 0), 1) << "the status is stored";

    // The sign-in can count as finished while the write of the new record is still with the
    // worker, so the file is read only after the worker is idle.
    CloudService::Get().WaitIdle();
    const nlohmann::ordered_json record = Record();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record.dump(), nlohmann::ordered_json({{"name", CloudService::TEST_USER_NAME},
                                                     {"email", CloudService::TEST_USER_EMAIL},
                                                     {"sgs", 0},
                                                     {"sgd", 0},
                                                     {"sgr", 0}})
                                 .dump());
    EXPECT_FALSE(gm->showMenuConfirm) << "a record of zeros is never newer";
    bool signedInLine = false;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("code-"), std::string::npos) << line.text;
        signedInLine |= line.text == "User signed in successfully: Desktop Player ";
    }
    EXPECT_TRUE(signedInLine);
}

TEST_F(CloudBackupTest, ARecordIsTakenByItsFieldsOrRefused) {
    struct Case {
        const char* json;
        ServerConfig::RecordRead read;
        int64_t sgs, sgd, sgr;
    };
    // The third row holds none of name, sgs and sgd and counts as new; the fourth has two of them
    // and is refused. A missing sgr is tolerated and read as 0, as in the second row.
    const Case cases[] = {
        {R"({"name":"A","email":"e","sgs":7,"sgd":900,"sgr":2})", ServerConfig::RecordRead::TAKEN, 7, 900, 2},
        {R"({"name":"A","sgs":7,"sgd":900})", ServerConfig::RecordRead::TAKEN, 7, 900, 0},
        {R"({"email":"e"})", ServerConfig::RecordRead::NEW, 1, 1, 1},
        {R"({"name":"A","sgs":7})", ServerConfig::RecordRead::REFUSED, 1, 1, 1},
        {R"({"name":"A","sgs":"7","sgd":900})", ServerConfig::RecordRead::REFUSED, 1, 1, 1},
        {R"({"name":5,"sgs":7,"sgd":900})", ServerConfig::RecordRead::REFUSED, 1, 1, 1},
        {R"([1,2])", ServerConfig::RecordRead::REFUSED, 1, 1, 1},
        {R"({"name":)", ServerConfig::RecordRead::REFUSED, 1, 1, 1},
    };
    for (const Case& c : cases) {
        ServerConfig sc;
        // The start values 1, 1, 1 differ from the numbers in the rows, so a refused or new record
        // that touched a field would show, and the 0 for a missing sgr cannot be a leftover.
        sc.firebaseUserData = FirebaseUserData("me", "none", 1, 1, 1);
        EXPECT_EQ(sc.TakeUserRecord(c.json), c.read) << c.json;
        EXPECT_EQ(sc.firebaseUserData.sgs, c.sgs) << c.json;
        EXPECT_EQ(sc.firebaseUserData.sgd, c.sgd) << c.json;
        EXPECT_EQ(sc.firebaseUserData.sgr, c.sgr) << c.json;
    }
}

TEST_F(CloudBackupTest, AnAutosaveOfAPlayerWithStarsIsUploadedAndTheRecordFollows) {
    GameManager* gm = StartSignedIn();
    ASSERT_NE(gm, nullptr);
    PlayerData* pd = gm->playerData.get();
    pd->totalStarsCollected = 4;
    pd->restarts = 1;
    pd->currentSessionPlayTimeHP = 31;
    pd->sessionPlayTimeHP = pd->lastAutosaveUsedGameTimeHD + 10;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
    // Either sign ends the wait, so a notice without the online flag does not run into the frame
    // limit; the file comparisons below then decide. The second wait lets the record write, which
    // follows the upload, finish too.
    SettleCloud([gm] { return gm->alertSavegameOnline || gm->globalInfoTextCount > 0; });
    CloudService::Get().WaitIdle();

    const std::string written = SaveGame::FileName(SaveGame::CurrentAutosaveFile());
    EXPECT_EQ(DataFolder::ReadText(kBackupFile), DataFolder::ReadText(written))
        << "the autosave byte for byte";
    const nlohmann::ordered_json record = Record();
    EXPECT_EQ(record.value("sgs", -1), 4);
    EXPECT_EQ(record.value("sgr", -1), 1);
    EXPECT_EQ(record.value("sgd", int64_t{-1}), pd->lastSavegameTime);
    EXPECT_EQ(record.value("name", ""), CloudService::TEST_USER_NAME);

    // The backup is now less than a day old: the next ordinary autosave stays on this device.
    DataFolder::Delete(kBackupFile);
    // With the file deleted beforehand, a second upload would show as the file coming back. Play
    // time moves on by ten again, as before the first save, so a lack of play time is not what
    // holds the upload back.
    pd->sessionPlayTimeHP += 10;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
    CloudService::Get().WaitIdle();
    Step();
    EXPECT_FALSE(DataFolder::Exists(kBackupFile));
}

TEST_F(CloudBackupTest, ANewerBackupIsOfferedAndAnOlderOneIsNot) {
    struct Case {
        int64_t sgr, sgs;
        bool offered;
    };
    // The local game is a new one: 0 restarts, 0 stars.
    for (const Case& c : {Case{0, 0, false}, Case{0, 3, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.sgr) + "/" + std::to_string(c.sgs));
        // Each row needs a fresh game, so the fixture is taken down and set up by hand; the
        // framework's own TearDown closes the last one. The record must be written between SetUp
        // and the sign-in that reads it.
        TearDown();
        SetUp();
        WriteRecord(c.sgs, 0, c.sgr);
        GameManager* gm = StartSignedIn();
        ASSERT_NE(gm, nullptr);
        Step();
        EXPECT_EQ(gm->showMenuConfirm, c.offered);
        // Opening the offer sets the declined flag at once and accepting clears it, so here the
        // flag follows the offer. Row 0/3 wins by stars at equal restarts, row 1/0 by restarts
        // without a star.
        EXPECT_EQ(gm->GetServerConfig()->restoreBackupDeclined, c.offered);
    }
}

TEST_F(CloudBackupTest, ARestoreThroughTheDialogLoadsTheBackupAndRebuildsTheWorldMap) {
    const std::string backup = PlayedSave();
    ASSERT_FALSE(backup.empty());
    const SaveGame::ReadResult expected = SaveGame::ReadFile(engine::SplitLines(backup));
    ASSERT_TRUE(expected.managers);
    ASSERT_TRUE(DataFolder::WriteText(kBackupFile, backup));
    // One restart more than the save itself has makes the record newer than the fresh local game
    // with its 0 restarts, even if the save had none. The record triggers the offer; the restored
    // values come from the backup.
    WriteRecord(expected.managers->playerData->totalStarsCollected, 0,
                expected.managers->playerData->restarts + 1);

    GameManager* gm = StartSignedIn();
    ASSERT_NE(gm, nullptr);
    Step();
    ASSERT_TRUE(gm->showMenuConfirm);
    TapAccept(gm);
    Step();
    EXPECT_EQ(AcceptLabel(gm), LocalizationManager::instance->GetText("PLEASE_WAIT"));
    SettleCloud([gm] { return gm->loadingState == GameManager::LoadingState::SAVEGAME; });
    EXPECT_EQ(DataFolder::ReadText(SaveGame::FileName(SaveGame::AUTOSAVE_BACKUP_FIREBASE)), backup);
    StepUntil([gm] { return !gm->isLoading; });
    EXPECT_EQ(gm->playerData->cash, expected.managers->playerData->cash);
    EXPECT_EQ(gm->playerData->totalStarsCollected, expected.managers->playerData->totalStarsCollected);
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_FALSE(gm->GetServerConfig()->restoreBackupDeclined);
}

TEST_F(CloudBackupTest, AFailedDownloadOrLoadReleasesThePauseAndGivesTheButtonBack) {
    struct Case {
        const char* what;
        std::string backup;  // empty: none in the cloud
        int failNext;
        bool cancelled;
    };
    // The oversized row is one byte above MAX_BACKUP_BYTES, the smallest length over the limit.
    // The two rows with failNext 1 differ in the flag handed to FailNext: true for a failed
    // service, false for a cancelled call.
    const Case cases[] = {
        {"no backup", "", 0, false},
        {"too large", std::string(ServerConfig::MAX_BACKUP_BYTES + 1, 'x'), 0, false},
        {"service failed", "4\n", 1, false},
        {"cancelled", "4\n", 1, true},
        {"not a save", "4\nnot a save\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (!c.backup.empty()) {
            ASSERT_TRUE(DataFolder::WriteText(kBackupFile, c.backup));
        }
        WriteRecord(0, 0, 1);
        GameManager* gm = StartSignedIn();
        ASSERT_NE(gm, nullptr);
        Step();
        ASSERT_TRUE(gm->showMenuConfirm);
        const int64_t cash = gm->playerData->cash;
        const std::string label = AcceptLabel(gm);
        // Armed after the sign-in, so that the one failing call is the download; set earlier, it
        // could be used up by the sign-in chain.
        if (c.failNext) CloudService::Get().FailNext(c.failNext, !c.cancelled);
        TapAccept(gm);
        // The notice count belongs to the condition because the first two parts also hold while
        // the dialog simply waits and no download has begun.
        SettleCloud([gm] { return !gm->IsPaused() && !gm->isLoading && gm->globalInfoTextCount > 0; });
        EXPECT_FALSE(gm->IsPaused());
        EXPECT_EQ(gm->playerData->cash, cash);
        EXPECT_TRUE(gm->showMenuConfirm) << "the dialog stays for another try";
        EXPECT_EQ(AcceptLabel(gm), label);
        EXPECT_EQ(AcceptRow(gm)->button[0]->GetComponent<DefaultButton>()->clickEvent,
                  ET::GAME_EVENT_ACCEPT_RESTORE_BACKUP_SAVEGAME);
        EXPECT_GE(gm->globalInfoTextCount, 1) << "the notice";
    }
}

}  // namespace

// A completion that finishes on the cloud's worker while the main thread destroys the object
// that asked for it touches nothing of that object, and its task is dropped on the main thread.
TEST(CloudCompletionTest, AnObjectDestroyedWhileItsCallCompletesIsNeverTouched) {
    engine::MainThreadQueue::Instance().RunPending();
    // Many rounds, because the overlap of completion and destruction is a matter of thread timing.
    // On even rounds the worker is waited for after the reset; on odd rounds the next object is
    // made while it may still be busy.
    for (int round = 0; round < 300; ++round) {
        auto sc = std::make_unique<ServerConfig>();
        sc->auth = &CloudService::Get();
        sc->LoginWithCredential("never-issued");
        sc.reset();
        if (round % 2 == 0) CloudService::Get().WaitIdle();
    }
    // The order matters: once the worker is idle it queues nothing more, and the run after it
    // meets the remaining tasks whose objects are gone. ResetSession keeps this test's session out
    // of later tests, which share the service.
    CloudService::Get().WaitIdle();
    engine::MainThreadQueue::Instance().RunPending();
    CloudService::Get().ResetSession();
}
