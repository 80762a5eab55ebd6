/*
 * Drives the save dialog against a fake program that records its arguments and then runs a given
 * shell snippet, so a test chooses the printed path and the exit status. saveAndWait starts a
 * save, runs the main-thread queue until one of the three callbacks has fired, and returns what it
 * reported. The program, the fallback folder and the trace sink are static settings, which
 * TearDown resets. Further tests cover saving without a dialog, where the text goes to the
 * fallback folder, and the cleaning of suggested names.
 */
#include "engine/system/FileDialog.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "engine/core/Trace.h"
#include "engine/system/Process.h"
#include "support/FakeProgram.h"

namespace flx {
namespace {

namespace fs = std::filesystem;

// What one save reported: the callback that fired, the path or reason it passed, and the thread it
// ran on. An empty kind means that nothing was reported.
struct Outcome {
    std::string kind; // "complete", "cancel", "ioError"
    std::string detail;
    std::thread::id thread;
};

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setTraceSink([this](const std::string& line) { traces += line + "\n"; });
        FileDialog::setFallbackFolder((folder / "docs").string());
    }
    void TearDown() override {
        setTraceSink({});
        FileDialog::setProgram(std::nullopt);
        FileDialog::setFallbackFolder(std::nullopt);
    }

    // Saves and runs the main-thread queue until the dialog has reported.
    Outcome saveAndWait(const std::string& text, const std::string& name) {
        std::optional<Outcome> outcome;
        FileDialog::save(text, name,
                         {[&](const std::string& path) { outcome = {"complete", path, std::this_thread::get_id()}; },
                          [&] { outcome = {"cancel", "", std::this_thread::get_id()}; },
                          [&](const std::string& why) { outcome = {"ioError", why, std::this_thread::get_id()}; }});
        // The callbacks reach this thread through runPending, so the queue has to be run here.
        // With 100 ms per wait the loop gives up after about ten seconds.
        for (int i = 0; i < 100 && !outcome; ++i) {
            MainThread::waitPending(std::chrono::milliseconds(100));
            MainThread::runPending();
        }
        if (!outcome) ADD_FAILURE() << "the dialog never reported";
        return outcome.value_or(Outcome{});
    }

    void useFake(FileDialog::Kind kind, const std::string& then) {
        FileDialog::setProgram(FileDialog::Program{kind, test::writeFakeProgram(folder, "dialog", then).string()});
    }

    test::TempFolder folder{true};
    std::string traces;
};

TEST_F(FileDialogTest, ChosenFileGetsTheTextAndTheNameArrivesAsOneArgument) {
    const fs::path chosen = folder / "chosen.json";
    // The fake prints the chosen path on its standard output, as the real dialog does; the single
    // quotes keep the path one word for the shell.
    useFake(FileDialog::Kind::Zenity, "echo '" + chosen.string() + "'");
    const std::string name = test::hostileText + ".json";

    const Outcome outcome = saveAndWait("{\"song\":{}}", name);
    EXPECT_EQ(outcome.kind, "complete");
    EXPECT_EQ(outcome.detail, chosen.string());
    EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << "results arrive on the main thread";
    EXPECT_EQ(test::TempFolder::read(chosen), "{\"song\":{}}");
    // The suggested name passes through safeFileName before it becomes an argument, so the
    // expected value is built the same way.
    EXPECT_EQ(test::recordedArguments(folder, "dialog"),
              (std::vector<std::string>{"--file-selection", "--save", "--confirm-overwrite", "--title=Save",
                                        "--filename=" + (folder / "docs" / FileDialog::safeFileName(name)).string()}));
    // One of these files would show that part of the name had been run as a shell command.
    for (const char* trap : {"pwned", "pwned2", "pwned3", "x"}) EXPECT_FALSE(fs::exists(folder / trap));
}

TEST_F(FileDialogTest, KdialogGetsItsOwnArguments) {
    useFake(FileDialog::Kind::Kdialog, "echo '" + (folder / "k.json").string() + "'");
    EXPECT_EQ(saveAndWait("x", "tutorial.json").kind, "complete");
    // Kdialog takes the suggested path as a bare last argument, where Zenity takes it inside
    // --filename=.
    EXPECT_EQ(test::recordedArguments(folder, "dialog"),
              (std::vector<std::string>{"--title", "Save", "--getsavefilename",
                                        (folder / "docs" / "tutorial.json").string()}));
}

