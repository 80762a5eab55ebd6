/*
 * Edits one line of UTF-8 text in a field with a caret. update first lets a press move the focus
 * and caret, then applies keys if the field has the focus, then redraws. Changes to text, caret or
 * focus just set viewDirty_; refreshLook rebuilds the visible part once, however many changes a
 * step brought. caret_ and viewStart_ are byte offsets that must lie on character boundaries,
 * which the boundary helpers keep. The static focused_ lets one field at a time have the keys.
 */
#include "engine/ui/InputText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/G.h"
#include "engine/backend/Backend.h"
#include "engine/game/Game.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIStyle.h"

namespace flx {

InputText* InputText::focused_ = nullptr;

namespace {
constexpr int GUTTER = 2;  // the text sprite's own margin
constexpr double BLINK_PERIOD = 1.0;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the following character, or the size at the end. In a text of "a" and a two-byte
// letter, 1 leads to 3.
std::size_t nextBoundary(const std::string& s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && isContinuation(s[i])) ++i;
    return i;
}

std::size_t prevBoundary(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && isContinuation(s[i])) --i;
    return i;
}

// Counts lead bytes, so a letter of several bytes is one character.
std::size_t charCount(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// Typed text without line breaks, tabs or other control characters, cut to `room` characters.
std::string insertable(const std::string& typed, std::size_t room) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t next = nextBoundary(typed, i);
        if (!isControl(typed[i])) {
            // Tested after the control check, so dropped characters use up no room. A room of npos
            // is no limit.
            if (chars == room) break;
            out.append(typed, i, next - i);
            ++chars;
        }
        i = next;
    }
    return out;
}
} // namespace

namespace {
// The clipboard's text with its line breaks and tabs as spaces.
std::string clipboardText() {
    const Backend* backend = G::game ? G::game->backend() : nullptr;
    std::string text = backend ? backend->clipboardText() : std::string();
    std::string oneLine;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The '\r' of a "\r\n" pair is skipped and its '\n' becomes the space, so one line break
        // gives one space.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        oneLine += (text[i] == '\r' || text[i] == '\n' || text[i] == '\t') ? ' ' : text[i];
    }
    return oneLine;
}
} // namespace

InputText::InputText(double x, double y, double width, const std::string& text, int size) : Widget(x, y) {
    // "Ag" is there to measure the line height for the field; setText and refreshLook below
    // replace it.
    shown_ = std::make_shared<Text>(1, 1, 0, "Ag", size);
    shown_->setFormat("", size, UIStyle::TEXT);
    const int fieldHeight = static_cast<int>(shown_->height) + 2;
    const int fieldWidth = std::max(8, static_cast<int>(width));
    border_ = addRect(0, 0, fieldWidth, fieldHeight, 0xFFFFFFFF);
    addRect(1, 1, fieldWidth - 2, fieldHeight - 2, UIStyle::FIELD);
    add(shown_);
    caretBar_ = addRect(1 + GUTTER, 1 + GUTTER, 1, std::max(1, fieldHeight - 2 - 2 * GUTTER), UIStyle::TEXT);
    setText(text);
    refreshLook();
}

InputText::~InputText() {
    // Unlike setFocus(false), this drops the focus without running onFocusLost.
    if (focused_ == this) focused_ = nullptr;
}

void InputText::destroy() {
    if (focused_ == this) focused_ = nullptr;
    Widget::destroy();
}

// Takes the text as it is: no cut to maxLength, no callback and no event.
void InputText::setText(const std::string& text) {
    text_ = text;
    caret_ = text_.size();
    viewDirty_ = true;
}

void InputText::setCaretIndex(std::size_t index) {
    // Too large an index means the end, and one inside a character moves back to its start.
    index = std::min(index, text_.size());
    while (index > 0 && index < text_.size() && isContinuation(text_[index])) --index;
    caret_ = index;
    blink_ = 0;
    viewDirty_ = true;
}

void InputText::setFocus(bool focus) {
    // Needed when a press moves the focus: a field updated after the new one calls setFocus(false)
    // without having the focus, and would otherwise clear focused_ for the new field.
    if (focus == hasFocus()) return;
    viewDirty_ = true;
    blink_ = 0;
    if (focus) {
        // The old field's onFocusLost runs here, before focused_ names this field.
        if (focused_) focused_->setFocus(false);
        focused_ = this;
        return;
    }
    focused_ = nullptr;
    if (onFocusLost) onFocusLost();
}

void InputText::update(double elapsed) {
    Widget::update(elapsed);
    handlePointer();
    if (hasFocus()) {
        blink_ += elapsed;
        handleKeys();
    }
    refreshLook();
}

void InputText::handlePointer() {
    if (!Clickable::pressedNow()) return;
    if (Clickable::pressStartsOn(*border_, this)) {
        setFocus(true);
        // The view is rebuilt later, in refreshLook, so the pointer is matched against the text
        // that was on screen when the press came.
        setCaretIndex(indexAtPointer());
    } else {
        // Also reached when a pop-up or a swallowed press keeps the pointer from this field.
        setFocus(false);
    }
}

