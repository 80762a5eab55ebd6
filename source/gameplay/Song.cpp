/*
 * Loads charts and reads values out of them. loadFromJson has the names checked, the asset read
 * and its text trimmed, then hands it to parseJSONshit, which validates it and returns the inner
 * "song" object as a shared chart. Refusals on that path are thrown as ChartLoadError, the type
 * nextStorySong catches. The lookups by key go through find and give a fallback when the value is
 * missing or of an unsuitable type, so callers need no checks of their own.
 */
#include "gameplay/Song.h"

#include <utility>

#include "engine/core/Numbers.h"
#include "engine/system/Assets.h"
#include "engine/system/Json.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

namespace {

// Points into the record, so the result is valid only while the record lives unchanged.
const nlohmann::json* find(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto it = record.find(key);
    if (it == record.end()) return nullptr;
    return &*it;
}

// The text up to its last "}", without the white space around it.
std::string chartText(std::string_view text) {
    text = CoolUtil::trim(text);
    // Anything after the last brace is dropped: {"a":1}xx becomes {"a":1}. Text without a brace
    // becomes empty, which parseJSONshit refuses.
    const auto close = text.rfind('}');
    if (close == std::string_view::npos) return {};
    return std::string(text.substr(0, close + 1));
}

std::string readChartAsset(const std::string& file, const std::string& folder) {
    // Names from chart files, replays and the editor's title field become part of the path.
    if (!Paths::isSafeSongName(file) || !Paths::isSafeSongName(folder))
        throw ChartLoadError("unsafe chart name \"" + folder + "/" + file + "\"");
    const std::string id = Paths::json(CoolUtil::lowerCase(folder) + "/" + CoolUtil::lowerCase(file));
    try {
        return flx::Assets::getText(id);
    } catch (const std::exception& error) {
        throw ChartLoadError(error.what());
    }
}

} // namespace

Song::Song(std::string song, nlohmann::json notes, int bpm)
    : song(std::move(song)), notes(std::move(notes)), bpm(bpm) {}

ChartSong Song::loadFromJson(const std::string& file, const std::string& folder) {
    return parseJSONshit(chartText(readChartAsset(file, folder)));
}

ChartSong Song::parseJSONshit(const std::string& text) {
    if (CoolUtil::trim(text).empty()) throw ChartLoadError("empty chart text");
    if (flx::Json::nestsDeeperThan(text, maxNesting)) throw ChartLoadError("chart nested too deep");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw ChartLoadError(std::string("chart is not valid JSON: ") + error.what());
    }
    const nlohmann::json* song = find(root, "song");
    if (!song || !song->is_object()) throw ChartLoadError("chart has no \"song\" object");
    // Every later tempo computation divides by it.
    if (intOf(*song, "bpm") <= 0) throw ChartLoadError("chart has no positive starting tempo");

    // Moves the object out of root, so the song pointer above must not be used for chart data
    // after this. validScore then replaces whatever the file held; endSong tests it before saving
    // a score.
    auto chart = std::make_shared<nlohmann::json>(std::move(root["song"]));
    (*chart)["validScore"] = true;
    return chart;
}

double Song::numberOf(const nlohmann::json& record, std::string_view key, double fallback) {
    const nlohmann::json* value = find(record, key);
    return value && value->is_number() ? value->get<double>() : fallback;
}

int Song::intOf(const nlohmann::json& record, std::string_view key, int fallback) {
    const nlohmann::json* value = find(record, key);
    // Truncates, so a starting bpm of 0.5 reads as 0 and parseJSONshit refuses the chart.
    return value && value->is_number() ? flx::truncInt(value->get<double>()) : fallback;
}

bool Song::boolOf(const nlohmann::json& record, std::string_view key, bool fallback) {
    const nlohmann::json* value = find(record, key);
    if (value && value->is_boolean()) return value->get<bool>();
    // A flag may also be held as a number: anything but 0 counts as true.
    if (value && value->is_number()) return value->get<double>() != 0;
    return fallback;
}

std::string Song::stringOf(const nlohmann::json& record, std::string_view key, const std::string& fallback) {
    const nlohmann::json* value = find(record, key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

const nlohmann::json& Song::arrayOf(const nlohmann::json& record, std::string_view key) {
    // Static, because a reference to it is returned and must outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* value = find(record, key);
    return value && value->is_array() ? *value : empty;
}

double Song::numberAt(const nlohmann::json& array, std::size_t index, double fallback) {
    // Checked before indexing, since operator[] on a const array does no range check of its own.
    if (!array.is_array() || index >= array.size()) return fallback;
    const nlohmann::json& value = array[index];
    return value.is_number() ? value.get<double>() : fallback;
}
