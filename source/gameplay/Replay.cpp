/*
 * Reads replay files into records and writes records back out as JSON. Loading goes from
 * LoadReplay through LoadFromJSON, which has the name, place, size and nesting checked before
 * parsing, then converts field by field with the fromJson functions. Saving goes the other way:
 * saveReplay copies the key events into a new record, names a file after the title and the current
 * time, and writes the toJson text. Both directions share folder(), and a failed read or write is
 * traced.
 */
#include "gameplay/Replay.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/Json.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/CoolUtil.h"

namespace {

// The index is the lane number; lane() and laneName() both rely on this order.
const std::array<std::string, 4> kLaneNames = {"left", "down", "up", "right"};

std::string localTimeText(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// A missing list or a value of another type gives no events, but a malformed entry still takes its
// place as an event with defaults.
std::vector<ReplayKeyEvent> eventsOf(const nlohmann::json& record, const char* key) {
    std::vector<ReplayKeyEvent> events;
    const auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return events;
    events.reserve(it->size());
    for (const auto& value : *it) events.push_back(ReplayKeyEvent::fromJson(value));
    return events;
}

nlohmann::json eventsJson(const std::vector<ReplayKeyEvent>& events) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& event : events) list.push_back(event.toJson());
    return list;
}

// A plain name of an entry in the folder: no separators, no "." or "..", no control characters.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c == '/' || c == '\\' || c < 32 || c == 127; });
}

// The file's text when it is a regular file inside the folder (links are followed, and must stay
// inside) of a replay's size; otherwise an error message.
std::string readReplayFile(const std::filesystem::path& folder, const std::string& name) {
    if (!isPlainFileName(name)) throw std::runtime_error("not a file name of the replay folder: " + name);
    std::error_code error;
    const auto root = std::filesystem::canonical(folder, error);
    if (error) throw std::runtime_error("no replay folder: " + error.message());
    // Resolves links, and fails when the file does not exist.
    const auto file = std::filesystem::canonical(root / name, error);
    if (error) throw std::runtime_error(error.message());
    // Compares the direct parent, so a link into a subfolder is refused as well.
    if (file.parent_path() != root) throw std::runtime_error("the file leads out of the replay folder");
    if (!std::filesystem::is_regular_file(file, error)) throw std::runtime_error("not a file");
    // On an error file_size returns the largest value, so either test refuses the file.
    if (std::filesystem::file_size(file, error) > Replay::maxFileBytes || error)
        throw std::runtime_error("too large for a replay");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that failed to open ends here, because its fail bit is set without end of file.
    if (!in && !in.eof()) throw std::runtime_error("could not be read");
    return text.str();
}

} // namespace

int ReplayKeyEvent::lane() const {
    const auto it = std::find(kLaneNames.begin(), kLaneNames.end(), key);
    return it == kLaneNames.end() ? -1 : static_cast<int>(it - kLaneNames.begin());
}

std::string ReplayKeyEvent::laneName(int lane) {
    return lane >= 0 && lane < static_cast<int>(kLaneNames.size()) ? kLaneNames[lane] : std::string();
}

ReplayKeyEvent ReplayKeyEvent::fromJson(const nlohmann::json& value) {
    ReplayKeyEvent event;
    if (!value.is_object()) return event;
    if (const auto key = value.find("key"); key != value.end() && key->is_string()) event.key = key->get<std::string>();
    if (const auto time = value.find("time"); time != value.end() && time->is_number())
        event.time = time->get<double>();
    return event;
}

nlohmann::json ReplayKeyEvent::toJson() const {
    // A missing time is written as null, which fromJson reads back as no time.
    return {{"key", key}, {"time", time ? nlohmann::json(*time) : nlohmann::json()}};
}

ReplayRecord::ReplayRecord() : replayGameVer(Replay::version), timestamp(localTimeText(std::time(nullptr))) {}

