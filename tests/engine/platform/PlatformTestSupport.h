#pragma once

#include "engine/platform/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// Sets or clears an environment variable for one scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name_, const char* value) : name(name_) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// Each test gets a fresh folder under /tmp: `base` holds the data folder `base/data`, so a test
// can see whether anything landed beside it.
class TempDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = "/tmp/quorbel-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base = tmpl;
        root = base + "/data";
        DataFolder::SetRoot(root);
    }
    void TearDown() override {
        DataFolder::SetRoot(base + "/after-test");
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }

    // Names of the entries directly in a folder, sorted.
    static std::vector<std::string> Entries(const std::string& dir) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string base;
    std::string root;
};

} // namespace engine::test
