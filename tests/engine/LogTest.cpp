/*
 * Checks that a Log::Capture alive during the calls records info and error lines alike and lists
 * errors apart.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using engine::Log;

TEST(Log, CaptureSeesOrdinaryAndErrorLines) {
    Log::Capture capture;
    Log::Info("Screen : 1920/1080");
    Log::Error("File read failed : x");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"File read failed : x"});
    EXPECT_TRUE(capture.Contains("1920/1080"));
}
