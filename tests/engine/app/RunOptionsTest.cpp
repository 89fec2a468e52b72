/*
 * Feeds argument lists to RunOptions::Parse and checks the options or the refusal that come back.
 * ParseArgs puts a program name in front of each list, so a test spells out the bare options. A
 * good list yields a filled optional, a bad one an empty optional and a message in the error
 * string.
 */
#include "engine/app/RunOptions.h"

#include <gtest/gtest.h>

#include <vector>

using engine::RunOptions;

namespace {

// Takes the list by value because it inserts the program name at index 0, the slot argv keeps for
// it.
std::optional<RunOptions> ParseArgs(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "quorbel");
    return RunOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

}  // namespace

TEST(RunOptions, ParsesEveryOption) {
    std::string error;
    auto o = ParseArgs({"--headless",
                        "--size",
                        "1280x720",
                        "--frames",
                        "30",
                        "--seconds",
                        "2.5",
                        "--fixed-dt",
                        "0.02",
                        "--script",
                        "s.txt",
                        "--screenshot",
                        "a.png@0.4",
                        "--screenshot",
                        "b@c.png@1",
                        "--data-dir",
                        "/tmp/q",
                        "--seed",
                        "42",
                        "--log",
                        "q.log",
                        "--now",
                        "2026-12-24T18:00:00",
                        "--lang",
                        "de",
                        "--assets",
                        "/tmp/a",
                        "--demo",
                        "--level",
                        "3-12",
                        "--skip-tutorials"},
                       error);
    // Stops here on a failed parse, since the lines below dereference the optional.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_TRUE(o->sizeGiven);
    EXPECT_FALSE(ParseArgs({}, error)->sizeGiven) << "a window without --size fits the display";
    EXPECT_EQ(o->frames, 30);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_DOUBLE_EQ(*o->EffectiveFixedDt(), 0.02);
    EXPECT_EQ(o->script, "s.txt");
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(o->screenshots[0].atSeconds, 0.4);
    EXPECT_EQ(o->screenshots[1].file, "b@c.png");
    EXPECT_EQ(o->dataDir, "/tmp/q");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->now, "2026-12-24T18:00:00");
    EXPECT_EQ(o->lang, "de");
    EXPECT_TRUE(o->demo);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(o->level, (std::pair{3, 12}));
    EXPECT_FALSE(ParseArgs({}, error)->level.has_value());
    EXPECT_TRUE(o->skipTutorials);
    EXPECT_FALSE(ParseArgs({}, error)->skipTutorials) << "tutorials play unless skipped";
}

TEST(RunOptions, HeadlessDefaultsToFixedStepWindowToMeasured) {
    std::string error;
    // Without --fixed-dt a headless run steps 1/60 s, while a window has no fixed step at all.
    EXPECT_DOUBLE_EQ(*ParseArgs({"--headless"}, error)->EffectiveFixedDt(), 1.0 / 60.0);
    EXPECT_FALSE(ParseArgs({}, error)->EffectiveFixedDt().has_value());
    EXPECT_FALSE(ParseArgs({}, error)->demo) << "the game starts unless the demo is asked for";
}

TEST(RunOptions, RejectsBadValues) {
    // Covers missing values, zero, negative and non-numeric ones, a screenshot lacking its time or
    // its file name, and "nan", which number parsers commonly accept.
    const std::vector<std::vector<const char*>> bad = {
        {"--size", "1920"},   {"--size", "0x0"},         {"--frames", "-1"},   {"--frames", "ten"},
        {"--fixed-dt", "0"},  {"--screenshot", "a.png"}, {"--seed", "x"},      {"--frames"},
        {"--no-such-option"}, {"--screenshot", "@1"},    {"--seconds", "nan"}, {"--level", "1"},
        {"--level", "0-1"},   {"--level", "1-x"},        {"--level", "-1-2"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so a message left by an earlier one cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(ParseArgs(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
