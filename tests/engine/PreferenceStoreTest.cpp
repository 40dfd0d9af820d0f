/*
 * Drives the preference store against real SQLite files in a temporary folder and checks what
 * reaches the disk, when, and what happens if the file is bad. Most tests write through one store
 * and then read the same path through a second one, so that values still pending in the first
 * cannot pass for saved ones. Two parameterized suites put a file into a given state first: one
 * that must be moved aside for an empty store, and one that SQLite can read but not write. The
 * last tests cover the static PlayerPrefs front, which saves on focus loss and at engine shutdown.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::LogRecorder;
using testing_support::TempDir;

// The length is given because building the string from the literal alone would stop at the NUL and
// leave just "a". Stored as a value, it shows that strings are kept by length.
const std::string kWithNul("a\0b", 3);

// Gives each test its own folder and database path, so nothing carries over from one test to the
// next through the file.
class PreferenceFile : public ::testing::Test {
public:
    // A second connection to the same file, as another process would see it.
    void Sql(const std::string& statement) {
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper alone; the calling test carries on after it.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        // The message belongs to SQLite, so it is printed before sqlite3_free releases it. On
        // success err stays null, which sqlite3_free accepts.
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // Declared before path, whose initializer reads it: members are initialized in the order they
    // are declared.
    TempDir dir;
    std::string path = (dir.path() / "prefs.sqlite").string();
};

// Follows one file through three saves, opening a fresh reader between them to see what is
// committed at that moment.
TEST_F(PreferenceFile, WritesAndDeletesReachTheFileOnlyOnSave) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("coins", -120);
    store.SetInt64("logOutTime", 1700000000123);
    store.SetFloat("volume", 0.3f);
    store.SetString("name", "玩家");
    store.SetString("blob", kWithNul);
    EXPECT_EQ(store.GetInt("coins"), -120);  // reads see pending writes
    {
        // The first store is still open with its writes pending, so a missing "coins" here means
        // that SetInt alone left the file untouched.
        PreferenceStore other;
        ASSERT_TRUE(other.Open(path));
        EXPECT_FALSE(other.HasKey("coins"));
    }

    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.hasUnsavedChanges());
    // A deletion and an overwrite are now pending. The next reader must still find the name and
    // -120, the state of the first Save.
    store.DeleteKey("name");
    store.SetInt("coins", 5);
    {
        PreferenceStore other;
        ASSERT_TRUE(other.Open(path));
        EXPECT_EQ(other.GetInt("coins"), -120);
        EXPECT_EQ(other.GetInt64("logOutTime"), 1700000000123);
        EXPECT_EQ(other.GetFloat("volume"), 0.3f);
        EXPECT_EQ(other.GetString("name"), "玩家");
        EXPECT_EQ(other.GetString("blob"), kWithNul);
    }

    ASSERT_TRUE(store.Save());
    // The order matters: the wipe covers what was there before it, while "fresh", set after it and
    // saved together with it, has to survive.
    store.DeleteAll();
    store.SetInt("fresh", 1);
    EXPECT_FALSE(store.HasKey("coins"));
    ASSERT_TRUE(store.Save());
    PreferenceStore other;
    ASSERT_TRUE(other.Open(path));
    EXPECT_EQ(other.GetInt("fresh"), 1);
    EXPECT_FALSE(other.HasKey("coins"));
    EXPECT_FALSE(other.HasKey("volume"));
}

TEST_F(PreferenceFile, SaveCommitsAllOrNothing) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    // The last write of the commit fails; the earlier ones of the same Save must not stay behind.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz' BEGIN SELECT RAISE(ABORT, 'no'); END");
    store.SetInt("a", 1);
    store.SetString("b' OR 1=1; --", "x");  // bound, never spliced into SQL
    store.SetInt("zz", 3);
    {
        LogRecorder log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Has(LogType::Error, {"could not save", path}));
    }
    // A failed Save keeps its changes pending. That is why the Save after the trigger is dropped
    // can write all three keys without their being set again.
    EXPECT_TRUE(store.hasUnsavedChanges());
    {
        PreferenceStore other;
        ASSERT_TRUE(other.Open(path));
        EXPECT_FALSE(other.HasKey("a"));
    }

    Sql("DROP TRIGGER refuse");
    ASSERT_TRUE(store.Save());
    PreferenceStore other;
    ASSERT_TRUE(other.Open(path));
    EXPECT_EQ(other.GetInt("a"), 1);
    EXPECT_EQ(other.GetString("b' OR 1=1; --"), "x");
    EXPECT_EQ(other.GetInt("zz"), 3);
}

// A child process saves, leaves one more write unsaved and is killed. The parent then opens the
// file that the dead process left behind, with no destructor or exit handler having had a chance
// to tidy up.
TEST_F(PreferenceFile, CommittedValuesSurviveKill9) {
    constexpr int kCount = 200;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, with a different code per failure, so it never runs the exit
    // handlers or the remaining tests it inherited from the parent.
    if (child == 0) {
        close(ready[0]);
        PreferenceStore store;
        if (!store.Open(path)) _exit(1);
        for (int i = 0; i < kCount; ++i) store.SetInt("k" + std::to_string(i), i * 7);
        if (!store.Save()) _exit(2);
        store.SetInt("unsaved", 1);
        // Sent after both the Save and the unsaved write, so the parent cannot kill the child
        // before the state under test exists.
        char byte = 'x';
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();
    }
    // The parent has to close its own copy of the write end. Otherwise a child that exits early
    // would leave the pipe open and the read below would block forever instead of returning 0.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "child failed before saving";
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure that the signal ended the child; a child that had exited by itself would prove
    // nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    // The default of -1 cannot be mistaken for a stored value, as these run from 0 to 199 * 7 =
    // 1393. With a default of 0, a lost "k0" would go unnoticed.
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), i * 7) << i;
    EXPECT_FALSE(store.HasKey("unsaved"));
}

// One kind of file that the store must not take as its own; make writes it to the path before the
// store opens it.
struct BadFileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class PreferenceBadFile : public PreferenceFile, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PreferenceBadFile, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().make(path);
    // Read before Open, because Open moves the file away and the copy set aside is compared with
    // these bytes.
    std::ifstream in(path, std::ios::binary);
    std::string original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();

    LogRecorder log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coins", 9), 9);

    std::vector<fs::path> aside;
    // A write-ahead log may be moved along with its database under the same prefix; it is left out
    // so that the count covers the database file alone.
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-") && !e.path().string().ends_with("-wal"))
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream moved(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), std::istreambuf_iterator<char>()), original);
    EXPECT_TRUE(log.Has(LogType::Error, {path, aside[0].string(), "defaults"}));

    store.SetInt("coins", 4);
    ASSERT_TRUE(store.Save());
    // Closing and opening again shows that the replacement is a file the store accepts, not one it
    // would move aside in turn.
    store.Close();
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("coins"), 4);
}

void WriteText(const std::string& path) { std::ofstream(path) << "coins=120\nthis is not a database\n"; }

void WriteDamagedStore(const std::string& path) {
    {
        PreferenceStore store;
        store.Open(path);
        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    // Garbles the table's root page, past the file header.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // Opening with both in and out edits the file in place; out alone would empty it. With
    // 4096-byte pages, offset 4104 is eight bytes into the second page and the 2000 bytes end at
    // 6103, still inside it, so the first page with the file header stays whole.
    f.seekp(4096 + 8);
    f << std::string(2000, '\xA5');
}

// SQLite itself takes a zero-length file for a new database. The suite expects the store to be
// stricter and to move it aside like the others.
void WriteEmpty(const std::string& path) { std::ofstream{path}; }

// A healthy database with a foreign table: nothing in it is damaged, yet it must be set aside
// unchanged, not filled with preferences.
void WriteOtherProgramsDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE photos (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO photos (name) "
                           "VALUES ('beach')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceBadFile,
                         ::testing::Values(BadFileCase{"Text", WriteText},
                                           BadFileCase{"DamagedPages", WriteDamagedStore},
                                           BadFileCase{"Empty", WriteEmpty},
                                           BadFileCase{"OtherProgramsDatabase", WriteOtherProgramsDatabase}),
                         [](const auto& p) { return std::string(p.param.name); });

// A store SQLite can read but not write: each case says so once and loses nothing of what the file holds.
struct UnwritableCase {
    const char* name;
    // Also gets the fixture, so that a case can change the database through Sql as well as change
    // the file itself.
    std::function<void(const std::string& path, PreferenceFile& f)> make;
    bool opens;                        // a damaged file moves aside and its entries carry over
    std::vector<std::string> message;  // fragments of openError() (not opening) or of the logged error
    bool needsNonRoot;                 // file modes do not stop root
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class PreferenceUnwritable : public PreferenceFile, public ::testing::WithParamInterface<UnwritableCase> {
public:
    // Saves two entries, lets the case spoil the file, opens it again and checks one of two
    // outcomes: the file moves aside and its entries carry over, or Open fails and the file stays
    // as it is. Skips and failed ASSERTs return from here, which ends the test too, as the test
    // body is just this call.
    void RunCase() {
        const UnwritableCase& c = GetParam();
        if (c.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root writes whatever the file modes say";
        {
            // The scope closes the store before the case changes the file, so no open connection
            // is in the way.
            PreferenceStore store;
            ASSERT_TRUE(store.Open(path));
            store.SetInt("coins", 120);
            store.SetString("levelBean", "[1,2,3]");
            ASSERT_TRUE(store.Save());
        }
        c.make(path, *this);
        // Gives the temporary folder back its modes so it can be removed.
        struct Restore {
            fs::path dir;
            // Runs on early returns as well, and before the fixture's folder is removed. The
            // error_code overloads keep a failing call from throwing out of the destructor, which
            // would end the program.
            ~Restore() {
                std::error_code ec;
                fs::permissions(dir, fs::perms::owner_all, ec);
                for (const auto& e : fs::directory_iterator(dir, ec))
                    fs::permissions(e.path(), fs::perms::owner_all, ec);
            }
        } restore{dir.path()};
        // Taken after the case has done its damage: the file must keep these bytes wherever it
        // ends up.
        std::ifstream in(path, std::ios::binary);
        const std::string original{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();

        LogRecorder log;
        PreferenceStore store;
        EXPECT_EQ(store.Open(path), c.opens);
        if (c.opens) {
            for (const std::string& m : c.message) EXPECT_TRUE(log.Has(LogType::Error, {m})) << m;
            // The two entries are "coins" and "levelBean" from the store filled above.
            EXPECT_TRUE(log.Has(LogType::Error, {path, ".corrupt-", "carrying its 2 readable entries over"}));
            EXPECT_EQ(store.GetInt("coins"), 120);
            EXPECT_EQ(store.GetString("levelBean"), "[1,2,3]");
            store.SetInt("coins", 121);
            EXPECT_TRUE(store.Save());
            std::vector<fs::path> aside;
            for (const auto& e : fs::directory_iterator(dir.path()))
                if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) aside.push_back(e.path());
            ASSERT_EQ(aside.size(), 1u);
            std::ifstream moved(aside[0], std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), std::istreambuf_iterator<char>()), original);
        } else {
            EXPECT_FALSE(store.isOpen() && !store.path().empty());
            EXPECT_TRUE(store.path().empty());
            // The error has to name the file, since the store no longer gives its path after a
            // failed Open.
            EXPECT_NE(store.openError().find(path), std::string::npos) << store.openError();
            for (const std::string& m : c.message)
                EXPECT_NE(store.openError().find(m), std::string::npos) << m << " in: " << store.openError();
            // Left where it was, as it was.
            std::ifstream again(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), std::istreambuf_iterator<char>()), original);
            for (const auto& e : fs::directory_iterator(dir.path()))
                EXPECT_FALSE(e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) << e.path();
        }
    }
};

TEST_P(PreferenceUnwritable, SaysSoOnceAndLosesNothing) { RunCase(); }

// Replaces a single byte in place; the in flag keeps the rest of the file from being truncated.
void SetHeaderByte(const std::string& path, long at, char value) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.put(value);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceUnwritable,
    ::testing::Values(
        // The header's write version 3 is newer than any SQLite writes: read-only, so damaged.
        UnwritableCase{"HeaderByte18Is3",
                       [](const std::string& p, PreferenceFile&) { SetHeaderByte(p, 18, 3); },
                       true,
                       {"read-only", "its header is damaged"},
                       false},
        UnwritableCase{"TriggerRefusesWrites",
                       [](const std::string&, PreferenceFile& f) {
                           // Reading still works, but an insert into prefs aborts. The expected "a
                           // test write failed" means that Open tries a write itself, so the
                           // trouble shows before the player has anything to save.
                           f.Sql(
                               "CREATE TRIGGER frozen BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, "
                               "'the save is frozen'); END");
                       },
                       false,
                       {"cannot be written", "a test write failed", "the save is frozen"},
                       false},
        UnwritableCase{"FileWithoutWritePermission",
                       [](const std::string& p, PreferenceFile&) { fs::permissions(p, fs::perms::owner_read); },
                       false,
                       {"cannot be written", "no permission to write"},
                       true},
        UnwritableCase{"LogFileOfAnotherUser",
                       [](const std::string& p, PreferenceFile&) {
                           std::ofstream{p + "-shm"};
                           // The read-only mode makes the file unwritable without a second user
                           // account. Root is not stopped by modes, hence needsNonRoot.
                           fs::permissions(p + "-shm", fs::perms::owner_read);
                       },
                       false,
                       {"cannot be written", "no permission to write", "-shm"},
                       true},
        UnwritableCase{"FolderWithoutWritePermission",
                       [](const std::string& p, PreferenceFile&) {
                           // The database file stays writable, but SQLite also needs to create
                           // files beside it, which a folder without write permission refuses.
                           fs::permissions(fs::path(p).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
                       },
                       false,
                       {"cannot be written", "no permission to create files in"},
                       true}),
    [](const auto& p) { return std::string(p.param.name); });

// A value read as another type gives the caller's default and is neither converted nor removed.
// The checks run once on a pending value and once after a Save.
TEST(PreferenceStore, TypeMismatchReadsTheDefault) {
    PreferenceStore store;
    store.OpenInMemory();
    EXPECT_TRUE(store.path().empty());
    store.SetInt("level", 7);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_EQ(store.GetFloat("level", 1.5f), 1.5f);
    EXPECT_EQ(store.GetInt64("level", -1), 7);  // widening is not a mismatch
    store.SetString("level", "seven");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetString("level"), "seven");
    EXPECT_TRUE(store.HasKey("level"));
}

// Writes a preference as late as its object's destruction, so the value reaches the file only if
// the shutdown commit comes after these callbacks.
class StampLogOut : public Component {
public:
    void OnDestroy() override { PlayerPrefs::SetInt64("logOutTime", 42); }
};

TEST_F(PreferenceFile, PlayerPrefsCommitOnFocusLossAndAfterQuitCallbacks) {
    // Goes to the store in memory and is not carried into the file opened next, as the HasKey
    // check after Open shows.
    PlayerPrefs::SetInt("beforeOpen", 1);
    EXPECT_TRUE(PlayerPrefs::store().path().empty());  // no store opened: memory only

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("beforeOpen"));
    Engine engine;
    PlayerPrefs::AttachToEngine(engine);
    GameObject::Create("Framework")->AddComponent<StampLogOut>();

    PlayerPrefs::SetInt("coins", 3);
    // Gaining focus must not save; the change stays pending until focus is lost.
    engine.SetFocus(true);
    EXPECT_TRUE(PlayerPrefs::store().hasUnsavedChanges());
    engine.SetFocus(false);
    EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());

    // Destroys the StampLogOut object, which sets 42, and commits afterwards. The reader below
    // would miss "logOutTime" if the two were swapped.
    engine.Shutdown();
    EXPECT_FALSE(PlayerPrefs::store().hasUnsavedChanges());
    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.GetInt("coins"), 3);
    EXPECT_EQ(reader.GetInt64("logOutTime"), 42);
    // The store behind PlayerPrefs is static and outlives this test, so it has to let go of the
    // file before the folder is removed.
    PlayerPrefs::Close();
}

TEST(PlayerPrefs, DefaultDataDirFollowsXdgDataHome) {
    TempDir dir;
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), (dir.path() / "marblechain").string());
    // Asking for the folder also creates it, so a store can be opened there straight away.
    EXPECT_TRUE(fs::is_directory(dir.path() / "marblechain"));
    EXPECT_EQ(PlayerPrefs::DefaultPath(), (dir.path() / "marblechain" / "prefs.sqlite").string());

    // The XDG rules call for an absolute path, so a relative one is passed over and the folder
    // falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(PlayerPrefs::DefaultDataDir(), (dir.path() / ".local" / "share" / "marblechain").string());
}

}  // namespace
}  // namespace engine
