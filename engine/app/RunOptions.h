#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How the program was asked to run: the command line, parsed.
struct RunOptions {
    struct Screenshot {
        std::string file;
        // Game time in seconds since the first frame at which the frame is saved.
        double atSeconds = 0;
    };

    // No window and no audio device; the frame time is fixed.
    bool headless = false;
    // The game's screen size in pixels: the offscreen frame's, or the window's as it opens. A
    // window without --size fits the display instead, at most this large.
    int width = 1920;
    int height = 1080;
    // --size was given: a window opens at exactly width x height.
    bool sizeGiven = false;
    // Quit after this many frames / this much game time; nothing means run until asked to quit.
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    // Fixed frame time in seconds; headless runs default to 1/60.
    std::optional<double> fixedDt;
    // Scripted input file.
    std::string script;
    std::vector<Screenshot> screenshots;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string logFile;
    // The wall clock: a tick count or a local date-time ("2026-12-24T18:00:00").
    std::string now;
    // Language code that overrides the system's ("de", "ru", "zh").
    std::string lang;
    // Folder of the assets; empty: the build's own.
    std::string assetsDir;
    // How the desktop ad service's videos end: "rewarded" (default), "closed" or "failed".
    std::string adResult = "rewarded";
    // For test runs: a first start goes straight to the first load, without the story intro.
    bool skipIntro = false;
    bool showHelp = false;
    // Start the engine's demo scene instead of the game.
    bool demo = false;
    // --level A-S: once the first load has shown the world map, the game starts stage S of area
    // A (both from 1). For test runs; nothing when not given.
    std::optional<std::pair<int, int>> level;
    // --skip-tutorials: every tutorial counts as played, so none opens. For test runs.
    bool skipTutorials = false;

    // The frame time to step with, or nothing for the measured one.
    std::optional<double> EffectiveFixedDt() const;

    // Parses argv. On a bad option returns nothing and puts the reason in `error`.
    static std::optional<RunOptions> Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};

}  // namespace engine
