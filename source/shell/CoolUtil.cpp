/*
 * Splits text assets into trimmed lines and supplies small helpers for difficulty names, number
 * ranges and letter case. The file reader only fetches the text and passes it to the string
 * version, so both give the same lines.
 */
#include "shell/CoolUtil.h"

#include <cctype>

#include "engine/system/Assets.h"
#include "gameplay/PlayState.h"

const std::vector<std::string> CoolUtil::difficultyArray = {"EASY", "NORMAL", "HARD"};

namespace {
bool isTrimmed(char c) { return c == ' ' || (c >= 9 && c <= 13); }
} // namespace

// The result is a view into the caller's text, which must outlive it; nothing is copied.
std::string_view CoolUtil::trim(std::string_view text) {
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    return coolStringFile(flx::Assets::getText(path));
}

std::vector<std::string> CoolUtil::coolStringFile(std::string_view text) {
    std::vector<std::string> lines;
    // Trimming first means a final line end adds no empty entry. Blank lines inside stay: "a\n\nb"
    // gives "a", "" and "b", and an empty text gives one empty line.
    text = trim(text);
    for (;;) {
        auto end = text.find('\n');
        lines.emplace_back(trim(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string CoolUtil::difficultyString(int difficulty) {
    if (difficulty < 0 || difficulty >= static_cast<int>(difficultyArray.size())) return {};
    return difficultyArray[static_cast<std::size_t>(difficulty)];
}

std::string CoolUtil::difficultyString() { return difficultyString(PlayState::storyDifficulty); }

std::vector<int> CoolUtil::numberArray(int max, int min) {
    std::vector<int> numbers;
    // The upper bound is left out: numberArray(5, 2) gives 2, 3, 4.
    for (int i = min; i < max; ++i) numbers.push_back(i);
    return numbers;
}

namespace {
std::string eachByte(std::string text, int (*change)(int)) {
    // Going through unsigned char keeps bytes above 127 from reaching the C function as negative
    // values.
    for (char& c : text) c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

std::string CoolUtil::lowerCase(std::string text) { return eachByte(std::move(text), [](int c) { return std::tolower(c); }); }

std::string CoolUtil::upperCase(std::string text) { return eachByte(std::move(text), [](int c) { return std::toupper(c); }); }