void InputText::handleKeys() {
    // A maxLength of 0 means no limit. The inner min keeps the unsigned difference from wrapping:
    // 12 characters with a limit of 10 leave 0.
    const std::size_t room = maxLength ? maxLength - std::min(maxLength, charCount(text_)) : std::string::npos;
    std::string typed = insertable(G::keys.typedText(), room);
    if (G::keys.pressed(KeyCode::CONTROL) && G::keys.justPressedOrRepeated(KeyCode::V)) {
        // Pasted text gets what typing left over: room 5 with 2 typed leaves 3.
        typed += insertable(clipboardText(), room == std::string::npos ? room : room - charCount(typed));
    }
    if (!typed.empty()) {
        edit(text_.substr(0, caret_) + typed + text_.substr(caret_), caret_ + typed.size(), "input");
    }
    // Each key reads text_ and caret_ afresh, because a callback run by an earlier edit may have
    // changed them.
    if (G::keys.justPressedOrRepeated(KeyCode::BACKSPACE) && caret_ > 0) {
        const std::size_t from = prevBoundary(text_, caret_);
        edit(text_.substr(0, from) + text_.substr(caret_), from, "backspace");
    }
    if (G::keys.justPressedOrRepeated(KeyCode::DELETE) && caret_ < text_.size()) {
        edit(text_.substr(0, caret_) + text_.substr(nextBoundary(text_, caret_)), caret_, "delete");
    }
    if (G::keys.justPressedOrRepeated(KeyCode::LEFT)) setCaretIndex(prevBoundary(text_, caret_));
    if (G::keys.justPressedOrRepeated(KeyCode::RIGHT)) setCaretIndex(nextBoundary(text_, caret_));
    if (G::keys.justPressed(KeyCode::HOME)) setCaretIndex(0);
    if (G::keys.justPressed(KeyCode::END)) setCaretIndex(text_.size());
    if (G::keys.justPressed(KeyCode::ENTER)) report("enter");
}

void InputText::edit(std::string text, std::size_t caret, const char* action) {
    text_ = std::move(text);
    // After the new text is stored, since the index is clamped against it.
    setCaretIndex(caret);
    report(action);
}

void InputText::report(const char* action) {
    if (callback) callback(text_, action);
    sendEvent(UIEvent::CHANGE_INPUT_TEXT, text_, {std::string(action)});
}

// A field 100 wide leaves 93: 2 for the border, 4 for the gutters and 1 more.
int InputText::innerWidth() const { return std::max(1, static_cast<int>(border_->width) - 2 - 2 * GUTTER - 1); }

// The shown part starts at viewStart_, holds the caret and is as long as the field allows.
void InputText::refreshView() {
    viewDirty_ = false;
    std::string display = text_;
    // One byte replaces one byte, so offsets into display and text_ stay the same.
    std::replace_if(display.begin(), display.end(), isControl, ' ');
    const auto width = [&](std::size_t from, std::size_t to) { return shown_->textWidth(display.substr(from, to - from)); };
    const int room = innerWidth();
    // Without the focus the text is shown from its start; with it, around the caret.
    const std::size_t anchor = hasFocus() ? caret_ : 0;
    // A caret left of the view pulls the start back to it; the next loop moves the start right
    // until the caret fits. With 10-pixel letters, room 93 and the caret after 12 letters, the
    // start becomes 3.
    viewStart_ = std::min(viewStart_, anchor);
    while (viewStart_ < anchor && width(viewStart_, anchor) > room) viewStart_ = nextBoundary(display, viewStart_);
    // Slides the view back while the whole tail still fits, so deleting leaves no needless gap:
    // cut to 10 letters, the example's start goes from 3 to 1.
    while (viewStart_ > 0 && width(prevBoundary(display, viewStart_), display.size()) <= room) {
        viewStart_ = prevBoundary(display, viewStart_);
    }
    // Begins at the anchor, which already fits, and grows to the right as far as the room allows.
    std::size_t end = anchor;
    while (end < display.size() && width(viewStart_, nextBoundary(display, end)) <= room) {
        end = nextBoundary(display, end);
    }
    shown_->setText(display.substr(viewStart_, end - viewStart_));
    caretBar_->x = shown_->x + GUTTER + width(viewStart_, std::max(viewStart_, caret_));
}

std::size_t InputText::indexAtPointer() const {
    const double px = Clickable::pointerIn(*shown_).x - GUTTER;
    const std::string& shown = shown_->text();
    std::size_t best = 0;
    double bestDistance = std::abs(px);
    for (std::size_t i = nextBoundary(shown, 0); i <= shown.size() && !shown.empty(); i = nextBoundary(shown, i)) {
        const double distance = std::abs(px - shown_->textWidth(shown.substr(0, i)));
        // Picks the nearest boundary: with letters ending at 10 and 20, a pointer at 14 gives the
        // first. On a tie the left one stays.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
        if (i == shown.size()) break;
    }
    return viewStart_ + best;
}

void InputText::refreshLook() {
    if (viewDirty_) refreshView();
    border_->setColor(hasFocus() ? UIStyle::ACCENT : UIStyle::BORDER);
    // Visible in the first half of each period; setCaretIndex zeroes blink_, so the caret shows
    // right after it moves.
    caretBar_->visible = visible && hasFocus() && std::fmod(blink_, BLINK_PERIOD) < BLINK_PERIOD / 2;
}

} // namespace flx
