#pragma once

#include <map>
#include <string>

// Best scores of every song and story week at each difficulty, kept in the save record under
// "songScores" and written to disk on every change.
//
// Keys: the song name as given (case kept) or "week" + number, followed by "-easy" for
// difficulty 0, "-hard" for 2 and nothing for any other difficulty.
class Highscore {
public:
    static std::map<std::string, int> songScores;

    static std::string formatSong(const std::string& song, int difficulty);

    // Stores the score when the key has none yet or when it beats the stored one strictly.
    static void saveScore(const std::string& song, int score = 0, int difficulty = 0);
    static void saveWeekScore(int week = 1, int score = 0, int difficulty = 0);

    // Stores the score, puts the map into the save record and flushes it (on the save's writer
    // thread).
    static void setScore(const std::string& key, int score);

    // Looking up a key that has no entry stores a 0 for it first (and so flushes the save, on the
    // save's writer thread).
    static int getScore(const std::string& song, int difficulty);
    static int getWeekScore(int week, int difficulty);

    // Takes the saved map when the record holds one; otherwise the current map stays.
    static void load();

private:
    static std::string weekKey(int week, int difficulty);
    static void saveBest(const std::string& key, int score);
    static int lookUp(const std::string& key);
};
