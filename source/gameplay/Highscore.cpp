#include "gameplay/Highscore.h"

#include "shell/VQio.h"
#include "engine/G.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"

std::map<std::string, int> Highscore::songScores;

namespace {

const char* const kSaveKey = "songScores";

std::string difficultySuffix(int difficulty) {
    if (difficulty == 0) return "-easy";
    if (difficulty == 2) return "-hard";
    return "";
}

} // namespace

std::string Highscore::formatSong(const std::string& song, int difficulty) {
    return song + difficultySuffix(difficulty);
}

std::string Highscore::weekKey(int week, int difficulty) {
    return "week" + std::to_string(week) + difficultySuffix(difficulty);
}

void Highscore::saveScore(const std::string& song, int score, int difficulty) {
    // The portal's boards are named after the song, not the key.
    if (VQio::isLoggedIn) VQio::postScore(score, song);
    saveBest(formatSong(song, difficulty), score);
}

void Highscore::saveWeekScore(int week, int score, int difficulty) {
    if (VQio::isLoggedIn) VQio::postScore(score, "Week " + std::to_string(week));
    saveBest(weekKey(week, difficulty), score);
}

void Highscore::saveBest(const std::string& key, int score) {
    const auto found = songScores.find(key);
    if (found != songScores.end() && score <= found->second) return;
    setScore(key, score);
}

void Highscore::setScore(const std::string& key, int score) {
    songScores[key] = score;
    flx::G::save.data()[kSaveKey] = songScores;
    // Scores are set at a song's end and looked up while the player moves through the menus: the
    // write goes to the save's writer thread, so no frame waits for the disk.
    flx::G::save.flushSoon();
}

int Highscore::getScore(const std::string& song, int difficulty) {
    return lookUp(formatSong(song, difficulty));
}

int Highscore::getWeekScore(int week, int difficulty) {
    return lookUp(weekKey(week, difficulty));
}

int Highscore::lookUp(const std::string& key) {
    if (!songScores.contains(key)) setScore(key, 0);
    return songScores.at(key);
}

void Highscore::load() {
    const nlohmann::json& data = flx::G::save.data();
    if (!data.is_object()) return;
    const auto saved = data.find(kSaveKey);
    if (saved == data.end() || saved->is_null()) return;
    if (!saved->is_object()) {
        FLX_TRACE("saved best scores are not a map; ignored");
        return;
    }
    // A damaged entry costs only itself: every other best is kept, and the map written back at the
    // next change is the one read here.
    songScores.clear();
    for (const auto& [key, value] : saved->items()) {
        if (value.is_number()) {
            songScores[key] = flx::truncInt(value.get<double>());
        } else {
            FLX_TRACE("saved best score of \"" + key + "\" is not a number; dropped");
        }
    }
}
