#pragma once

// Reads a save file of the end-to-end runs through the decoding script beside these tests.

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// The save file as the decoding script gives it: the version, then one JSON text per line; empty
// when the script fails.
inline std::vector<std::string> Decode(const std::string& file) {
    // The script sits beside this file, in the folder of the test data folder.
    const std::string script =
        (std::filesystem::path(QUORBEL_TEST_DATA_DIR).parent_path() / "decode_save.py").string();
    const std::string command = "python3 '" + script + "' '" + file + "' 2>/dev/null";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    if (pclose(pipe) != 0) return {};
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The autosave of a data folder that was written last; empty when there is none.
inline std::filesystem::path NewestAutosave(const std::filesystem::path& dataDir) {
    std::filesystem::path newest;
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
        if (e.path().filename().string().rfind("savedGames", 0) == 0 &&
            (newest.empty() || e.last_write_time() > std::filesystem::last_write_time(newest)))
            newest = e.path();
    return newest;
}

}  // namespace e2e
