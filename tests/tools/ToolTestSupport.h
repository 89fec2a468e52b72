#pragma once

// A fresh temporary folder per test and a way to run one of the asset tools in it.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace tooltest {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolTest : public ::testing::Test {
protected:
    // The tool's name in the build folder.
    explicit ToolTest(std::string toolName)
        : name(std::move(toolName)), tool(std::filesystem::path(QUORBEL_BINARY_DIR) / name) {}

    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("quorbel_" + name + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(std::filesystem::exists(tool)) << "build the " << name << " target first: " << tool;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Runs the tool with the arguments; its exit code, with stderr kept in `errors`.
    int Run(const std::string& arguments) {
        const std::filesystem::path log = dir / "stderr.txt";
        const std::string command = "'" + tool.string() + "' " + arguments + " 2>'" + log.string() + "'";
        const int status = std::system(command.c_str());
        errors = ReadText(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string name;
    std::filesystem::path tool;
    std::filesystem::path dir;
    std::string errors;
};

}  // namespace tooltest
