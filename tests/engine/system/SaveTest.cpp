/*
 * Exercises save slots on a real file system: where a slot's file lies, which names are refused,
 * when a flush writes, and what survives failed writes, damaged files and killed processes. Save's
 * settings and bound records are static, so the fixture resets them around each test. forgetAll
 * stands in for a restart, after which bind reads the file again. The hook in AtomicFile runs just
 * before the new file replaces the old one; tests use it to count writes, make them fail or halt a
 * process there.
 */
#include "engine/system/Save.h"

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/system/AtomicFile.h"
#include "engine/core/MainThread.h"
#include "engine/core/Trace.h"
#include "support/TempFolder.h"

namespace flx {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using nlohmann::json;

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        Save::forgetAll();
        Save::setCompany("Tuk");
        Save::setFile("Zev Week");
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this, so it must not stay installed after the fixture is gone.
        setTraceSink({});
        AtomicFile::setBeforeReplaceHook({});
        Save::forgetAll();
        Save::setCompany("");
        Save::setFile("");
    }
    // Below the data home come the company, the file setting, the path given to bind and the slot
    // name with .json added.
    fs::path slotFile() const { return home / "Tuk" / "Zev Week" / "tuk" / "zev-limited.json"; }
    bool traced(const std::string& part) const {
        for (const auto& line : traces)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The slot's folder must exist, or directory_iterator throws. The list includes the slot's own
    // file when there is one.
    std::vector<fs::path> filesBesideSlot() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(slotFile().parent_path())) found.push_back(entry.path());
        return found;
    }

    test::TempFolder home;
    test::ScopedEnv xdg{"XDG_DATA_HOME", home.path().string()};
    std::vector<std::string> traces;
};

TEST_F(SaveTest, RecordSurvivesTheRun) {
    Save save;
    ASSERT_TRUE(save.bind("zev-limited", "tuk"));
    EXPECT_EQ(save.file(), slotFile());
    save.data()["downscroll"] = true;
    save.data()["fpsCap"] = 120.0;
    save.data()["scrollSpeed"] = 1.5;
    save.data()["songScores"] = {{"tutorial-hard", 12000}};
    ASSERT_TRUE(save.flush());
    EXPECT_EQ(test::TempFolder::read(slotFile()),
              R"({"downscroll":true,"fpsCap":120,"scrollSpeed":1.5,"songScores":{"tutorial-hard":12000}})");

    Save::forgetAll(); // as in the next run
    Save next;
    ASSERT_TRUE(next.bind("zev-limited", "tuk"));
    // save still holds its record after forgetAll, so this compares the values in memory with
    // those read back from disk.
    EXPECT_EQ(next.data(), save.data());
}

TEST_F(SaveTest, StorageFolderFollowsTheDataHome) {
    test::TempFolder user;
    test::ScopedEnv homeEnv("HOME", user.path().string());
    const fs::path fallback = user / ".local/share/Tuk/Zev Week";
    const std::pair<std::string, fs::path> cases[] = {
        {home.path().string(), home / "Tuk/Zev Week"},
        {"relative/dir", fallback}, // only an absolute data home counts
        {"", fallback},
    };
    for (const auto& [value, expected] : cases) {
        test::ScopedEnv env("XDG_DATA_HOME", value);
        EXPECT_EQ(Save::storageFolder(), expected) << value;
    }
}

TEST_F(SaveTest, SlotsThatWouldLeaveTheStorageFolderAreRefused) {
    // The last path starts inside the storage folder and only then climbs out, so looking at its
    // first part alone would not catch it.
    const std::pair<const char*, const char*> cases[] = {
        {"../escape", "tuk"}, {"a/b", "tuk"},     {"", "tuk"},        {"..", "tuk"},
        {"zev", "../up"},     {"zev", "/tmp/x"},  {"zev", "a/../../b"},
    };
    for (const auto& [name, path] : cases) {
        traces.clear();
        Save save;
        EXPECT_FALSE(save.bind(name, path)) << name << " " << path;
        EXPECT_FALSE(save.isBound());
        EXPECT_TRUE(traced("refused")) << name << " " << path;
        // A refused bind leaves the slot unbound, and flushing it then reports failure.
        EXPECT_FALSE(save.flush());
    }
    EXPECT_FALSE(fs::exists(home / "Tuk" / "escape.json"));
    EXPECT_FALSE(fs::exists(home / "Tuk" / "up"));
}

