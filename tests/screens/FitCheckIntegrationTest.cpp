// The fit check as a test: every screen, every panel it offers and every result stage, in each of the nine
// languages, with the fonts the game draws with. A fault names the file, widget, language, screen and text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "app/FitCheck.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlPlatform.h"
#include "platform/text/LanguageMananger.h"

// Test names say what is checked, not the bytes of the parameter.
void PrintTo(const FitCheck::Screen& s, std::ostream* os) { *os << FitCheck::Name(s); }

namespace {

using Param = std::tuple<FitCheck::Screen, int>;

class FitCheckTest : public ::testing::TestWithParam<Param> {};

TEST_P(FitCheckTest, EveryTextFitsItsBox) {
    const auto& [screen, language] = GetParam();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    engine::SdlOptions opt;
    opt.width = 1280;
    opt.height = 720;
    std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create(opt, error);
    ASSERT_TRUE(platform) << error;
    const auto results = FitCheck::Run(screen, language, platform->text());
    std::size_t texts = 0;
    for (const FitCheck::Result& r : results) {
        texts += r.texts.size();
        for (const std::string& f : FitCheck::Faults(r)) ADD_FAILURE() << f;
    }
    EXPECT_GT(texts, 0u) << "no text was shown";
}

std::string Name(const ::testing::TestParamInfo<Param>& info) {
    const FitCheck::Screen& s = std::get<0>(info.param);
    return s.scene + (s.stage.empty() ? "" : "_" + s.stage) + "_" +
           std::string(LanguageMananger::LanguageName(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Screens, FitCheckTest,
                         ::testing::Combine(::testing::ValuesIn(FitCheck::Screens()), ::testing::Range(0, 9)), Name);

}  // namespace
