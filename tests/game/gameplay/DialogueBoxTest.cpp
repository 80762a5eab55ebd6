/*
 * Runs conversations inside a live stage state and checks how lines are typed, how the speaker
 * changes and how the box closes. The look and the music depend on the song name, so the open
 * helper stores the song in PlayState::SONG first, then builds the box and adds it to the state,
 * which drives it frame by frame. Key taps and advanced time move the conversation on, and a
 * counter records each call of the finish callback. The last test needs no running state and calls
 * the line splitter directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/graphics/Text.h"
#include "engine/graphics/TypeText.h"
#include "engine/input/KeyCode.h"
#include "game/gameplay/StageFixture.h"
#include "gameplay/DialogueBox.h"
#include "gameplay/PlayState.h"

namespace {

using flx::KeyCode;

// A box for the named song, added to the running state so that it updates and reads the keys.
class DialogueBoxTest : public StageFixture {
protected:
    // SONG is static and would outlive the test, so it is cleared here before the base fixture
    // takes the rest down.
    void TearDown() override {
        PlayState::SONG.reset();
        StageFixture::TearDown();
    }

    std::shared_ptr<DialogueBox> open(const std::string& song, std::vector<std::string> lines) {
        PlayState::SONG = std::make_shared<nlohmann::json>(nlohmann::json{{"song", song}, {"bpm", 100}});
        auto box = std::make_shared<DialogueBox>(false, std::move(lines));
        // Counting the calls, instead of setting a flag, lets a test tell one finish from two.
        box->finishThing = [this] { ++finished; };
        harness->state()->add(box);
        return box;
    }
    // Looks only at the sounds in the list at the moment of the call. Entries can be null, hence
    // the check before the asset id is read.
    bool clicked() const {
        for (const auto& sound : flx::G::sound.list.members)
            if (sound && sound->assetId().find("clickText") != std::string::npos) return true;
        return false;
    }

    int finished = 0;
};

TEST_F(DialogueBoxTest, LinesTypeOneByOneAndTheLastKeyEndsTheConversationOnce) {
    auto box = open("Senpai", {":dad:Hello there", ":dad:Again", ":bf:Beep"});
    ASSERT_TRUE(flx::G::sound.music);
    EXPECT_NE(flx::G::sound.music->assetId().find("Lunchbox"), std::string::npos);

    harness->tap(KeyCode::ENTER);
    harness->advance(1);
    EXPECT_FALSE(box->dialogueStarted) << "keys before the box has opened do nothing";
    // The early key must not use up a line: all three are still waiting.
    EXPECT_EQ(box->dialogueList.size(), 3u);
    ASSERT_TRUE(harness->advanceUntil([&] { return box->dialogueStarted; }, 600)) << "the first line starts by itself";
    EXPECT_EQ(box->box->animation.name(), "normal");
    EXPECT_EQ(box->curCharacter, "dad");
    EXPECT_TRUE(box->portraitLeft->visible);
    EXPECT_FALSE(box->portraitRight->visible);
    harness->advanceSeconds(1);
    EXPECT_EQ(box->swagDialogue->text(), "Hello there");
    EXPECT_EQ(box->dropText->text(), "Hello there");
    EXPECT_TRUE(box->portraitLeft->animation.finished());

    harness->tap(KeyCode::SPACE);
    harness->advance(2);
    EXPECT_EQ(box->swagDialogue->finalText(), "Again");
    // A restarted enter animation would still be running two frames after the key, so a finished
    // one shows that the portrait was left alone.
    EXPECT_TRUE(box->portraitLeft->animation.finished()) << "the same speaker does not enter again";

    harness->tap(KeyCode::A);
    harness->advance(2);
    EXPECT_EQ(box->curCharacter, "bf");
    EXPECT_FALSE(box->portraitLeft->visible);
    EXPECT_TRUE(box->portraitRight->visible);
    EXPECT_EQ(box->portraitRight->animation.name(), "enter");

    harness->tap(KeyCode::ENTER);
    harness->advance(2);
    EXPECT_TRUE(box->isEnding);
    // The last line stays in the list while the box closes. Three lines and three effective keys
    // leave one entry, not zero.
    EXPECT_EQ(box->dialogueList.size(), 1u);
    harness->advanceSeconds(0.5);
    // Pressed about 0.5 s into the ending. If this key restarted the 1.2 s wait, the finish would
    // come at about 1.7 s, after the check below at about 1.5 s, and the count would still be 0.
    harness->tap(KeyCode::ENTER);
    harness->advance(1);
    EXPECT_TRUE(clicked()) << "a key during the ending still clicks";
    EXPECT_EQ(finished, 0);
    harness->advanceSeconds(1);
    EXPECT_EQ(finished, 1) << "1.2 s after the last line, once";
    EXPECT_FALSE(box->alive);
    EXPECT_LE(box->box->alpha(), 0.01);
    EXPECT_LT(flx::G::sound.music->volume(), 0.8) << "the conversation music fades out";
}

TEST_F(DialogueBoxTest, SongStylesOfTheOtherTwoSchoolSongs) {
    auto roses = open("roses", {":dad:Angry"});
    ASSERT_TRUE(harness->advanceUntil([&] { return roses->dialogueStarted; }, 600));
    harness->advance(1);
    EXPECT_FALSE(roses->portraitLeft->visible) << "the left portrait stays hidden";
    // Taken out so that only the second box updates and reads keys from here on.
    harness->state()->remove(roses);

    auto thorns = open("thorns", {":bf:Dark"});
    EXPECT_NE(flx::G::sound.music->assetId().find("LunchboxScary"), std::string::npos);
    harness->advance(1);
    // The mask drops the alpha byte, so only the colour is compared with black. The next check
    // keeps alpha and asks for opaque white.
    EXPECT_EQ(thorns->portraitLeft->color() & 0xFFFFFF, 0u);
    EXPECT_EQ(thorns->swagDialogue->color(), 0xFFFFFFFFu);
    EXPECT_EQ(thorns->dropText->color() & 0xFFFFFF, 0u);
}

TEST_F(DialogueBoxTest, OtherSongsGetOnlyTheBackdrop) {
    auto box = open("Tutorial", {"blah blah blah", "coolswag"});
    EXPECT_EQ(box->length(), 1u);
    EXPECT_FALSE(box->box->frames());
    // For such songs the text and portrait pointers stay null, so code that touches them has to
    // check first. The two lines are kept but never started.
    EXPECT_FALSE(box->swagDialogue);
    EXPECT_FALSE(box->portraitLeft);
    EXPECT_EQ(box->dialogueList.size(), 2u);
    harness->tap(KeyCode::ENTER);
    harness->advanceSeconds(5);
    EXPECT_FALSE(box->dialogueStarted);
    EXPECT_DOUBLE_EQ(box->bgFade->alpha(), 0.7) << "five steps of a fifth of 0.7";
}

TEST(DialogueLines, SpeakerAndTextSplitAtTheColons) {
    struct Case {
        const char* line;
        const char* speaker;
        const char* text;
    } cases[] = {{":bf:  hey you  ", "bf", "hey you"}, {":dad:a:b", "dad", "a:b"}, {"blah blah blah", "", "blah blah blah"},
                 {":bf", "bf", ""}, {"::", "", ""}};
    // The speaker is what stands between the first two colons, and later colons belong to the
    // text: ":dad:a:b" gives "dad" and "a:b". Without a leading colon the whole line is text and
    // the speaker is empty. The cleaned text replaces the front entry of the list.
    for (const auto& c : cases) {
        DialogueBox box(false, {c.line});
        box.cleanDialog();
        EXPECT_EQ(box.curCharacter, c.speaker) << c.line;
        EXPECT_EQ(box.dialogueList.front(), c.text) << c.line;
    }
}

} // namespace
