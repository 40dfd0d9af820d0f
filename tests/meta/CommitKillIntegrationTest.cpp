// A result is one commit: a child process playing a win, opening the key chest, buying a skin or a skill level,
// claiming a task or restoring a cloud copy is killed (SIGKILL) at each point of each commit it makes; the save file
// it leaves holds either the whole result or none of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "data/FrameworkInit.h"
#include "data/GameBean.h"
#include "data/GooglePlaySaveControl.h"
#include "data/LevelBean.h"
#include "data/LoadScene.h"
#include "economy/ShopSkinControl.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "gameplay/level/GameHUDControl.h"
#include "meta/LevelControl.h"
#include "meta/LevelScene.h"
#include "meta/TaskManager.h"
#include "meta/YangChengControl.h"
#include "meta/YangChengScene.h"
#include "support/TempDir.h"
#include "support/game/FrameworkFixture.h"

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

using Snapshot = std::map<std::string, std::string>;  // key → type and value as text

// The child's kill switch, armed when the flow under test begins: commit point number `g_killAt` dies, or the
// child dies at the arming itself (the state just before the flow).
constexpr int kAtArm = -2;
int g_request = -1;
int g_killAt = -1;
int g_point = 0;
void KillAtPoint(PreferenceStore::CommitPoint) {
    if (g_point++ == g_killAt) raise(SIGKILL);
}
void Arm() {
    if (g_request == kAtArm) raise(SIGKILL);
    g_point = 0;
    g_killAt = g_request;
}

Snapshot Read(const std::string& file) {
    Snapshot out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            std::to_string(sqlite3_column_int(st, 1)) + ":" + reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::string Diff(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const auto& [k, v] : a)
        if (auto it = b.find(k); it == b.end() || it->second != v) out += " " + k;
    for (const auto& [k, v] : b)
        if (!a.count(k)) out += " " + k;
    return out;
}

class CommitKillTest : public framework_test::FrameworkFixture {
public:
    using FrameworkFixture::Frames;
    using FrameworkFixture::Seconds;

protected:
    std::string file() const { return (dir.path() / "prefs.sqlite").string(); }

