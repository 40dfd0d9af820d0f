#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, ParsesEveryFlag) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "600", "--seed", "7", "--level", "3", "--scene", "Demo",
                                    "--data-dir", "/tmp/x", "--screenshot", "a.png", "--autoplay", "--language",
                                    "chinese", "--window", "2340x1080", "--fullscreen", "--stage", "specials"},
                                   cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(*cl.frames, 600);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(*cl.level, 3);
    EXPECT_EQ(cl.scene, "Demo");
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(cl.screenshot, "a.png");
    EXPECT_TRUE(cl.autoplay && cl.fullscreen);
    EXPECT_EQ(cl.language, "chinese");
    EXPECT_EQ(cl.windowWidth, 2340);
    EXPECT_EQ(cl.windowHeight, 1080);
    EXPECT_EQ(cl.stage, "specials");
}

TEST(CommandLine, RefusesBadArgumentsWithAOneLineReason) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-1"}, "whole number"},
        {{"--level", "0"}, "level number"},
        {{"--seed", "--headless"}, "--seed needs a value"},
        {{"--window", "1280"}, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "WIDTHxHEIGHT"},
    };
    for (auto& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, cl, error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}
