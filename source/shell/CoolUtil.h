#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small text and list utilities shared by several screens.
class CoolUtil {
public:
    static const std::vector<std::string> difficultyArray;

    // A text asset's lines: the whole text trimmed, split at "\n", each line trimmed. A missing
    // asset throws (the asset access names it).
    static std::vector<std::string> coolTextFile(const std::string& path);
    // The same split and trims applied to a text.
    static std::vector<std::string> coolStringFile(std::string_view text);
    // "EASY", "NORMAL" or "HARD"; an empty text for a difficulty outside 0 to 2.
    static std::string difficultyString(int difficulty);
    // The name of the difficulty being played.
    static std::string difficultyString();
    // The integers min .. max - 1 in ascending order; empty when max <= min.
    static std::vector<int> numberArray(int max, int min = 0);
    // Removes leading and trailing tabs, line ends, vertical tabs, form feeds and spaces (codes 9-13, 32).
    static std::string_view trim(std::string_view text);
    // ASCII letters in lower / upper case; other bytes as they are.
    static std::string lowerCase(std::string text);
    static std::string upperCase(std::string text);
};
