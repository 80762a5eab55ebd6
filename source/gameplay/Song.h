#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// A loaded chart: the JSON object under the file's "song" key, kept as read (extra keys stay).
// Shared, so that the editor's record and the play state's chart are one object.
using ChartSong = std::shared_ptr<nlohmann::json>;

// A chart that cannot be used: missing, unreadable, not JSON, without a "song" object or without a
// positive starting tempo. Every caller of the reader catches it and stays where it is.
class ChartLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of a chart with their defaults. The game works on the JSON record itself; this class
// carries the reader and the typed field access every chart reader shares.
class Song {
public:
    std::string song;
    nlohmann::json notes = nlohmann::json::array();
    int bpm = 0;
    bool needsVoices = true;
    double speed = 1.0;
    std::string player1 = "bf";
    std::string player2 = "dad";

    Song(std::string song, nlohmann::json notes, int bpm);

    // Reads the chart asset "data/<folder>/<file>.json" (both in lower case). Whatever follows the
    // last "}" is dropped. Throws ChartLoadError.
    static ChartSong loadFromJson(const std::string& file, const std::string& folder = "");
    // Parses chart text and returns its "song" object with "validScore" set to true.
    // Throws ChartLoadError.
    static ChartSong parseJSONshit(const std::string& text);

    // Deeper nesting than this is no chart (a real one nests six levels).
    static constexpr int maxNesting = 32;

    // Typed field reads. A key that is absent, null, of another JSON type, or in a record that is
    // not an object reads as the fallback; text is never read as a number.
    static double numberOf(const nlohmann::json& record, std::string_view key, double fallback = 0);
    // The number truncated toward zero (NaN gives 0, huge values saturate).
    static int intOf(const nlohmann::json& record, std::string_view key, int fallback = 0);
    // A boolean as it is; a number is true when it is not zero.
    static bool boolOf(const nlohmann::json& record, std::string_view key, bool fallback = false);
    static std::string stringOf(const nlohmann::json& record, std::string_view key,
                                const std::string& fallback = "");
    // The array under the key, or an empty array.
    static const nlohmann::json& arrayOf(const nlohmann::json& record, std::string_view key);
    // Element `index` of an array when it is a number; anything else (including a short or
    // non-array entry) reads as the fallback.
    static double numberAt(const nlohmann::json& array, std::size_t index, double fallback = 0);
};
