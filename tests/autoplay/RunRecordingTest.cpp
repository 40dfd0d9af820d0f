// Recordings: written and read back exactly (time steps, events, positions to the last bit), and refused with
// the line named when a file is not one.
#include <gtest/gtest.h>

#include "app/autoplay/RunRecording.h"

namespace {

TEST(RunRecording, ReadsBackWhatItWrote) {
    RunRecording r;
    // Needs more than 32 bits, so a seed cut to an int on the way through the text would show.
    r.seed = 123456789012345ULL;
    r.level = 4;
    r.endless = true;
    r.width = 2340;
    r.height = 1080;
    r.shots = 9;
    // Equal frames without events can stand in the text as one "r" line with a count and a time
    // step. They must come back as five frames, and the 11999 after them as a frame of its own.
    for (int i = 0; i < 5; ++i) r.Add(12000, {});
    // One third has no finite decimal form, so its float returns bit for bit only when written
    // with enough digits, nine significant ones at most.
    r.Add(11999, {{engine::InputEvent::Type::PointerMove, {249.435181f, 1.0f / 3}, 0, engine::Key::Unknown},
                  {engine::InputEvent::Type::PointerDown, {249.435181f, 1.0f / 3}, 0, engine::Key::Unknown}});
    r.Add(12000, {{engine::InputEvent::Type::PointerUp, {0.1f, 719.9f}, 0, engine::Key::Unknown}});
    r.Add(12000, {{engine::InputEvent::Type::KeyDown, {}, 0, engine::Key::Left},
                  {engine::InputEvent::Type::KeyDown, {}, 0, engine::Key::Shift}});
    r.Add(12000, {{engine::InputEvent::Type::KeyUp, {}, 0, engine::Key::Left}});
    engine::InputEvent stick;
    stick.type = engine::InputEvent::Type::Stick;
    stick.stick = {-0.25f, 1.0f / 3};
    r.Add(12000, {stick});
    // The last frame has no event and another time step, so a writer that stops at the last event
    // would lose it.
    r.Add(24000, {});

    std::string error;
    const auto back = RunRecording::FromText(r.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->level, 4);
    EXPECT_TRUE(back->endless);
    EXPECT_EQ(back->width, 2340);
    EXPECT_EQ(back->height, 1080);
    EXPECT_EQ(back->shots, 9);
    // Stops the test on a different count, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back->frames[i].dt, r.frames[i].dt) << i;
        ASSERT_EQ(back->frames[i].events.size(), r.frames[i].events.size()) << i;
        for (std::size_t k = 0; k < r.frames[i].events.size(); ++k) {
            EXPECT_EQ(back->frames[i].events[k].type, r.frames[i].events[k].type);
            EXPECT_EQ(back->frames[i].events[k].position, r.frames[i].events[k].position) << "bit for bit";
            EXPECT_EQ(back->frames[i].events[k].key, r.frames[i].events[k].key) << i;
            EXPECT_EQ(back->frames[i].events[k].stick, r.frames[i].events[k].stick) << i;
        }
    }
}

TEST(RunRecording, ReadsARecordingWithWindowsLineEnds) {
    RunRecording r;
    r.seed = 77;
    r.level = 3;
    r.Add(12000, {});
    r.Add(12000, {{engine::InputEvent::Type::PointerDown, {10.5f, 20.25f}, 1, engine::Key::Unknown}});
    std::string crlf;
    // Puts "\r\n" in place of each line end and copies other characters. A "\r" left on a line
    // would cling to its last field, such as the level number or the button.
    for (char c : r.ToText()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string error;
    const auto back = RunRecording::FromText(crlf, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, 77u);
    EXPECT_EQ(back->level, 3);
    ASSERT_EQ(back->frames.size(), 2u);
    ASSERT_EQ(back->frames[1].events.size(), 1u);
    EXPECT_EQ(back->frames[1].events[0].button, 1);
    // 10.5 and 20.25 are exact in binary, so this equality depends on the line ends and not on the
    // digits written.
    EXPECT_EQ(back->frames[1].events[0].position, (engine::Vec2{10.5f, 20.25f}));
}

TEST(RunRecording, RefusesWhatIsNotARecordingNamingTheLine) {
    const std::string head = "marblechain recording 1\nseed 1\nlevel 1\n";
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "line 0: not a marblechain recording"},
        {"hello\n", "line 1: not a marblechain recording"},
        {"marblechain recording 1\nlevel 1\n", "no seed or level"},
        {head + "level 0\n", "line 4: bad level number"},
        {head + "r 0 12000\n", "line 4: bad frame run"},
        {head + "r 5 99999999\n", "line 4: bad frame run"},
        {head + "r 1500000 12000\nr 1500000 12000\n", "line 5: too many frames"},
        {head + "e 12000 x 1 2 0\n", "line 4: unknown event 'x'"},
        {head + "e 12000 d 1\n", "line 4: bad event"},
        {head + "e 12000 d 1 2 7\n", "line 4: bad event"},
        {head + "e 12000 k tilde\n", "line 4: unknown key 'tilde'"},
        {head + "e 12000 K\n", "line 4: unknown key ''"},
        {head + "e 12000 s 1.5 0\n", "line 4: bad stick"},
        {head + "e 12000 s nan 0\n", "line 4: bad stick"},
        {head + "window 10 10\n", "line 4: bad window size"},
        {head + "what 1\n", "line 4: unknown entry 'what'"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by an earlier case cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(RunRecording::FromText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // Load reports a file it cannot open through the same error string, naming the path instead of
    // a line.
    EXPECT_FALSE(RunRecording::Load("/nonexistent/run.txt", error));
    EXPECT_NE(error.find("cannot read /nonexistent/run.txt"), std::string::npos) << error;
}

}  // namespace
