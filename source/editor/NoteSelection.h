#pragma once

#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

// The chart editor's selected note entry. While the entry is in the chart it is reached there, so
// edits through the selection change the chart; once it is removed (deleted, or its section cleared)
// the selection keeps a detached copy, which later edits change without touching the chart.
//
// The chart's arrays move their entries when they grow or lose one, so the selection is held as a
// place (section, index) that the editor keeps up to date through the notify calls.
class NoteSelection {
public:
    // Selects entry `index` of section `section`'s "sectionNotes".
    void select(int section, std::size_t index);
    void clear();
    bool empty() const { return !live_ && !detached_; }

    // The selected entry, or null when there is none (or its place no longer holds one).
    nlohmann::json* entry(nlohmann::json& song);

    // Entry `index` of `section` was removed: a later entry moves down, the selected one detaches.
    void notifyRemoved(nlohmann::json& song, int section, std::size_t index);
    // Entry `index` of `section` is about to be replaced by a new list: the selected one detaches.
    void notifyReplaced(nlohmann::json& song, int section, std::size_t index);
    // Every entry of `section` (or of every section, with -1) is about to be dropped.
    void notifyCleared(nlohmann::json& song, int section = -1);

private:
    static nlohmann::json* entryAt(nlohmann::json& song, int section, std::size_t index);
    void detach(nlohmann::json& song);

    bool live_ = false;
    int section_ = 0;
    std::size_t index_ = 0;
    std::optional<nlohmann::json> detached_;
};