TEST_F(SaveTest, BindingTheSameSlotAgainGivesTheSameRecord) {
    Save title, editor;
    ASSERT_TRUE(title.bind("zev-limited", "tuk"));
    title.data()["finishedWeek1"] = true; // not flushed
    ASSERT_TRUE(editor.bind("zev-limited", "tuk"));
    // Same address, not just equal content: with two copies, a flush of one could overwrite
    // unsaved changes made through the other.
    EXPECT_EQ(&editor.data(), &title.data());
    ASSERT_TRUE(title.bind("zev-limited", "tuk")); // a later title visit must not reload the disk
    EXPECT_EQ(title.data()["finishedWeek1"], true);
}

TEST_F(SaveTest, InterruptedWriteLeavesTheOldFile) {
    Save save;
    ASSERT_TRUE(save.bind("zev-limited", "tuk"));
    save.data()["offset"] = 1;
    ASSERT_TRUE(save.flush());
    const std::string old = test::TempFolder::read(slotFile());

    // Returning false abandons the write at its last step, when the new bytes are in the temporary
    // file but the slot's file is untouched.
    AtomicFile::setBeforeReplaceHook([](const fs::path&) { return false; });
    save.data()["offset"] = 2;
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(test::TempFolder::read(slotFile()), old);
    EXPECT_TRUE(traced("could not write save file"));
    EXPECT_EQ(filesBesideSlot().size(), 1u) << "the temporary file must not stay behind";

    AtomicFile::setBeforeReplaceHook({});
    EXPECT_TRUE(save.flush()); // the record was kept for the retry
    EXPECT_EQ(test::TempFolder::read(slotFile()), R"({"offset":2})");
}

TEST_F(SaveTest, FailedWriteIsRetriedByTheNextFlush) {
    Save save;
    ASSERT_TRUE(save.bind("zev-limited", "tuk"));
    save.data()["practicemode"] = true;
    fs::create_directories(slotFile()); // a folder in the file's place: rename fails, even for root
    EXPECT_FALSE(save.flush());
    EXPECT_TRUE(traced("could not write save file"));
    fs::remove(slotFile());
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(test::TempFolder::read(slotFile()), R"({"practicemode":true})");
}

TEST_F(SaveTest, WritesLeftToTheWriterThreadLandInOrderOnceAndAreRetriedWhenTheyFail) {
    // Atomic because the hook can run on the writer thread while the test uses the count on this
    // one.
    std::atomic<int> writes = 0;
    // The comma expression counts the write and then yields true, which lets it go ahead.
    AtomicFile::setBeforeReplaceHook([&](const fs::path&) { return ++writes, true; });
    Save save;
    ASSERT_TRUE(save.bind("zev-limited", "tuk"));
    for (int offset = 1; offset <= 3; ++offset) {
        save.data()["offset"] = offset;
        save.flushSoon();
    }
    save.data()["offset"] = 4;
    ASSERT_TRUE(save.flush()) << "waits for the writes handed over before it";
    EXPECT_EQ(test::TempFolder::read(slotFile()), R"({"offset":4})");
    const int afterFlush = writes;
    // Four values were handed over, one write each at most. Fewer are accepted, since only the
    // last value has to reach the disk.
    EXPECT_LE(afterFlush, 4);
    save.flushSoon();
    // Waits for the writer thread; without it the count could be read before a wrong extra write
    // had happened.
    Save::settle();
    EXPECT_EQ(writes, afterFlush) << "the bytes on disk are these already";

    // A folder in the file's place: the write fails, is traced from the main thread, and the next
    // flush writes the record.
    fs::remove(slotFile());
    fs::create_directories(slotFile());
    save.data()["offset"] = 5;
    save.flushSoon();
    // After settle the write has failed, but its message is only queued for the main thread. It
    // reaches the trace when runPending is called.
    Save::settle();
    EXPECT_FALSE(traced("could not write save file")) << "not from the writer thread";
    MainThread::runPending();
    EXPECT_TRUE(traced("could not write save file"));
    fs::remove(slotFile());
    EXPECT_TRUE(save.flush());
    EXPECT_EQ(test::TempFolder::read(slotFile()), R"({"offset":5})");
    // The hook refers to the local counter, so it is removed while the counter still exists.
    AtomicFile::setBeforeReplaceHook({});
}

