/*
 * Drives the chart editor through saving, autosaving, loading and playing past the song's end,
 * then checks the files, save record, traces and editor state that result. A test opens the editor
 * in a harness, clicks grid cells or calls the editor directly, and runs frames so that deferred
 * work such as a state switch can happen. The held chart, the save record and the file dialog
 * settings are static state, so set-up and tear-down put them back around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/audio/Sound.h"
#include "engine/core/MainThread.h"
#include "engine/system/FileDialog.h"
#include "engine/system/Save.h"
#include "game/editor/EditorFixture.h"
#include "gameplay/Song.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Saves go to a scratch folder without a dialog; the save record lives in a scratch data home.
class SaveTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        flx::Save::forgetAll();
        // A default Program sends saves straight to the fallback folder. It differs from the
        // std::nullopt passed in TearDown, which stands for no override at all.
        flx::FileDialog::setProgram(flx::FileDialog::Program{});
        flx::FileDialog::setFallbackFolder(folder.path().string());
    }
    void TearDown() override {
        // Runs first because it destroys the harness, and the editor with it, while the dialog
        // settings still point at the scratch folder.
        EditorFixture::TearDown();
        flx::FileDialog::setProgram(std::nullopt);
        flx::FileDialog::setFallbackFolder(std::nullopt);
        flx::Save::forgetAll();
    }

    // Saves and runs frames until the dialog has reported back.
    void saveAndWait(ChartingState& e) {
        e.saveLevel();
        // On a timeout ASSERT_TRUE leaves only this helper; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(flx::MainThread::waitPending(std::chrono::seconds(10)));
        h->advance();
    }

    // A file's record once the writes handed to the background have landed.
    static nlohmann::json parsed(const fs::path& file) {
        // Without this wait the read could find no file yet, or the content from before the last
        // write.
        flx::Save::settle();
        return nlohmann::json::parse(flx::test::TempFolder::read(file));
    }

    flx::test::TempFolder folder;
    flx::test::TempFolder dataHome;
    // Must stay declared after dataHome: it reads that path while being constructed, and is
    // destroyed before the folder object.
    flx::test::ScopedEnv home{"XDG_DATA_HOME", dataHome.path().string()};
};

TEST_F(SaveTest, TheNewChartIsSavedAsTestJsonHoldingOnlyTheSong) {
    // The base set-up left PlayState::SONG null, so the editor has to start a chart of its own
    // here.
    h = std::make_unique<flx::test::Harness>(editor());
    saveAndWait(*h->stateAs<ChartingState>());
    const nlohmann::json saved = parsed(folder / "test.json");
    ASSERT_EQ(saved.size(), 1u);
    const nlohmann::json& song = saved.at("song");
    EXPECT_EQ(song["validScore"], false);
    EXPECT_EQ(song["bpm"], 150);
    ASSERT_EQ(song["notes"].size(), 1u);
    EXPECT_EQ(song["notes"][0]["sectionNotes"], nlohmann::json::array());
}

TEST_F(SaveTest, ASavedChartReadsBackWithTheSameNotes) {
    // At 150 BPM a step lasts 100 ms, so section 0 covers 0 to 1600 ms and section 1 starts at
    // 1600. The note at 1650.5 shows that a fractional time survives the round trip.
    auto* e = openOn({section(16), section(32, {{1650.5, 6, 120}})}, "Tutorial");
    clickCell(3, 2);
    e->changeSection(1);
    clickCell(0, 15);
    saveAndWait(*e);
    const ChartSong reloaded = Song::parseJSONshit(flx::test::TempFolder::read(folder / "tutorial.json"));
    EXPECT_EQ((*reloaded)["notes"], e->song()["notes"]);
    // Row 15 of a 32-step section: 16 steps span the grid, so that is 750 ms in.
    EXPECT_EQ((*reloaded)["notes"][1]["sectionNotes"], (nlohmann::json{{1650.5, 6, 120}, {1600 + 750, 0, 0}}));
    EXPECT_EQ((*reloaded)["song"], "Tutorial");
}

TEST_F(SaveTest, TheSuggestedNameHoldsNoFoldersOrRefusedCharacters) {
    struct Case {
        const char* title;
        const char* file;
    };
    // Titles are lower-cased and lose slashes and refused characters, while dots and hyphens stay:
    // "../Up/Out" becomes "..upout", a plain file name that cannot climb out of the folder.
    for (const Case c : {Case{"Moon-High", "moon-high.json"}, Case{"../Up/Out", "..upout.json"},
                         Case{"a\\b<c>:d|e?f*\"", "abcdef.json"}}) {
        auto* e = openOn({section(16)}, c.title);
        saveAndWait(*e);
        EXPECT_TRUE(fs::exists(folder / c.file)) << c.title;
    }
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "upout.json"));
}

TEST_F(SaveTest, ACancelledSaveWritesNothingAndTheNextSaveStillWorks) {
    const fs::path cancel = folder.write("cancel.sh", "#!/bin/sh\nexit 1\n");
    // The script has to be executable to stand in for the dialog; zenity reports a cancel with
    // exit status 1.
    fs::permissions(cancel, fs::perms::owner_all);
    flx::FileDialog::setProgram(flx::FileDialog::Program{flx::FileDialog::Kind::Zenity, cancel.string()});
    h = std::make_unique<flx::test::Harness>(editor());
    auto& e = *h->stateAs<ChartingState>();
    saveAndWait(e);
    EXPECT_FALSE(fs::exists(folder / "test.json"));
    // A cancel is a user's choice, so it must not be reported as a failed save.
    EXPECT_FALSE(h->traced("chart save failed"));

    flx::FileDialog::setProgram(flx::FileDialog::Program{});
    saveAndWait(e);
    EXPECT_TRUE(fs::exists(folder / "test.json"));
}

TEST_F(SaveTest, AFailedSaveIsTraced) {
    // A regular file in the folder's place makes the write fail whatever the user's permissions
    // are.
    folder.write("taken", "a file where the folder should be");
    flx::FileDialog::setFallbackFolder((folder / "taken").string());
    h = std::make_unique<flx::test::Harness>(editor());
    saveAndWait(*h->stateAs<ChartingState>());
    EXPECT_TRUE(h->traced("source/ChartingState")) ;
    EXPECT_TRUE(h->traced("chart save failed: "));
}

TEST_F(SaveTest, AddingANoteAutosavesToDiskAndDeletingDoesNot) {
    auto* e = openOn({section(16)});
    clickCell(2, 2);
    const std::string afterAdd = e->chartText();
    EXPECT_EQ(flx::G::save.data()["autosave"], afterAdd);
    EXPECT_EQ(parsed(flx::G::save.file())["autosave"], afterAdd) << "written to disk at once";

    // A second click on the same cell removes the note. The assertion after it matters: had
    // nothing been deleted, an unchanged autosave would prove nothing.
    clickCell(2, 2);
    ASSERT_EQ(notesOf(0), nlohmann::json::array());
    EXPECT_EQ(flx::G::save.data()["autosave"], afterAdd);
}

TEST_F(SaveTest, LoadingTheAutosaveReopensTheEditorOnItAtTheKeptSection) {
    auto* e = openOn({section(16), section(16)});
    e->changeSection(1);
    clickCell(1, 1);
    // The reopened editor takes its section from this static, which the base set-up resets to 0.
    ChartingState::lastSection = 1;
    e->loadAutosave();
    h->advance(2);
    auto* reopened = h->stateAs<ChartingState>();
    ASSERT_TRUE(reopened);
    ASSERT_NE(reopened, e);
    EXPECT_EQ(reopened->chart(), PlayState::SONG);
    EXPECT_EQ(reopened->curSection, 1);
    EXPECT_EQ(reopened->song()["validScore"], true);
    // Opening a chart appends one section: the two given became three before the autosave, and
    // reopening makes four. The note in row 1 of section 1 lies at 1600 + 100 = 1700 ms.
    ASSERT_EQ(reopened->song()["notes"].size(), 4u) << "the autosaved three and one more";
    EXPECT_EQ(reopened->song()["notes"][1]["sectionNotes"], (nlohmann::json{{1700, 1, 0}}));
}

TEST_F(SaveTest, ReloadJsonLoadsTheSongsNormalChart) {
    auto* e = openOn({section(16)}, "Tutorial");
    e->loadJson("Tutorial");
    h->advance(2);
    auto* reopened = h->stateAs<ChartingState>();
    ASSERT_NE(reopened, e);
    const ChartSong asset = Song::loadFromJson("tutorial", "tutorial");
    EXPECT_EQ(reopened->song()["notes"].size(), (*asset)["notes"].size() + 1);
}

TEST_F(SaveTest, AChartThatCannotBeLoadedKeepsTheEditorAndItsChart) {
    struct Case {
        const char* name;
        std::function<void(ChartingState&)> load;
    };
    const Case cases[] = {
        {"no autosave", [](ChartingState& e) { e.loadAutosave(); }},
        {"autosave not JSON", [](ChartingState& e) {
             flx::G::save.data()["autosave"] = "{\"song\": [1, 2";
             e.loadAutosave();
         }},
        {"autosave not text", [](ChartingState& e) {
             flx::G::save.data()["autosave"] = 12;
             e.loadAutosave();
         }},
        {"missing chart", [](ChartingState& e) { e.loadJson("No Such Song"); }},
        {"chart outside the data folder", [](ChartingState& e) { e.loadJson("../tutorial"); }},
    };
    for (const Case& c : cases) {
        auto* e = openOn({section(16, {{0, 1, 0}})});
        const ChartSong before = PlayState::SONG;
        // A deep copy, because before shares its object with PlayState::SONG: comparing the
        // pointers reveals a replaced chart, comparing with the copy reveals one edited in place.
        const nlohmann::json content = *before;
        // Cleared before the load step, since an earlier case may have left an autosave and two of
        // the cases store their own.
        flx::G::save.data().erase("autosave");
        c.load(*e);
        h->advance(2);
        EXPECT_EQ(h->stateAs<ChartingState>(), e) << c.name;
        EXPECT_EQ(PlayState::SONG, before) << c.name;
        EXPECT_EQ(*before, content) << c.name;
        EXPECT_TRUE(h->traced("chart load failed: ")) << c.name;
    }
}

TEST_F(SaveTest, AtTheEndOfTheSongBothTracksWaitAtTheStartOnSectionZero) {
    auto* e = openOn({section(16), section(16)}, "Tutorial");
    flx::Sound& music = *flx::G::sound.music;
    ASSERT_GT(music.length(), 1000);
    e->changeSection(1);
    // Both tracks start 20 ms before the end, so the following frames carry them past it. Starting
    // from section 1 makes the return to section 0 visible.
    music.setTime(music.length() - 20);
    e->vocals->setTime(music.length() - 20);
    music.play();
    e->vocals->play();
    h->advance(12);
    EXPECT_FALSE(music.playing());
    // More frames would expose a track that loops or restarts after the rewind.
    h->advance(12);
    EXPECT_FALSE(music.playing()) << "it stays at the start";
    EXPECT_FALSE(e->vocals->playing());
    EXPECT_NEAR(music.time(), 0, 0.01);
    EXPECT_NEAR(e->vocals->time(), 0, 0.01);
    EXPECT_EQ(e->curSection, 0);
}

} // namespace
