/*
 * Gives the display name of a key code: letters and function keys are computed from their
 * contiguous ranges, and the remaining keys are looked up in a table.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <utility>

namespace flx {

namespace {

// The size is written out and has to follow the entries. Too many fail to compile; too few leave a
// {0, nullptr} pair at the end, and name(0) would then build a string from a null pointer.
constexpr std::array<std::pair<int, const char*>, 57> namedKeys{{
    {KeyCode::ZERO, "ZERO"}, {KeyCode::ONE, "ONE"}, {KeyCode::TWO, "TWO"}, {KeyCode::THREE, "THREE"},
    {KeyCode::FOUR, "FOUR"}, {KeyCode::FIVE, "FIVE"}, {KeyCode::SIX, "SIX"}, {KeyCode::SEVEN, "SEVEN"},
    {KeyCode::EIGHT, "EIGHT"}, {KeyCode::NINE, "NINE"},
    {KeyCode::BACKSPACE, "BACKSPACE"}, {KeyCode::TAB, "TAB"}, {KeyCode::ENTER, "ENTER"},
    {KeyCode::SHIFT, "SHIFT"}, {KeyCode::CONTROL, "CONTROL"}, {KeyCode::ALT, "ALT"},
    {KeyCode::CAPSLOCK, "CAPSLOCK"}, {KeyCode::ESCAPE, "ESCAPE"}, {KeyCode::SPACE, "SPACE"},
    {KeyCode::PAGEUP, "PAGEUP"}, {KeyCode::PAGEDOWN, "PAGEDOWN"}, {KeyCode::END, "END"},
    {KeyCode::HOME, "HOME"}, {KeyCode::LEFT, "LEFT"}, {KeyCode::UP, "UP"}, {KeyCode::RIGHT, "RIGHT"},
    {KeyCode::DOWN, "DOWN"}, {KeyCode::INSERT, "INSERT"}, {KeyCode::DELETE, "DELETE"},
    {KeyCode::NUMPADZERO, "NUMPADZERO"}, {KeyCode::NUMPADONE, "NUMPADONE"},
    {KeyCode::NUMPADTWO, "NUMPADTWO"}, {KeyCode::NUMPADTHREE, "NUMPADTHREE"},
    {KeyCode::NUMPADFOUR, "NUMPADFOUR"}, {KeyCode::NUMPADFIVE, "NUMPADFIVE"},
    {KeyCode::NUMPADSIX, "NUMPADSIX"}, {KeyCode::NUMPADSEVEN, "NUMPADSEVEN"},
    {KeyCode::NUMPADEIGHT, "NUMPADEIGHT"}, {KeyCode::NUMPADNINE, "NUMPADNINE"},
    {KeyCode::NUMPADMULTIPLY, "NUMPADMULTIPLY"}, {KeyCode::NUMPADPLUS, "NUMPADPLUS"},
    {KeyCode::NUMPADMINUS, "NUMPADMINUS"}, {KeyCode::NUMPADPERIOD, "NUMPADPERIOD"},
    {KeyCode::NUMPADSLASH, "NUMPADSLASH"},
    {KeyCode::SEMICOLON, "SEMICOLON"}, {KeyCode::PLUS, "PLUS"}, {KeyCode::COMMA, "COMMA"},
    {KeyCode::MINUS, "MINUS"}, {KeyCode::PERIOD, "PERIOD"}, {KeyCode::SLASH, "SLASH"},
    {KeyCode::GRAVEACCENT, "GRAVEACCENT"}, {KeyCode::LBRACKET, "LBRACKET"},
    {KeyCode::BACKSLASH, "BACKSLASH"}, {KeyCode::RBRACKET, "RBRACKET"}, {KeyCode::QUOTE, "QUOTE"},
    {KeyCode::PRINTSCREEN, "PRINTSCREEN"}, {KeyCode::ANY, "ANY"},
}};

} // namespace

std::string KeyCode::name(int code) {
    // Letter codes are their upper-case characters, so 74 gives "J".
    if (code >= A && code <= Z) return std::string(1, static_cast<char>(code));
    // Counted from F1: code 116 gives 116 - 112 + 1 = 5, so "F5".
    if (code >= F1 && code <= F12) return std::string("F").append(std::to_string(code - F1 + 1));
    for (const auto& [key, text] : namedKeys) {
        if (key == code) return text;
    }
    // Reached by NONE and by codes in the gaps of the numbering, such as 108; ANY has a table
    // entry and yields "ANY".
    return {};
}

} // namespace flx