// Exit status 1, or 0 with nothing printed, counts as a cancel. Another status such as 5, a chosen
// path that cannot be written and a program that cannot be started count as errors.
TEST_F(FileDialogTest, CancelAndFailuresAreReportedAsSuch) {
    useFake(FileDialog::Kind::Zenity, "exit 1");
    EXPECT_EQ(saveAndWait("x", "a.json").kind, "cancel");

    useFake(FileDialog::Kind::Zenity, "exit 0"); // closed without a name
    EXPECT_EQ(saveAndWait("x", "a.json").kind, "cancel");

    useFake(FileDialog::Kind::Zenity, "exit 5");
    EXPECT_EQ(saveAndWait("x", "a.json").kind, "ioError");

    fs::create_directories(folder / "taken.json"); // a folder where the file should go
    useFake(FileDialog::Kind::Zenity, "echo '" + (folder / "taken.json").string() + "'");
    EXPECT_EQ(saveAndWait("x", "a.json").kind, "ioError");
    EXPECT_NE(traces.find("could not save the file"), std::string::npos);

    FileDialog::setProgram(FileDialog::Program{FileDialog::Kind::Zenity, (folder / "missing").string()});
    EXPECT_EQ(saveAndWait("x", "a.json").kind, "ioError");
}

TEST_F(FileDialogTest, WithoutADialogTheFileGoesToTheDocumentsFolder) {
    FileDialog::setProgram(FileDialog::Program{FileDialog::Kind::None, ""});
    const Outcome outcome = saveAndWait("chart", "../week/tutorial.json");
    // Both slashes become underscores while the dots stay, so the result is a single file name
    // that cannot climb out of docs.
    const fs::path expected = folder / "docs" / ".._week_tutorial.json";
    EXPECT_EQ(outcome.kind, "complete");
    EXPECT_EQ(outcome.detail, expected.string());
    EXPECT_EQ(test::TempFolder::read(expected), "chart");
    EXPECT_NE(traces.find("saved to " + expected.string()), std::string::npos);

    // Unconfigured, xdg-user-dir answers the home folder: the file still lands in ~/Documents.
    FileDialog::setFallbackFolder(std::nullopt);
    // HOME is moved into the temporary folder so that the default location does not touch the real
    // home.
    test::ScopedEnv home("HOME", (folder / "home").string());
    fs::create_directories(folder / "home");
    EXPECT_EQ(saveAndWait("chart", "tutorial.json").detail, (folder / "home/Documents/tutorial.json").string());
}

TEST_F(FileDialogTest, WithoutADialogAFileOfThatNameIsKeptAndTheTextGoesBesideIt) {
    FileDialog::setProgram(FileDialog::Program{FileDialog::Kind::None, ""});
    const fs::path mine = folder.write("docs/test.json", "the player's own file");
    folder.write("docs/notes", "no extension");

    EXPECT_EQ(saveAndWait("first", "test.json").detail, (folder / "docs/test-2.json").string());
    EXPECT_EQ(saveAndWait("second", "test.json").detail, (folder / "docs/test-3.json").string());
    EXPECT_EQ(saveAndWait("third", "notes").detail, (folder / "docs/notes-2").string());
    EXPECT_EQ(test::TempFolder::read(mine), "the player's own file");
    EXPECT_EQ(test::TempFolder::read(folder / "docs/test-2.json"), "first");
    EXPECT_EQ(test::TempFolder::read(folder / "docs/test-3.json"), "second");
}

// The set-up script installs the program the dialog looks for first, so that a desktop gets a real
// dialog rather than the documents-folder fallback.
TEST(FileDialogProgram, TheSetUpInstallsZenity) { EXPECT_TRUE(Process::findProgram("zenity")); }

// Slash, backslash and newline each become an underscore, while the colon stays. The empty name
// and ".." become "untitled", since neither can name a file inside a folder.
TEST(FileDialogName, SuggestedNamesStayOneFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"tutorial.json", "tutorial.json"}, {"a/b.json", "a_b.json"}, {"..", "untitled"},
        {"", "untitled"},                   {"x\ny", "x_y"},          {"c:\\d", "c:_d"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FileDialog::safeFileName(in), out) << in;
}

} // namespace
} // namespace flx
