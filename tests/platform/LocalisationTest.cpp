/*
 * Checks how texts are looked up in a tab-separated table with one column per language, and how
 * widgets follow a change of language. Rows go through loadLanguageData into one table shared by
 * all look-ups; GameBean::gameLanguage picks the column, and FuncUpdateTEXT makes the subscribed
 * widgets read it again, so the tests set the number first and then call it. The picture, skeleton
 * and button extensions stand outside that round: they choose a form from gameLanguage after being
 * built and change it through changeLanguage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/GameBean.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Assets.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/text/Language.h"
#include "platform/text/LanguageMananger.h"
#include "platform/text/MyImageLanguageExtension.h"
#include "platform/text/MySkeletonLanguageExtension.h"
#include "platform/text/MyText.h"
#include "platform/text/MyTextLanguageExtension.h"
#include "support/game/GameTestFixture.h"

namespace {

constexpr const char* kHeader = "key\tchinese\tenglish\tzhtw\tfrench\tgerman\tspanish\tturkish\tportuguese\trussian\n";

// A table line whose text in language L is prefix + L.
std::string Line(const std::string& key, const std::string& prefix) {
    // Line("a", "a") gives a, a0, a1 and so on to a8, parted by tabs, so the shown text tells a
    // test which column was read.
    std::string line = key;
    for (int lang = 0; lang < kLanguageCount; ++lang) line += "\t" + prefix + std::to_string(lang);
    return line + "\n";
}

// The byte must be unsigned, as a signed char would be negative and miss both ranges. Continuation
// bytes lie in 0x80-0xBF, and accented Latin and Cyrillic letters lead with lower bytes than
// these, so neither matches by accident.
bool HasCjk(const std::string& s) {
    // Every CJK ideograph and full-width punctuation mark is three bytes in UTF-8, led by 0xE3-0xE9 or 0xEF.
    for (unsigned char c : s)
        if ((c >= 0xE3 && c <= 0xE9) || c == 0xEF) return true;
    return false;
}

class LocalisationTest : public game_test::GameTestFixture {
protected:
    // Loads a table from text; the test fails on a load error.
    static void LoadTable(const std::string& rows) {
        std::string error;
        ASSERT_TRUE(LanguageMananger::loadLanguageData("Datas/LanguageData", kHeader + rows, error)) << error;
    }
    // A widget object with an engine::Text and a MyText showing `key`.
    // Built inactive, so the key is set before the first OnEnable, as a loaded widget tree has it.
    MyText* MakeText(const std::string& name, const std::string& key, bool active = true) {
        engine::GameObject* go = engine::RectTransform::Create(name)->gameObject();
        go->SetActive(false);
        // "old" marks a text that nothing has written yet, which lets a test tell a kept text from
        // a resolved one.
        go->AddComponent<engine::Text>()->text = "old";
        auto* my = go->AddComponent<MyText>();
        my->key_language = key;
        go->SetActive(active);
        return my;
    }
    static std::string Shown(const engine::Component* c) { return c->GetComponent<engine::Text>()->text; }
};

// Errors come by two ways: a bad row is reported to `errors` while the load still succeeds, and
// the `error` argument tells why a load failed as a whole.
TEST_F(LocalisationTest, AMalformedLineIsRefusedAloneWithFileLineAndKey) {
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> expected;  // fragments of the one error
        const char* badKey;                 // shows as itself afterwards (empty: none)
        const char* badKeyText;             // what the bad line's key reads as in english
    };
    std::string shortLine = "b\tb0\tb1\tb2\tb3\tb4\tb5\tb6\tb7\n";  // russian missing
    const std::vector<Case> cases = {
        {"a line with fewer than ten fields",
         Line("a", "a") + shortLine + Line("c", "c"),
         {"Datas/LanguageData line 3", "key \"b\"", "9 fields, expected 10", "ignored"},
         "b",
         "b"},
        {"a line that is only a key",
         Line("a", "a") + "lonely\n" + Line("c", "c"),
         {"line 3", "key \"lonely\"", "1 fields"},
         "lonely",
         "lonely"},
        {"a line without a key", Line("a", "a") + Line("", "none") + Line("c", "c"), {"line 3", "no key"}, "", ""},
        {"a duplicate key",
         Line("a", "a") + Line("c", "c") + Line("a", "again"),
         {"Datas/LanguageData line 4", "key \"a\"", "duplicate", "first defined on line 2"},
         "a",
         "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        std::string error;
        EXPECT_TRUE(LanguageMananger::loadLanguageData("Datas/LanguageData", kHeader + c.rows, error)) << error;
        ASSERT_EQ(errors.size(), 1u);
        for (const std::string& fragment : c.expected)
            EXPECT_NE(errors[0].find(fragment), std::string::npos) << errors[0];
        EXPECT_EQ(LanguageMananger::getText(1, "c"), "c1");  // the lines around it load
        if (*c.badKey) {
            // A refused row leaves its key undefined, so the key reads as itself. The duplicate
            // differs: the first definition stays, giving a1 and not again1.
            EXPECT_EQ(LanguageMananger::getText(1, c.badKey), c.badKeyText);
        }
    }

    // No readable line at all: nothing loads and the error says so.
    LoadTable(Line("old", "old"));
    std::string error;
    EXPECT_FALSE(LanguageMananger::loadLanguageData("Datas/LanguageData", kHeader + shortLine, error));
    EXPECT_NE(error.find("no readable line"), std::string::npos) << error;
    // A failed load also drops the table loaded before it; had that survived, "old" would read as
    // old1.
    EXPECT_FALSE(LanguageMananger::loaded());
    EXPECT_EQ(LanguageMananger::getText(1, "old"), "old");
}

TEST_F(LocalisationTest, ColumnsMapToLanguagesAndPlaceholdersStayForCallers) {
    // The backslash and n in the english field are two characters, not a line break, and must come
    // back that way. This row ends in CR LF and the next in LF alone, so one table mixes both
    // endings.
    LoadTable("score\t得分 ~\tScore ~ of |\\nwell done\tz\tf\tg\ts\tt\tp\tr\r\n" + Line("x", "x"));
    ASSERT_EQ(LanguageMananger::languageDict.size(), 9u);
    EXPECT_EQ(LanguageMananger::languageDict[0].count("key"), 0u);  // the header is no row

    GameBean::gameLanguage = static_cast<int>(Language::english);
    EXPECT_EQ(LanguageMananger::getText("score"), "Score ~ of |\\nwell done");  // placeholders and mark verbatim
    EXPECT_EQ(LanguageMananger::getText(0, "score"), "得分 ~");
    EXPECT_EQ(LanguageMananger::getText(8, "score"), "r");  // a Windows line end is not part of the text
    for (int lang = 0; lang < kLanguageCount; ++lang)
        EXPECT_EQ(LanguageMananger::getText(lang, "x"), "x" + std::to_string(lang));
    EXPECT_TRUE(errors.empty());

    // A damaged saved language reads as language 0, reported once.
    GameBean::gameLanguage = 42;
    EXPECT_EQ(LanguageMananger::getText("x"), "x0");
    EXPECT_EQ(LanguageMananger::getText(-1, "x"), "x0");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LocalisationTest, AMissingKeyGivesTheKeyAndIsReportedOnce) {
    LoadTable(Line("a", "a"));
    EXPECT_EQ(LanguageMananger::getText("nope"), "nope");
    EXPECT_EQ(LanguageMananger::getText(3, "nope"), "nope");
    // Both look-ups above miss, yet they leave one report between them, though the second names
    // language 3.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"nope\""), std::string::npos) << errors[0];
    // A preset value shows that a miss leaves the output argument untouched.
    std::string out = "kept";
    EXPECT_FALSE(LanguageMananger::tryGetText(1, "nope", out));
    EXPECT_EQ(out, "kept");
}

TEST_F(LocalisationTest, AMissingTableIsReportedOnceAndLookUpsGiveKeys) {
    engine::Assets::SetRoot(MC_FIXTURES_DIR);  // no Datas/LanguageData there
    EXPECT_EQ(LanguageMananger::getText("ui_ok"), "ui_ok");
    EXPECT_EQ(LanguageMananger::getText("ui_no"), "ui_no");
    size_t afterFirst = errors.size();
    EXPECT_EQ(LanguageMananger::getText("ui_ok"), "ui_ok");  // neither reloaded nor reported again
    EXPECT_EQ(errors.size(), afterFirst);
}

TEST_F(LocalisationTest, TheShippedTableHasEveryKeyInAllNineLanguages) {
    auto raw = engine::Assets::LoadText("Datas/LanguageData");
    ASSERT_TRUE(raw);
    // Exactly ten fields everywhere: the loader would only warn about extra ones.
    int line = 0;
    // find gives npos on a last line without a line feed, and min turns that into the end of the
    // data. After a final line feed, start equals the size and the loop ends, so no empty extra
    // line is counted.
    for (size_t start = 0; start < raw->size();) {
        size_t lf = std::min(raw->find('\n', start), raw->size());
        std::string_view text(raw->data() + start, lf - start);
        ++line;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 9) << "line " << line;
        EXPECT_EQ(text.find('\r'), std::string_view::npos) << "line " << line;
        start = lf + 1;
    }

    LanguageMananger::instance();  // builds the data tables too
    ASSERT_TRUE(LanguageMananger::loaded());
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* key : {"demo_title",   "demo_open",     "demo_panel",    "demo_panel_body", "demo_close",
                            "loading_text", "loading_tip_1", "loading_tip_2", "loading_tip_3",   "ui_ok",
                            "ui_cancel",    "ui_close",      "ui_yes",        "ui_no",           "ui_back",
                            "ui_continue",  "ui_retry",      "ui_quit_title", "ui_quit_body",    "ui_network_error"}) {
        SCOPED_TRACE(key);
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            std::string text;
            // tryGetText is needed here because getText covers up a miss by returning the key.
            ASSERT_TRUE(LanguageMananger::tryGetText(lang, key, text)) << "language " << lang;
            EXPECT_FALSE(text.empty()) << "language " << lang;
            EXPECT_NE(text, key) << "language " << lang;
            bool chinese = lang == static_cast<int>(Language::chinese) || lang == static_cast<int>(Language::zhtw);
            // The equality binds both ways: chinese and zhtw texts must hold such a character, and
            // texts in the other seven languages must not.
            EXPECT_EQ(HasCjk(text), chinese) << "language " << lang << ": " << text;
        }
    }
    // Swapped chinese and zhtw columns would pass the loop above, as both hold ideographs; these
    // exact texts would catch it.
    EXPECT_EQ(LanguageMananger::getText(1, "demo_title"), "marblechain · engine demo");
    EXPECT_EQ(LanguageMananger::getText(0, "demo_title"), "弹珠连连消 · 引擎演示");
    EXPECT_EQ(LanguageMananger::getText(2, "demo_title"), "彈珠連連消 · 引擎演示");
}

TEST_F(LocalisationTest, LanguageNamesFromTheCommandLine) {
    const char* names[] = {"chinese", "english", "zhtw",       "french", "german",
                           "spanish", "turkish", "portuguese", "russian"};
    for (int i = 0; i < kLanguageCount; ++i) {
        // Starts outside 0-8, so a call that returns true without writing is noticed even for
        // language 0.
        int out = -1;
        EXPECT_TRUE(LanguageMananger::ParseLanguageName(names[i], out)) << names[i];
        EXPECT_EQ(out, i);
        EXPECT_EQ(LanguageMananger::LanguageName(i), names[i]);
    }
    int out = 7;
    EXPECT_TRUE(LanguageMananger::ParseLanguageName("ZhTw", out));
    EXPECT_EQ(out, 2);
    // Apart from letter case the name must match exactly: a trailing space is not trimmed and a
    // number is not taken. A refused name leaves the 7 in place.
    for (const char* bad : {"", "klingon", "chinese ", "2"}) {
        out = 7;
        EXPECT_FALSE(LanguageMananger::ParseLanguageName(bad, out)) << bad;
        EXPECT_EQ(out, 7);
    }
    EXPECT_EQ(LanguageMananger::LanguageName(9), "");
}

TEST_F(LocalisationTest, ALanguageChangeRetextsEnabledTextsAndDisabledOnesWhenEnabledAgain) {
    LoadTable(Line("hello", "hello") + Line("bye", "bye"));
    StartEngine();
    GameBean::gameLanguage = 1;
    MyText* shown = MakeText("Shown", "hello");
    MyText* second = MakeText("Second", "bye");
    MyText* disabled = MakeText("Disabled", "hello");
    MyText* neverEnabled = MakeText("NeverEnabled", "bye", false);
    MyText* missing = MakeText("Missing", "no_such_key");
    disabled->setEnabled(false);
    EXPECT_EQ(Shown(shown), "hello1");
    EXPECT_EQ(Shown(second), "bye1");
    EXPECT_EQ(Shown(missing), "old");  // a missing key keeps the old text
    EXPECT_EQ(Shown(neverEnabled), "old");

    GameBean::gameLanguage = 3;
    GameBean::FuncUpdateTEXT();
    EXPECT_EQ(Shown(shown), "hello3");
    EXPECT_EQ(Shown(second), "bye3");
    EXPECT_EQ(Shown(missing), "old");

    // Both were off during the update, so they have to pick up language 3 on being enabled.
    disabled->setEnabled(true);
    neverEnabled->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(disabled), "hello3");
    EXPECT_EQ(Shown(neverEnabled), "bye3");

    // Enabling again does not subscribe twice; a destroyed text leaves the list.
    size_t subscribed = GameBean::updateText.size();
    disabled->setEnabled(false);
    disabled->setEnabled(true);
    EXPECT_EQ(GameBean::updateText.size(), subscribed);
    engine::GameObject::Destroy(second->gameObject());
    // The destroyed text is expected off the list once a frame has run, so the frame comes before
    // the count.
    eng->RunFrames(1);
    EXPECT_EQ(GameBean::updateText.size(), subscribed - 1);
    // With the text gone, an entry left behind could call into a destroyed object here.
    GameBean::FuncUpdateTEXT();
}

TEST_F(LocalisationTest, ChangeLanguagePreviewsAnExplicitLanguageAndLogsAWrongKey) {
    LoadTable(Line("hello", "hello"));
    StartEngine();
    MyText* text = MakeText("Text", "hello");
    text->language = 4;
    text->changeLanguage();
    EXPECT_EQ(Shown(text), "hello4");
    errors.clear();
    text->key_language = "wrong";
    text->changeLanguage();
    EXPECT_EQ(Shown(text), "hello4");
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 matches at the very start or not at all, so this is a starts-with
    // check that leaves the rest of the message open.
    EXPECT_EQ(errors[0].rfind("Error : Key is Wrong!\n", 0), 0u) << errors[0];
}

TEST_F(LocalisationTest, KeyedWidgetTextsFollowTheLanguageOnceTheResolverIsInstalled) {
    LoadTable(Line("title", "title"));
    StartEngine();
    LanguageMananger::InstallTextResolver();
    LanguageMananger::InstallTextResolver();  // again: still one subscription
    EXPECT_EQ(GameBean::updateText.size(), 1u);
    GameBean::gameLanguage = 1;
    // A plain engine::Text with no MyText beside it: the installed resolver fills it in as soon as
    // SetKey is called, and again on the update.
    auto* label = engine::RectTransform::Create("Label")->gameObject()->AddComponent<engine::Text>();
    label->SetKey("title");
    EXPECT_EQ(label->text, "title1");
    GameBean::gameLanguage = 8;
    GameBean::FuncUpdateTEXT();
    EXPECT_EQ(label->text, "title8");
}

// SetUp prepares the sprites and the skeleton, while Build makes the objects, so a test can set
// gameLanguage between the two. The sprites differ in width to show the widget's size following
// the chosen one.
class LocalisationExtensionTest : public LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        StartEngine();
        for (auto [name, w] : {std::pair{"title_cn", 200.f}, std::pair{"title_en", 320.f}}) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            sprite->rect = {0, 0, w, 80};
            engine::Sprites::Register(name, sprite);
        }
        skeleton = std::make_shared<engine::SkeletonData>();
        skeleton->name = "logo";
        skeleton->AddSkin("cn");
        skeleton->AddSkin("en");
        skeleton->AddAnimation("animation", 1.0f);
    }
    // May run several times in one test: each call makes new objects and points the fields at
    // them, leaving the earlier ones in the scene.
    void Build() {
        engine::GameObject* pic = engine::RectTransform::Create("Picture")->gameObject();
        pic->AddComponent<engine::Image>();
        image = pic->AddComponent<MyImageLanguageExtension>();
        image->spx_cn = "title_cn";
        image->spx_en = "title_en";
        engine::GameObject* logo = engine::GameObject::Create("Logo");
        anim = logo->AddComponent<engine::SkeletonAnimation>(skeleton);
        skin = logo->AddComponent<MySkeletonLanguageExtension>();
        engine::GameObject* button = engine::RectTransform::Create("LanguageButton")->gameObject();
        button->AddComponent<engine::Text>()->text = "old";
        text = button->AddComponent<MyTextLanguageExtension>();
        // The sprite names are assigned after AddComponent, so the picture cannot choose rightly
        // before this point; the frame lets the extensions make their choice.
        eng->RunFrames(1);
    }
    std::string ImageSprite() const {
        auto* img = image->GetComponent<engine::Image>();
        return img->sprite ? img->sprite->name : "";
    }

    std::shared_ptr<engine::SkeletonData> skeleton;
    MyImageLanguageExtension* image = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
    MySkeletonLanguageExtension* skin = nullptr;
    MyTextLanguageExtension* text = nullptr;
};

TEST_F(LocalisationExtensionTest, OnlyLanguageZeroShowsTheChineseForm) {
    struct Case {
        Language language;
        bool chinese;
    };
    // zhtw is the telling case: it is a Chinese language too, but its number is 2, so it gets the
    // "en" form.
    for (Case c : {Case{Language::chinese, true}, Case{Language::zhtw, false}, Case{Language::english, false},
                   Case{Language::russian, false}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        // Must come before Build, since the form is chosen there.
        GameBean::gameLanguage = static_cast<int>(c.language);
        Build();
        EXPECT_EQ(ImageSprite(), c.chinese ? "title_cn" : "title_en");
        EXPECT_EQ(image->GetComponent<engine::RectTransform>()->sizeDelta.x, c.chinese ? 200.f : 320.f);
        EXPECT_EQ(anim->skin(), c.chinese ? "cn" : "en");
        EXPECT_EQ(anim->currentAnimation(0), "animation");
        EXPECT_EQ(Shown(text), c.chinese ? "简体中文" : "English");
        EXPECT_EQ(text->getStr(), c.chinese ? "简体中文" : "English");
        EXPECT_EQ(image->isChinses, c.chinese);
    }
}

TEST_F(LocalisationExtensionTest, TheyChooseOnceAndChangeLanguageShowsTheOtherForm) {
    GameBean::gameLanguage = static_cast<int>(Language::zhtw);
    Build();
    // The components were built under zhtw and so show English; neither the new number, nor the
    // update, nor another frame moves the picture.
    GameBean::gameLanguage = static_cast<int>(Language::chinese);
    GameBean::FuncUpdateTEXT();
    eng->RunFrames(1);
    EXPECT_EQ(ImageSprite(), "title_en");

    image->changeLanguage();
    skin->changeLanguage();
    text->changeLanguage();
    EXPECT_EQ(ImageSprite(), "title_cn");
    EXPECT_EQ(anim->skin(), "cn");
    EXPECT_EQ(Shown(text), "简体中文");
    // changeLanguage flips the form now shown and does not consult gameLanguage: this second call
    // goes back to English while the number still says chinese.
    text->changeLanguage();
    EXPECT_EQ(Shown(text), "English");
}

TEST_F(LocalisationExtensionTest, ATextExtensionWithoutUpdateLeavesTheText) {
    GameBean::gameLanguage = static_cast<int>(Language::chinese);
    engine::GameObject* go = engine::RectTransform::Create("Fixed")->gameObject();
    go->AddComponent<engine::Text>()->text = "mine";
    // Cleared before the first frame, in time for the choice; under language 0 the text would
    // otherwise become the Chinese label.
    go->AddComponent<MyTextLanguageExtension>()->isUpdate = false;
    eng->RunFrames(1);
    EXPECT_EQ(go->GetComponent<engine::Text>()->text, "mine");
}

TEST_F(LocalisationExtensionTest, AnExtensionWithoutItsWidgetRemovesItself) {
    engine::GameObject* go = engine::GameObject::Create("Bare");
    go->AddComponent<MyImageLanguageExtension>();
    go->AddComponent<MySkeletonLanguageExtension>();
    go->AddComponent<MyTextLanguageExtension>();
    eng->RunFrames(2);
    EXPECT_EQ(go->GetComponent<MyImageLanguageExtension>(), nullptr);
    EXPECT_EQ(go->GetComponent<MySkeletonLanguageExtension>(), nullptr);
    EXPECT_EQ(go->GetComponent<MyTextLanguageExtension>(), nullptr);
    // One report from each of the three components, and no repeat in the second frame.
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
