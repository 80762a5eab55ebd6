#pragma once

// Playing a chart's player side with the keyboard, for the tests and benchmarks that play songs
// through: the player's notes as timed presses (held through their trails), a script that sends
// them frame by frame, and the generated chart with the most notes per second.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/KeyCode.h"
#include "gameplay/Section.h"
#include "gameplay/Song.h"

namespace flx::test {

// The arrow keys of the first player's scheme, in lane order.
inline constexpr std::array<int, 4> kLaneKeys{KeyCode::LEFT, KeyCode::DOWN, KeyCode::UP, KeyCode::RIGHT};

struct LanePress {
    double at = 0;   // song time, ms
    double hold = 0; // ms the key stays down after the press's frame
    int lane = 0;
};

// The player's notes of a chart as presses, in time order. With mistakes, a player who is not
// perfect: every 16th note is left to pass (a miss), every 16th is pressed 90 ms late (a lesser
// rating), and now and then a press goes into a lane with no note near (a miss of its own when
// ghost tapping is off); the rest are on time, so combos still grow long.
inline std::vector<LanePress> playerPresses(const nlohmann::json& song, bool mistakes = false) {
    std::vector<LanePress> heads;
    for (const auto& section : Song::arrayOf(song, "notes"))
        for (const auto& entry : Song::arrayOf(section, "sectionNotes"))
            if (const int lane = static_cast<int>(Song::numberAt(entry, 1)); Section::isPlayerLane(section, lane))
                heads.push_back({Song::numberAt(entry, 0), Song::numberAt(entry, 2), lane % 4});
    const auto byTime = [](const LanePress& a, const LanePress& b) { return a.at < b.at; };
    std::stable_sort(heads.begin(), heads.end(), byTime);
    if (!mistakes) return heads;
    std::vector<LanePress> presses;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        LanePress press = heads[i];
        if (i % 16 == 15) continue;
        if (i % 16 == 13) press.at += 90;
        presses.push_back(press);
        const bool roomAfter = i + 1 < heads.size() && heads[i + 1].at - (press.at + press.hold) > 400;
        if (i % 16 == 14 && roomAfter) presses.push_back({press.at + press.hold + 200, 0, (press.lane + 1) % 4});
    }
    std::stable_sort(presses.begin(), presses.end(), byTime);
    return presses;
}

// Sends a list of presses as key events: call before each frame with the song time that frame
// reaches. A press lands in the frame that reaches its time; its key goes up once its hold is over.
class PressScript {
public:
    using Send = std::function<void(int key, bool down)>;

    explicit PressScript(std::vector<LanePress> presses) : presses_(std::move(presses)) {}

    void beforeFrame(double songTimeReached, const Send& send) {
        std::erase_if(held_, [&](const std::pair<double, int>& key) {
            if (key.first > songTimeReached) return false;
            send(kLaneKeys[static_cast<std::size_t>(key.second)], false);
            return true;
        });
        for (; next_ < presses_.size() && presses_[next_].at <= songTimeReached; ++next_) {
            send(kLaneKeys[static_cast<std::size_t>(presses_[next_].lane)], true);
            held_.emplace_back(presses_[next_].at + presses_[next_].hold, presses_[next_].lane);
        }
    }
    bool allSent() const { return next_ == presses_.size(); }

private:
    std::vector<LanePress> presses_;
    std::size_t next_ = 0;
    std::vector<std::pair<double, int>> held_; // release time, lane
};

// Notes per second of chart time (heads and held pieces of both sides).
inline double noteDensity(const nlohmann::json& song) {
    const double step = 60000.0 / std::max(1, Song::intOf(song, "bpm")) / 4;
    double count = 0;
    double last = 1;
    for (const auto& section : Song::arrayOf(song, "notes")) {
        for (const auto& entry : Song::arrayOf(section, "sectionNotes")) {
            count += 1 + std::floor(Song::numberAt(entry, 2) / step);
            last = std::max(last, Song::numberAt(entry, 0));
        }
    }
    return count / last;
}

// The generated chart with the most notes per second, read from the run folder's charts (the
// working directory's "assets/data"); null when there is none.
inline ChartSong densestGeneratedChart() {
    ChartSong best;
    std::error_code error;
    for (const auto& folder : std::filesystem::directory_iterator("assets/data", error)) {
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            if (file.path().extension() != ".json") continue;
            try {
                ChartSong song = Song::loadFromJson(file.path().stem().string(), folder.path().filename().string());
                if (!best || noteDensity(*song) > noteDensity(*best)) best = song;
            } catch (const ChartLoadError&) {
            }
        }
    }
    return best;
}

} // namespace flx::test
