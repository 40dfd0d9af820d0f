/*
 * Checks that a namespace-scope join object hooks a class's reset function into the global reset,
 * which must restore the changed statics and list the name a single time. The join happens during
 * static initialisation, before the test body runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/StaticReset.h"

namespace {

// A class with statics, joined where they are defined.
struct Counter {
    static int value;
    static std::string label;
    static void ResetForTests() {
        value = 0;
        label.clear();
    }
};
int Counter::value = 0;
std::string Counter::label;
const engine::JoinReset joinReset("StaticResetTest.Counter", &Counter::ResetForTests);

TEST(StaticReset, AJoinedClassIsResetAndListedOnce) {
    Counter::value = 7;
    Counter::label = "changed";
    engine::StaticReset::ResetAll();
    EXPECT_EQ(Counter::value, 0);
    EXPECT_EQ(Counter::label, "");
    const auto joined = engine::StaticReset::Joined();
    EXPECT_EQ(std::count(joined.begin(), joined.end(), "StaticResetTest.Counter"), 1);
}

}  // namespace
