#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One press or release of a lane: {"key": lane name, "time": song position in ms}.
struct ReplayKeyEvent {
    // "left", "down", "up" or "right"; anything a file held that is not text reads as "".
    std::string key;
    // Nothing when the file's value is missing or not a number: such an event never fires.
    std::optional<double> time;

    // 0 left, 1 down, 2 up, 3 right; -1 for a key that names no lane.
    int lane() const;
    static std::string laneName(int lane);

    static ReplayKeyEvent fromJson(const nlohmann::json& value);
    nlohmann::json toJson() const;

    bool operator==(const ReplayKeyEvent&) const = default;
};

// The record a replay file holds, read field by field so that a damaged file gives usable values.
struct ReplayRecord {
    // Nothing when the file's "songName" is missing or not text.
    std::optional<std::string> songName = "Tutorial";
    // The file's number truncated; 1 (normal) when it is missing or not a number.
    int songDiff = 1;
    std::vector<ReplayKeyEvent> keyPresses;
    std::vector<ReplayKeyEvent> keyReleases;
    std::string replayGameVer;
    // "YYYY-MM-DD hh:mm:ss" in local time; a file's non-text value as its JSON text.
    std::string timestamp;

    // A new record: normal "Tutorial", no key events, this game's replay version, made now.
    ReplayRecord();

    // Missing keys and values of the wrong type read as described on each field; lists that are not
    // arrays read as empty.
    static ReplayRecord fromJson(const nlohmann::json& value);
    nlohmann::json toJson() const;
};

// A recorded run: the file name inside the replay folder and the record.
class Replay {
public:
    static inline const std::string version = "1.0";

    std::string path;
    ReplayRecord replay;

    explicit Replay(std::string path = "");

    // Constructs a replay of that file name, loads it and traces its basic data.
    static Replay LoadReplay(const std::string& path);
    // Reads `path` from the replay folder. A file that cannot be read or is no replay record is
    // traced and leaves the record as it was. Names that could leave the folder are refused.
    void LoadFromJSON();

    // Writes the record as a new file for the playing chart and difficulty.
    void SaveReplay();
    // Writes it for that song title and difficulty; returns the file written, or nothing (traced)
    // when the write failed.
    std::optional<std::filesystem::path> saveReplay(const std::string& songTitle, int difficulty);

    // "assets/replays" under the working directory.
    static std::filesystem::path folder();
    // "replay-" + the title with every character outside letters, digits, " ", "_", ".", "-" and
    // every ".." made "_", + "-time" + the milliseconds since 1970 + ".orvelReplay".
    static std::string fileName(const std::string& songTitle, long long millisecondsSinceEpoch);

    // Files larger than this are no replay.
    static constexpr std::uintmax_t maxFileBytes = 64u << 20;
    static constexpr int maxNesting = 16;
};
