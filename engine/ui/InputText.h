#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/Text.h"
#include "engine/ui/Widget.h"

namespace flx {

// A one-line text field. A click in it gives it the keyboard focus (and puts the caret at the
// click), a click anywhere else takes the focus away; one field has the focus at a time. While
// focused it takes the text the system types (keyboard layout and composition applied) at a
// blinking caret, edits with BACKSPACE, DELETE, LEFT, RIGHT, HOME and END (held keys repeat) and
// pastes the clipboard's text with CONTROL+V (on one line).
// The keys stay visible to the rest of the game: a screen decides itself which keys to hold back
// while a field has the focus (anyHasFocus).
//
// Every edit runs callback(text, action) and sends "change_input_text" (data: the text, params:
// the action) with the action "input", "backspace", "delete" or "enter" (ENTER, text unchanged).
class InputText : public Widget {
public:
    InputText(double x = 0, double y = 0, double width = 150, const std::string& text = "", int size = 8);
    ~InputText() override;

    std::function<void(const std::string& text, const std::string& action)> callback;
    // Runs when the field loses the focus.
    std::function<void()> onFocusLost;
    // Longest text in characters that typing makes (0: no limit); setText is not limited.
    std::size_t maxLength = 0;

    const std::string& text() const { return text_; }
    // Replaces the text without an event; the caret goes to its end.
    void setText(const std::string& text);
    // Byte offset of the caret in the text (always at a character boundary).
    std::size_t caretIndex() const { return caret_; }
    void setCaretIndex(std::size_t index);

    bool hasFocus() const { return focused_ == this; }
    void setFocus(bool focus);
    // The field that has the focus, if any.
    static InputText* focused() { return focused_; }
    static bool anyHasFocus() { return focused_ != nullptr; }

    // What the field shows (the part of the text around the caret that fits).
    const std::string& shownText() const { return shown_->text(); }

    void update(double elapsed) override;
    void destroy() override;

protected:
    void refreshLook() override;

private:
    void handlePointer();
    void handleKeys();
    void edit(std::string text, std::size_t caret, const char* action);
    void report(const char* action);
    // The caret's byte offset nearest to a position in the shown text.
    std::size_t indexAtPointer() const;
    void refreshView();
    int innerWidth() const;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t viewStart_ = 0;  // first byte of the text that is shown
    double blink_ = 0;
    bool viewDirty_ = true;
    std::shared_ptr<Sprite> border_;
    std::shared_ptr<Text> shown_;
    std::shared_ptr<Sprite> caretBar_;

    static InputText* focused_;
};

} // namespace flx