    // Runs `body` in a child on the save file, killed at commit point `killAt` counted from the body's Arm(). True when
    // the child was killed, false when it ran to the end.
    bool RunChild(const std::function<void(CommitKillTest&)>& body, int killAt) {
        const pid_t pid = fork();
        if (pid == 0) {
            PlayerPrefs::Open(file());
            Boot([](FrameworkInit& f) { f.isUseSdk = false; });
            Frames(1);
            g_request = killAt;
            g_killAt = -1;
            PreferenceStore::SetCommitHook(&KillAtPoint);
            if (body) body(*this);
            PreferenceStore::SetCommitHook(nullptr);
            PlayerPrefs::Close();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
            return true;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed on its own";
        return false;
    }

    // Seeds the file, then kills the flow at every commit point in turn and checks the file after each.
    void KillAtEveryPoint(const std::function<void()>& seed, const std::function<void(CommitKillTest&)>& flow,
                          const std::function<void(const Snapshot&, const Snapshot&)>& checkWhole) {
        RunChild(
            [seed](CommitKillTest&) {
                PreferenceStore::SetCommitHook(nullptr);
                seed();
                GameBean::saveGameData();
                GameBean::savePlayerEnergy();
            },
            -1);
        // The state the flow starts from: what loading and reaching the flow (a level start, the lobby) commit.
        ASSERT_TRUE(RunChild(flow, kAtArm));
        const Snapshot before = Read(file());
        const std::string seeded = file() + ".seed";
        std::filesystem::copy_file(file(), seeded);

        std::vector<Snapshot> killed;
        int points = 0;
        while (RunChild(flow, points)) {
            killed.push_back(Read(file()));
            std::filesystem::copy_file(seeded, file(), std::filesystem::copy_options::overwrite_existing);
            std::filesystem::remove(file() + "-wal");
            std::filesystem::remove(file() + "-shm");
            ++points;
            ASSERT_LT(points, 50) << "the flow never ends";
        }
        const Snapshot after = Read(file());
        ASSERT_NE(Diff(before, after), "") << "the flow wrote nothing";
        checkWhole(before, after);
        EXPECT_EQ(points, 3) << "one commit: before it begins, with its writes in, once done";
        for (std::size_t k = 0; k < killed.size(); ++k) {
            const bool none = killed[k] == before, whole = killed[k] == after;
            EXPECT_TRUE(none || whole) << "killed at point " << k << ": differs from before in"
                                       << Diff(before, killed[k]) << " and from after in" << Diff(after, killed[k]);
        }
    }

    engine::testing_support::TempDir dir;
};

int Stored(const Snapshot& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? -1 : std::stoi(it->second.substr(it->second.find(':') + 1));
}

TEST_F(CommitKillTest, AWinIsInTheSaveWholeOrNotAtAll) {
    KillAtEveryPoint(
        [] {
            GameBean::levelBeanList[0].levelStar = 3;
            GameBean::levelBeanList[1].levelStar = 2;
            GameBean::playerGolds = 100;
            GameBean::playerKeyNum = 2;
            GameBean::playerEnergy = 3;
            GameBean::playerAddEnergyTime = {FrameworkInit::GetNowTime().ticks + game_test::kHour};
            GameBean::currentLevelID = 2;
        },
        [](CommitKillTest& t) {
            GameBean::currentLevelID = 2;
            GameHUDControl* hud = GameHUDControl::AddTo(engine::GameObject::Create("GameHUD"));
            t.Frames(1);
            Arm();  // the level start's own commit is not the win's
            hud->currLevelStar = 3;
            hud->showWin();
        },
        [](const Snapshot& before, const Snapshot& after) {
            // A first three-star clear: coins, a key, an energy point, the gift progress, the stars, the next level.
            EXPECT_EQ(Stored(after, "playerGolds"), Stored(before, "playerGolds") + 30);
            EXPECT_EQ(Stored(after, "playerKeyNum"), Stored(before, "playerKeyNum") + 1);
            EXPECT_EQ(Stored(after, "playerEnergy"), Stored(before, "playerEnergy") + 1);
            EXPECT_EQ(Stored(after, "newGiftsProgress"), Stored(before, "newGiftsProgress") + 1);
            EXPECT_EQ(Stored(after, "currentLevelID"), 3);
            EXPECT_NE(after.at("levelBean"), before.at("levelBean"));
        });
}

TEST_F(CommitKillTest, AChestOpeningIsInTheSaveWholeOrNotAtAll) {
    KillAtEveryPoint(
        [] {
            GameBean::playerKeyNum = LevelControl::kBoxKeys + 1;
            GameBean::playerGolds = 50;
            GameBean::playerEnergy = GameBean::ENERGYMAX;
        },
        [](CommitKillTest& t) {
            engine::SceneManager::Register("Level", BuildLevelScene);
            LoadScene::loadNewScene(SceneName::Level);
            t.Frames(2);
            LevelControl& lobby = *LevelControl::instance;
            lobby.ui.Require<engine::Button>("b_keyBox")->onClick.Invoke();
            t.Seconds(2.1);
            Arm();  // only the chest's commits count
            lobby.ui.Require<engine::Button>("b_openBox")->onClick.Invoke();
            t.Seconds(2);
        },
        [](const Snapshot& before, const Snapshot& after) {
            EXPECT_EQ(Stored(after, "playerKeyNum"), 1);
            EXPECT_EQ(Stored(after, "playerGolds"), Stored(before, "playerGolds") + 30);
        });
}

TEST_F(CommitKillTest, ASkinPurchaseIsInTheSaveWholeOrNotAtAll) {
    KillAtEveryPoint([] { GameBean::playerGolds = 50'000; },
                     [](CommitKillTest&) {
                         auto* card = engine::GameObject::Create("skin")->AddComponent<ShopSkinControl>();
                         card->sd = SkinRecords::kAll[1];
                         Arm();
                         ASSERT_TRUE(card->buySkin());
                     },
                     [](const Snapshot& before, const Snapshot& after) {
                         EXPECT_EQ(Stored(after, "playerGolds"),
                                   Stored(before, "playerGolds") - SkinRecords::kAll[1].price);
                         EXPECT_EQ(Stored(after, "skin_state_p1"), 1);
                     });
}

TEST_F(CommitKillTest, ASkillUpgradeIsInTheSaveWholeOrNotAtAll) {
    KillAtEveryPoint([] { GameBean::playerGolds = 50'000; },
                     [](CommitKillTest& t) {
                         engine::SceneManager::Register("YangCheng", BuildYangChengScene);
                         LoadScene::loadSceneAdd(SceneName::YangCheng);
                         t.Frames(2);
                         Arm();
                         ASSERT_TRUE(YangChengControl::instance->upgrade(2));
                     },
                     [](const Snapshot& before, const Snapshot& after) {
                         EXPECT_LT(Stored(after, "playerGolds"), Stored(before, "playerGolds"));
                         EXPECT_EQ(Stored(after, "skillLv2"), 1);
                     });
}

TEST_F(CommitKillTest, ACloudRestoreIsInTheSaveWholeOrNotAtAll) {
    KillAtEveryPoint([] { GameBean::playerGolds = 70; },
                     [](CommitKillTest&) {
                         nlohmann::json copy = nlohmann::json::parse(GooglePlaySaveControl::getLocalSaveValue());
                         copy["playerGolds"] = 4321;
                         copy["prop_3"] = 6;
                         copy["skin_state_p2"] = 2;
                         copy["guideIndex"] = 100;
                         copy["lb"]["0"]["s"] = 3;
                         Arm();
                         ASSERT_TRUE(GooglePlaySaveControl::setCloudData(copy.dump()));
                     },
                     [](const Snapshot& before, const Snapshot& after) {
                         EXPECT_EQ(Stored(before, "playerGolds"), 70);
                         EXPECT_EQ(Stored(after, "playerGolds"), 4321);
                         EXPECT_EQ(Stored(after, "playerProp3"), 6);
                         EXPECT_EQ(Stored(after, "skin_state_p2"), 2);
                         EXPECT_NE(after.at("levelBean"), before.at("levelBean"));
                     });
}

// A claimed task is paid and marked claimed in the same commit: killed anywhere, the save holds both or neither,
// so a task is never paid twice (claimable again after a restart) nor claimed unpaid.
TEST_F(CommitKillTest, ATaskClaimIsInTheSaveWholeOrNotAtAll) {
    // The coin task "d01" done, the save's task maps holding it as claimable.
    const auto start = [] {
        TaskManager::StartTasks(FrameworkInit::GetNowTime());
        TaskManager::dailyTaskBeanList = {{"d01", {"d01", 3, 1}}};
    };
    KillAtEveryPoint(
        [start] {
            GameBean::playerGolds = 10;
            start();
            TaskManager::SaveTaskBean();
        },
        [](CommitKillTest&) {
            TaskManager::StartTasks(FrameworkInit::GetNowTime());
            ASSERT_EQ(TaskManager::List(true).size(), 1u);
            ASSERT_EQ(TaskManager::List(true)[0].second.taskStatus, 1);
            Arm();
            ASSERT_TRUE(TaskManager::Claim(true, "d01", 1));
        },
        [](const Snapshot& before, const Snapshot& after) {
            EXPECT_EQ(Stored(after, "playerGolds"), Stored(before, "playerGolds") + 100);
            EXPECT_NE(after.at("dailyTaskBean").find(R"("taskStatus":2)"), std::string::npos)
                << after.at("dailyTaskBean");
            EXPECT_EQ(before.at("dailyTaskBean").find(R"("taskStatus":2)"), std::string::npos);
        });
}

}  // namespace