TEST_F(SaveTest, UnchangedRecordIsNotRewritten) {
    int writes = 0;
    AtomicFile::setBeforeReplaceHook([&](const fs::path&) { return ++writes, true; });
    {
        // The inner scope ends this Save before forgetAll, so the reload below starts from the
        // file alone.
        Save save;
        ASSERT_TRUE(save.bind("zev-limited", "tuk"));
        save.data()["fps"] = false;
        save.flush();
        save.flush(); // the options menu flushes every frame
        EXPECT_EQ(writes, 1);
        save.data()["fps"] = true;
        save.flush();
        EXPECT_EQ(writes, 2);
    }
    Save::forgetAll();
    Save reloaded;
    ASSERT_TRUE(reloaded.bind("zev-limited", "tuk"));
    reloaded.flush();
    EXPECT_EQ(writes, 2) << "a record read from disk and left alone is not written again";
}

TEST_F(SaveTest, UnreadableFileIsMovedAsideAndTheSlotStartsEmpty) {
    // A slot's file must hold a JSON object. Besides the cut-off and the empty text, valid JSON of
    // another type, such as 3 or null, therefore counts as unreadable too.
    for (const std::string content : {"{\"fpsCap\":12", "[1,2]", "", "3", "null"}) {
        SCOPED_TRACE(content);
        Save::forgetAll();
        // Removes the copy kept by the previous round, which would upset the file counts below.
        fs::remove_all(slotFile().parent_path());
        fs::create_directories(slotFile().parent_path());
        // The unnamed stream is closed at the end of this statement, so the content is on disk
        // before bind reads it.
        std::ofstream(slotFile()) << content;
        traces.clear();

        Save save;
        ASSERT_TRUE(save.bind("zev-limited", "tuk"));
        EXPECT_EQ(save.data(), json::object());
        EXPECT_TRUE(traced("moved to"));
        const auto files = filesBesideSlot();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_THAT(files[0].filename().string(), HasSubstr("zev-limited.json.corrupt-"));
        EXPECT_EQ(test::TempFolder::read(files[0]), content);

        save.data()["dfjk"] = true;
        ASSERT_TRUE(save.flush());
        // The two files are the copy moved aside and the newly written slot file.
        EXPECT_EQ(filesBesideSlot().size(), 2u) << "the kept copy must survive the next write";
    }
}

TEST_F(SaveTest, TrailingBytesOrDeepNestingMakeTheWholeFileUnreadable) {
    // A NUL byte used to end the read early: the tail was dropped silently at the next flush. A
    // record nested thousands of levels deep parsed, then overflowed the stack at the next flush
    // on every launch, since a file that parses was never moved aside.
    std::string deep = "{\"a\":";
    // The brackets balance and the text is valid JSON, so its depth alone can make it unreadable.
    for (int i = 0; i < 20000; ++i) deep += '[';
    for (int i = 0; i < 20000; ++i) deep += ']';
    deep += '}';
    const std::string afterNul =
        test::TempFolder::read(fs::path(FLX_SOURCE_DIR) / "tests/fixtures/save/bytes-after-nul.json");
    // Guards the fixture itself: if an edit lost the NUL byte, this case would no longer test
    // anything about it.
    ASSERT_NE(afterNul.find('\0'), std::string::npos);
    for (const std::string& content : {afterNul, deep}) {
        Save::forgetAll();
        fs::remove_all(slotFile().parent_path());
        fs::create_directories(slotFile().parent_path());
        std::ofstream(slotFile(), std::ios::binary) << content;
        traces.clear();

        Save save;
        ASSERT_TRUE(save.bind("zev-limited", "tuk"));
        EXPECT_EQ(save.data(), json::object());
        EXPECT_TRUE(traced("moved to"));
        const auto files = filesBesideSlot();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(test::TempFolder::read(files[0]), content) << "the damaged file is kept whole";
        EXPECT_TRUE(save.flush());
    }
}

