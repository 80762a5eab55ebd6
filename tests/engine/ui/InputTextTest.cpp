/*
 * Types, clicks and pastes into single-line text fields and checks the text, the caret, the focus
 * and the reported edits. Field wraps a harness and one input holding "Test"; its helpers queue
 * input and then advance so that the field handles it. Typed text and key codes are separate kinds
 * of input: type() sends characters, key() sends editing keys. Input goes to the harness rather
 * than to a given field, so the field with the focus receives it.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/InputText.h"
#include "support/WidgetStage.h"

namespace {

using flx::KeyCode;
using flx::test::WidgetHarness;

// The harness must be declared before the input, because members are initialised in order and the
// input's initialiser calls h.put.
struct Field {
    WidgetHarness h;
    std::shared_ptr<flx::InputText> input = h.put(std::make_shared<flx::InputText>(10, 10, 70, "Test", 8));

    // A click past the text's end: the caret goes to the end.
    void focus() { h.clickAt(78, 15); }
    void type(const std::string& text) {
        h.typeText(text);
        h.advance();
    }
    void key(int code) {
        h.tap(code);
        h.advance();
    }
    // Collects the kind of each edit, the first parameter of its event, in order. Other events are
    // skipped.
    std::vector<std::string> actions() {
        std::vector<std::string> out;
        for (const auto& e : h.stage().events) {
            if (e.name == "change_input_text") out.push_back(std::any_cast<std::string>(e.params.at(0)));
        }
        return out;
    }
};

TEST(InputTextTest, AClickGivesTheFocusAndAnotherClickElsewhereTakesItAway) {
    Field f;
    f.type("ignored");
    EXPECT_EQ(f.input->text(), "Test");
    EXPECT_FALSE(f.input->hasFocus());

    f.focus();
    EXPECT_TRUE(f.input->hasFocus());
    EXPECT_TRUE(flx::InputText::anyHasFocus());
    f.h.clickAt(300, 300);
    EXPECT_FALSE(f.input->hasFocus());
    EXPECT_FALSE(flx::InputText::anyHasFocus());
}

TEST(InputTextTest, OneFieldHasTheFocusAtATimeAndLosingItIsReported) {
    Field f;
    auto other = f.h.put(std::make_shared<flx::InputText>(10, 100, 70, "", 8));
    int lost = 0;
    f.input->onFocusLost = [&] { ++lost; };
    f.focus();
    f.h.clickAt(15, 105);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(f.input->hasFocus());
    EXPECT_EQ(lost, 1);
    // Although called through f, the text goes to the second field, which now has the focus.
    f.type("x");
    EXPECT_EQ(other->text(), "x");
    EXPECT_EQ(f.input->text(), "Test");
}

TEST(InputTextTest, EditsAtTheCaretWithTheEditingKeysAndReportsEachEdit) {
    Field f;
    f.focus();
    f.input->setCaretIndex(4);
    f.key(KeyCode::HOME);
    f.type("My ");
    EXPECT_EQ(f.input->text(), "My Test");
    f.key(KeyCode::END);
    f.key(KeyCode::LEFT);
    // After END and LEFT the caret is at 6 in "My Test". Backspace removes the byte at 5 and
    // leaves the caret there, just before the final "t" that DELETE then takes.
    f.key(KeyCode::BACKSPACE);  // the "s"
    EXPECT_EQ(f.input->text(), "My Tet");
    f.key(KeyCode::DELETE);  // the "t"
    EXPECT_EQ(f.input->text(), "My Te");
    f.key(KeyCode::RIGHT);  // already at the end
    f.type("a");
    EXPECT_EQ(f.input->text(), "My Tea");
    f.key(KeyCode::ENTER);
    // The three characters of "My " arrive together and count as one input. Caret movements report
    // nothing.
    EXPECT_EQ(f.actions(), (std::vector<std::string>{"input", "backspace", "delete", "input", "enter"}));
    EXPECT_EQ(std::any_cast<std::string>(f.h.stage().events.back().data), "My Tea");

    // Nothing to remove at the ends: no edit, no event.
    f.key(KeyCode::DELETE);
    f.key(KeyCode::HOME);
    f.key(KeyCode::BACKSPACE);
    EXPECT_EQ(f.input->text(), "My Tea");
    EXPECT_EQ(f.actions().size(), 5u);
}

TEST(InputTextTest, KeysStillReachTheGameWhileAFieldHasTheFocus) {
    Field f;
    f.focus();
    f.h.press(KeyCode::W);
    f.h.typeText("w");
    // One advance handles both the key press and its character, so the game and the field see them
    // in the same step.
    f.h.advance();
    EXPECT_TRUE(flx::G::keys.justPressed(KeyCode::W));
    EXPECT_EQ(f.input->text(), "Testw");
}

TEST(InputTextTest, HeldKeysRepeatAndCharactersStayWhole) {
    Field f;
    f.focus();
    f.type("é€");  // two- and three-byte characters
    EXPECT_EQ(f.input->text(), "Testé€");
    f.key(KeyCode::LEFT);
    // Caret positions count bytes, not characters: "Testé" is 6 bytes long, and LEFT stepped over
    // all three bytes of "€".
    EXPECT_EQ(f.input->caretIndex(), std::string("Testé").size());
    f.key(KeyCode::BACKSPACE);
    EXPECT_EQ(f.input->text(), "Test€");

    f.h.press(KeyCode::BACKSPACE);
    f.h.advance();
    // The press removes the "t" before the caret, and the two repeats remove "s" and "e".
    for (int i = 0; i < 2; ++i) {
        f.h.backend().pushKeyRepeat(KeyCode::BACKSPACE);
        f.h.advance();
    }
    f.h.release(KeyCode::BACKSPACE);
    f.h.advance();
    EXPECT_EQ(f.input->text(), "T€");
}

TEST(InputTextTest, TypedLineBreaksAndControlsAreDroppedAndTheLengthLimitHolds) {
    Field f;
    f.input->maxLength = 6;
    f.focus();
    f.type("a\nb\tc\x7f");
    // Dropping the line break, the tab and the delete character leaves "abc", and a limit of 6 has
    // room for two more characters after "Test".
    EXPECT_EQ(f.input->text(), "Testab");
    f.type("z");
    EXPECT_EQ(f.input->text(), "Testab");
}

TEST(InputTextTest, ControlVPastesTheClipboardOnOneLineWithinTheLimit) {
    Field f;
    f.input->maxLength = 12;
    f.h.backend().setClipboardText("Moon\r\nHigh (remix)");
    f.focus();
    // Control is pressed and held, not tapped, so that it is still down when V arrives.
    f.h.press(KeyCode::CONTROL);
    f.key(KeyCode::V);
    f.h.release(KeyCode::CONTROL);
    f.h.advance();
    // The pair \r\n becomes a single space, and the 8 characters that still fit are "Moon Hig".
    // The whole paste is one edit.
    EXPECT_EQ(f.input->text(), "TestMoon Hig");
    EXPECT_EQ(f.actions(), (std::vector<std::string>{"input"}));
}

TEST(InputTextTest, ALongTextScrollsSoTheCaretStaysShown) {
    Field f;
    f.focus();
    f.type(" of a much longer song title");
    const std::string& shown = f.input->shownText();
    EXPECT_LT(shown.size(), f.input->text().size());
    // With the caret at the end, the field shows the tail of the text.
    EXPECT_EQ(shown, f.input->text().substr(f.input->text().size() - shown.size()));

    f.key(KeyCode::HOME);
    EXPECT_EQ(f.input->shownText(), f.input->text().substr(0, f.input->shownText().size()));
    // A click at the field's left edge puts the caret before the first shown character.
    f.key(KeyCode::END);
    f.h.clickAt(12, 15);
    // The text's length less the shown tail is the index of the first visible character, so the
    // click has to add the scrolled-off part.
    EXPECT_EQ(f.input->caretIndex(), f.input->text().size() - f.input->shownText().size());

    f.h.clickAt(300, 300);  // without the focus the field shows the title's start
    EXPECT_EQ(f.input->shownText(), f.input->text().substr(0, f.input->shownText().size()));
}

TEST(InputTextTest, AClickPutsTheCaretBetweenTheNearestCharacters) {
    Field f;
    f.h.clickAt(12, 15);
    // x 12 is just inside the left edge at 10, so the nearest gap is the one before the first
    // letter.
    EXPECT_EQ(f.input->caretIndex(), 0u);
    f.h.clickAt(78, 15);
    EXPECT_EQ(f.input->caretIndex(), 4u);
}

} // namespace
