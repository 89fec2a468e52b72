// The desktop's stand-in cloud: the sign-in codes, and a signed-in account that reaches only its
// own user record and backup.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/services/CloudService.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using engine::CloudService;
using engine::DataFolder;

// CloudService is a singleton, so the session is reset before and after each test; otherwise a
// sign-in would carry over to the next one.
class CloudServiceTest : public engine::test::TempDataFolderTest {
protected:
    void SetUp() override {
        // The temporary folder is set up before the service is touched and taken down after it, so
        // the session is reset while the folder still exists.
        TempDataFolderTest::SetUp();
        CloudService::Get().ResetSession();
    }
    void TearDown() override {
        CloudService::Get().ResetSession();
        TempDataFolderTest::TearDown();
    }

    // Turns the callback into a return value by waiting on a future. A refusal comes back as an
    // empty string, which callers must check.
    static std::string Code() {
        std::promise<std::string> code;
        CloudService::Get().AuthenticateLocalUser(
            [&](bool ok, std::string c) { code.set_value(ok ? c : ""); });
        // The wait keeps the promise alive while the callback, which holds it by reference, can
        // still run. The callback has to come exactly once: without it this blocks for good, and a
        // second set_value would throw.
        return code.get_future().get();
    }
    // Waits like Code. The user passed to the callback is dropped; tests that need it ask
    // CurrentUser.
    static CloudService::Result SignIn(const std::string& code) {
        std::promise<CloudService::Result> result;
        CloudService::Get().SignInWithServerAuthCode(
            code, [&](CloudService::Result r, std::optional<CloudService::User>) { result.set_value(r); });
        return result.get_future().get();
    }
    static CloudService::Result Write(const std::string& path) {
        std::promise<CloudService::Result> result;
        CloudService::Get().WriteNode(path, "{}", [&](CloudService::Result r) { result.set_value(r); });
        return result.get_future().get();
    }
    static CloudService::Result Read(const std::string& path) {
        std::promise<CloudService::Result> result;
        CloudService::Get().ReadNode(
            path, [&](CloudService::Result r, std::optional<std::string>) { result.set_value(r); });
        return result.get_future().get();
    }
    static CloudService::Result Put(const std::string& path) {
        std::promise<CloudService::Result> result;
        CloudService::Get().PutFile(path, {'4'}, [&](CloudService::Result r) { result.set_value(r); });
        return result.get_future().get();
    }
    static CloudService::Result Fetch(const std::string& path) {
        std::promise<CloudService::Result> result;
        CloudService::Get().GetFile(
            path, 100, [&](CloudService::Result r, std::vector<std::uint8_t>) { result.set_value(r); });
        return result.get_future().get();
    }
};

TEST_F(CloudServiceTest, ACodeSignsInOnceAndOnlyACodeThatWasIssued) {
    // This runs before any code is issued, so the refusal cannot come from a code that was used
    // up.
    EXPECT_FALSE(SignIn("made-up").Ok());
    const std::string code = Code();
    ASSERT_FALSE(code.empty());
    EXPECT_TRUE(SignIn(code).Ok());
    ASSERT_TRUE(CloudService::Get().CurrentUser());
    EXPECT_EQ(CloudService::Get().CurrentUser()->uid, CloudService::TEST_USER_ID);
    EXPECT_FALSE(SignIn(code).Ok()) << "used already";
}

TEST_F(CloudServiceTest, AnAccountReachesOnlyItsOwnRecordAndBackup) {
    const std::string me = CloudService::TEST_USER_ID;
    // The path is the account's own, so the refusal depends on the session and not on the path.
    EXPECT_EQ(Read("users/" + me).error, CloudService::PERMISSION_DENIED) << "not signed in";
    ASSERT_TRUE(SignIn(Code()).Ok());

    EXPECT_TRUE(Write("users/" + me).Ok());
    EXPECT_TRUE(Read("users/" + me).Ok());
    EXPECT_TRUE(Put("savegames/" + me + "/savegame.gd").Ok());
    EXPECT_TRUE(Fetch("savegames/" + me + "/savegame.gd").Ok());
    // The record is stored as a JSON file named after the id, while the backup keeps its service
    // path below "cloud/".
    EXPECT_TRUE(DataFolder::Exists("cloud/users/" + me + ".json"));
    EXPECT_TRUE(DataFolder::Exists("cloud/savegames/" + me + "/savegame.gd"));

    // The foreign files are put there past the service, so they exist and a refusal cannot be
    // mistaken for a missing file.
    ASSERT_TRUE(DataFolder::WriteText("cloud/users/someone.json", "{}"));
    ASSERT_TRUE(DataFolder::WriteText("cloud/savegames/someone/savegame.gd", "4"));
    // Another account's record, a path below the own record, the collection without an id, and a
    // way out through the parent folder. An own id somewhere in the path is not enough.
    for (const std::string& path : {std::string("users/someone"), std::string("users/") + me + "/x",
                                    std::string("users"), std::string("../users/") + me})
        EXPECT_EQ(Read(path).error, CloudService::PERMISSION_DENIED) << path;
    // The own folder admits one plain file name: an empty name, a subfolder and ".." are refused
    // even behind the right prefix.
    for (const std::string& path :
         {std::string("savegames/someone/savegame.gd"), "savegames/" + me + "/../someone/savegame.gd",
          "savegames/" + me + "/", "savegames/" + me + "/a/b", "savegames/" + me + "/..", std::string("x")}) {
        EXPECT_EQ(Put(path).error, CloudService::PERMISSION_DENIED) << path;
        EXPECT_EQ(Fetch(path).error, CloudService::PERMISSION_DENIED) << path;
    }
    EXPECT_EQ(Write("users/someone").error, CloudService::PERMISSION_DENIED);
    EXPECT_EQ(DataFolder::ReadText("cloud/savegames/someone/savegame.gd"), "4") << "untouched";
}

TEST_F(CloudServiceTest, UserIdsAreCheckedBeforeTheyBecomePaths) {
    for (const char* ok : {"desktop-player", "A_b-9", "x"})
        EXPECT_TRUE(CloudService::IsValidUserId(ok)) << ok;
    // A separator or a dot would let an id change the path built from it, for example "users/" +
    // "..".
    for (const char* bad : {"", "..", "a/b", "a b", "a.b", "ä", "a\\b"})
        EXPECT_FALSE(CloudService::IsValidUserId(bad)) << bad;
    // The character is allowed, so the length of 129 alone causes the refusal.
    EXPECT_FALSE(CloudService::IsValidUserId(std::string(129, 'a')));
}

}  // namespace