TEST_F(SaveTest, TemporariesOfKilledWritesAreCleanedUp) {
    fs::create_directories(slotFile().parent_path());
    const fs::path old = slotFile().string() + ".tmp-AAAAAA";
    const fs::path young = slotFile().string() + ".tmp-BBBBBB";
    std::ofstream(old) << "{";
    std::ofstream(young) << "{";
    // Both names have the same form, so age alone tells them apart: this one is set back five
    // minutes and is removed, while the new one is kept.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    Save save;
    ASSERT_TRUE(save.bind("zev-limited", "tuk"));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young)) << "may be another running copy's write in progress";
}

// A record whose every byte tells which write it came from: a torn file cannot pass for either.
json generation(int n) { return {{"gen", n}, {"payload", std::string(256 * 1024, static_cast<char>('a' + n % 26))}}; }

// Takes the number found in the text, builds that generation again and compares the whole record.
// For 27 the payload must be 256 KiB of 'b', since 27 % 26 = 1. Parsing with exceptions turned off
// makes a torn file return false instead of throwing.
bool isWholeGeneration(const std::string& text) {
    const json record = json::parse(text, nullptr, false);
    if (record.is_discarded() || !record.contains("gen")) return false;
    return record == generation(record["gen"].get<int>());
}

// Runs in a forked child and must not return, or the child would carry on with the rest of the
// parent's test. _exit ends it without running exit handlers or flushing stdio buffers copied from
// the parent.
[[noreturn]] void writeForever(std::function<void()> afterFirst = {}) {
    Save save;
    if (!save.bind("zev-limited", "tuk")) _exit(2);
    for (int n = 0;; ++n) {
        save.data() = generation(n);
        save.flush();
        // Called once generation 0 has been flushed, so the file on disk holds a known record from
        // then on.
        if (n == 0 && afterFirst) afterFirst();
    }
}

TEST_F(SaveTest, KillDuringAFlushLeavesAWholeRecord) {
    // Killed just before the rename: the old record is on disk.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        writeForever([&] {
            // Installed after the first flush, so the write it stops is that of generation 1.
            AtomicFile::setBeforeReplaceHook([&](const fs::path&) {
                // The byte tells the parent that the child has reached the point before the
                // rename; pause then holds it there until the kill.
                const char byte = 1;
                (void)!::write(ready[1], &byte, 1);
                pause();
                return true;
            });
        });
    }
    char byte;
    // Blocks until the child is inside the hook, so the kill lands at that exact point without
    // relying on a sleep.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(writer, SIGKILL);
    // Waits until the child is really gone, so nothing can change the file while it is being
    // checked.
    waitpid(writer, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(json::parse(test::TempFolder::read(slotFile())), generation(0));

    // Killed at arbitrary moments of a stream of writes: always one whole record.
    std::mt19937 random(7);
    for (int round = 0; round < 15; ++round) {
        const pid_t stream = fork();
        ASSERT_GE(stream, 0);
        // The slot's file already exists from the first part, so a child killed before its first
        // write still leaves a whole record behind.
        if (stream == 0) writeForever();
        // The delay lies between 2000 and 31999 microseconds, about 2 to 32 ms, so that kills are
        // spread over different stages of binding and writing.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        kill(stream, SIGKILL);
        waitpid(stream, nullptr, 0);
        EXPECT_TRUE(isWholeGeneration(test::TempFolder::read(slotFile()))) << "round " << round;
    }
}

} // namespace
} // namespace flx
