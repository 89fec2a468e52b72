/*
 * Tests a store of named integers that is kept as JSON in the data folder. Set and delete calls
 * change memory only, Save writes the file, and Load replaces memory with what the file holds. A
 * missing file counts as an empty store, whereas a damaged one makes Load fail, leaves the store
 * empty and is moved aside under a ".bad" name, so that the next Save starts afresh without
 * destroying it.
 */
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"

#include "tests/engine/platform/PlatformTestSupport.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using engine::DataFolder;
using engine::Log;
using engine::PreferenceStore;

namespace {

using PreferenceStoreTest = engine::test::TempDataFolderTest;

TEST_F(PreferenceStoreTest, SavedValuesReachANewStore) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Load());
        store.SetInt("musicVolume", 7);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        // Quotes and non-ASCII letters in a key must survive the escaping in the file.
        store.SetInt("name with \"quotes\" and ü", -1);
        store.SetInt("gone", 3);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    // The first store is gone by now, so the values can only come from the file.
    PreferenceStore reloaded;
    Log::Capture capture;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetInt("musicVolume"), 7);
    EXPECT_EQ(reloaded.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(reloaded.GetInt("highest"), INT_MAX);
    EXPECT_EQ(reloaded.GetInt("name with \"quotes\" and ü"), -1);
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_EQ(reloaded.GetInt("gone", 42), 42);
    EXPECT_TRUE(capture.Errors().empty());
    // No temporary file is left beside the saved one.
    EXPECT_EQ(Entries(root), std::vector<std::string>{PreferenceStore::FILE_NAME});
}

TEST_F(PreferenceStoreTest, OnlySaveWritesAndLoadReplacesMemory) {
    PreferenceStore store;
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);
    store.SetInt("b", 5);

    PreferenceStore other;
    ASSERT_TRUE(other.Load());
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_FALSE(other.HasKey("b"));

    // Loading again discards the unsaved changes: "a" goes back from 2 to 1 and "b" disappears.
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    Log::Capture capture;
    PreferenceStore store;
    EXPECT_TRUE(store.Load());
    EXPECT_FALSE(store.HasKey("anything"));
    // Checks all log lines and not just errors, as a first start without a file is normal.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PreferenceStoreTest, DamagedFileReadsEmptyWithOneErrorAndSaveRepairsIt) {
    // One wrong value spoils the whole file. 2147483648 and -2147483649 lie one step outside the
    // int range, and 18446744073709551615 is the largest unsigned 64-bit number, which a careless
    // cast would turn into -1. The 100,000 open brackets would exhaust the stack of a parser that
    // recurses once per level.
    const std::vector<std::string> damaged = {
        "",
        "{\"a\": 1",
        "[1, 2]",
        "17",
        "{\"a\": \"text\"}",
        "{\"a\": 1.5}",
        "{\"a\": true}",
        "{\"a\": null}",
        "{\"a\": {\"b\": 1}}",
        "{\"a\": 2147483648}",
        "{\"a\": -2147483649}",
        "{\"a\": 18446744073709551615}",
        "{\"a\": 1} trailing",
        std::string("\x00\xff\xfe garbage", 11),
        std::string(100000, '['),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        ASSERT_TRUE(DataFolder::WriteText(PreferenceStore::FILE_NAME, text));
        PreferenceStore store;
        // A failed Load must clear earlier values too, or they would be mixed into the next Save.
        store.SetInt("stale", 1);
        Log::Capture capture;
        EXPECT_FALSE(store.Load());
        EXPECT_FALSE(store.HasKey("stale"));
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(capture.Errors().size(), 1u);

        store.SetInt("a", 9);
        ASSERT_TRUE(store.Save());
        PreferenceStore repaired;
        EXPECT_TRUE(repaired.Load());
        EXPECT_EQ(repaired.GetInt("a"), 9);
    }
    // Each damaged file was kept beside the store, none in place of an earlier one.
    EXPECT_EQ(Entries(root).size(), damaged.size() + 1);
    // The sixteen entries are the fifteen damaged files and the current store. The first took
    // ".bad", so the second, damaged[1], is found under ".bad1".
    EXPECT_EQ(DataFolder::ReadText(std::string(PreferenceStore::FILE_NAME) + ".bad1"), damaged[1]);
}

TEST_F(PreferenceStoreTest, AFolderOrPipeInPlaceOfTheFileIsSetAsideAtOnce) {
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        const std::string file = root + "/" + PreferenceStore::FILE_NAME;
        if (pipe) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            // The inner folder makes the directory non-empty, so a plain file could not simply be
            // renamed over it.
            std::filesystem::create_directories(file + "/inner");
        }
        PreferenceStore store;
        Log::Capture capture;
        EXPECT_FALSE(store.Load());
        EXPECT_TRUE(capture.Contains("kept as preferences.json.bad"));
        store.SetInt("a", 3);
        ASSERT_TRUE(store.Save());
        PreferenceStore again;
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(again.GetInt("a"), 3);
        // Emptying the folder frees the name "preferences.json.bad", which the pipe round expects
        // to get as well.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
}

TEST_F(PreferenceStoreTest, HandWrittenFileIsRead) {
    ASSERT_TRUE(
        DataFolder::WriteText(PreferenceStore::FILE_NAME, "{ \"x\": -5, \"y\": 0, \"z\": 2147483647 }"));
    PreferenceStore store;
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt("x"), -5);
    // A stored zero is still a key, which GetInt alone could not tell from a missing one.
    EXPECT_TRUE(store.HasKey("y"));
    EXPECT_EQ(store.GetInt("z"), INT_MAX);
}

}  // namespace