ReplayRecord ReplayRecord::fromJson(const nlohmann::json& value) {
    ReplayRecord record;
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto it = value.find(key);
        if (it == value.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    record.songName = text("songName");
    const auto diff = value.find("songDiff");
    // Truncates, so 2.7 in the file becomes 2.
    record.songDiff = diff != value.end() && diff->is_number() ? flx::truncInt(diff->get<double>()) : 1;
    record.keyPresses = eventsOf(value, "keyPresses");
    record.keyReleases = eventsOf(value, "keyReleases");
    // Overwrites the current version set by the constructor, so a file that names none does not
    // read as this version.
    record.replayGameVer = text("replayGameVer").value_or("");
    const auto stamp = value.find("timestamp");
    record.timestamp = stamp == value.end() ? "null" : stamp->is_string() ? stamp->get<std::string>()
                                                                         : flx::Json::dump(*stamp);
    return record;
}

nlohmann::json ReplayRecord::toJson() const {
    return {{"songName", songName ? nlohmann::json(*songName) : nlohmann::json()},
            {"songDiff", songDiff},
            {"keyPresses", eventsJson(keyPresses)},
            {"keyReleases", eventsJson(keyReleases)},
            {"timestamp", timestamp},
            {"replayGameVer", replayGameVer}};
}

Replay::Replay(std::string path) : path(std::move(path)) {}

Replay Replay::LoadReplay(const std::string& path) {
    Replay rep(path);
    rep.LoadFromJSON();
    FLX_TRACE("basic replay data:\nSong Name: " + rep.replay.songName.value_or("null") +
              "\nSong Diff: " + std::to_string(rep.replay.songDiff) +
              "\nKeys Length: " + std::to_string(rep.replay.keyPresses.size()));
    return rep;
}

void Replay::LoadFromJSON() {
    FLX_TRACE("loading " + (folder() / path).string() + " replay...");
    try {
        const std::string text = readReplayFile(folder(), path);
        // Checked on the raw text, before the parser builds a value of that depth.
        if (flx::Json::nestsDeeperThan(text, maxNesting)) throw std::runtime_error("nested too deep");
        const nlohmann::json parsed = nlohmann::json::parse(text);
        if (!parsed.is_object()) throw std::runtime_error("not a replay record");
        // Assigned last, so anything thrown above leaves the old record untouched.
        replay = ReplayRecord::fromJson(parsed);
    } catch (const std::exception& error) {
        FLX_TRACE(std::string("failed!\n") + error.what());
    }
}

// Without a current chart the title is empty, and the file name starts with "replay--time"
// followed by the milliseconds.
void Replay::SaveReplay() {
    saveReplay(PlayState::SONG ? Song::stringOf(*PlayState::SONG, "song") : "", PlayState::storyDifficulty);
}

std::optional<std::filesystem::path> Replay::saveReplay(const std::string& songTitle, int difficulty) {
    // The constructor supplies a new timestamp and version, so saving a loaded replay stamps it as
    // made now; only the key events are carried over.
    ReplayRecord record;
    record.songName = CoolUtil::lowerCase(songTitle);
    record.songDiff = difficulty;
    record.keyPresses = replay.keyPresses;
    record.keyReleases = replay.keyReleases;

    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The file name keeps the title's letter case, while songName above is lower case; the
    // milliseconds tell apart saves of the same title.
    const auto file = folder() / fileName(songTitle, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    std::string error;
    if (!flx::AtomicFile::write(file, flx::Json::dump(record.toJson()), 0644, &error)) {
        FLX_TRACE("could not save replay " + file.string() + ": " + error);
        return std::nullopt;
    }
    return file;
}

std::filesystem::path Replay::folder() {
    std::error_code error;
    // If the working directory cannot be read, its path is empty and the result is the relative
    // "assets/replays".
    return std::filesystem::current_path(error) / "assets" / "replays";
}

std::string Replay::fileName(const std::string& songTitle, long long millisecondsSinceEpoch) {
    std::string title;
    for (std::size_t i = 0; i < songTitle.size(); ++i) {
        // Unsigned, because std::isalnum is undefined for most negative values, which bytes above
        // 127 may be as plain char.
        const unsigned char c = songTitle[i];
        // Takes two dots at a time: "a..b" becomes "a_b" and "..." becomes "_.", so no ".." is
        // left.
        if (c == '.' && i + 1 < songTitle.size() && songTitle[i + 1] == '.') {
            title += '_';
            ++i;
        } else {
            title += std::isalnum(c) || c == ' ' || c == '_' || c == '.' || c == '-' ? static_cast<char>(c) : '_';
        }
    }
    return "replay-" + title + "-time" + std::to_string(millisecondsSinceEpoch) + ".orvelReplay";
}
