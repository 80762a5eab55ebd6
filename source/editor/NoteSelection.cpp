/*
 * Keeps a selected note reachable in a chart whose arrays shift. A live selection is looked up
 * afresh from its section and index on each entry() call, so no pointer into the chart is stored.
 * The notify calls move that place or detach a copy, which has to happen while the entry is still
 * there to be copied.
 */
#include "editor/NoteSelection.h"

void NoteSelection::select(int section, std::size_t index) {
    live_ = true;
    section_ = section;
    index_ = index;
    detached_.reset();
}

void NoteSelection::clear() {
    live_ = false;
    detached_.reset();
}

nlohmann::json* NoteSelection::entryAt(nlohmann::json& song, int section, std::size_t index) {
    if (section < 0 || !song.is_object()) return nullptr;
    const auto notes = song.find("notes");
    if (notes == song.end() || !notes->is_array() || static_cast<std::size_t>(section) >= notes->size()) return nullptr;
    nlohmann::json& record = (*notes)[static_cast<std::size_t>(section)];
    if (!record.is_object()) return nullptr;
    const auto list = record.find("sectionNotes");
    if (list == record.end() || !list->is_array() || index >= list->size()) return nullptr;
    return &(*list)[index];
}

nlohmann::json* NoteSelection::entry(nlohmann::json& song) {
    if (live_) return entryAt(song, section_, index_);
    return detached_ ? &*detached_ : nullptr;
}

void NoteSelection::detach(nlohmann::json& song) {
    const nlohmann::json* current = entryAt(song, section_, index_);
    // If the place holds no entry, no copy is made and the selection ends up empty.
    if (current) detached_ = *current;
    live_ = false;
}

void NoteSelection::notifyRemoved(nlohmann::json& song, int section, std::size_t index) {
    if (!live_ || section != section_) return;
    if (index == index_) {
        detach(song);
    } else if (index < index_) {
        // With entry 5 selected, removing entry 2 makes it entry 4; removing entry 7 changes
        // nothing.
        --index_;
    }
}

void NoteSelection::notifyReplaced(nlohmann::json& song, int section, std::size_t index) {
    if (live_ && section == section_ && index == index_) detach(song);
}

void NoteSelection::notifyCleared(nlohmann::json& song, int section) {
    if (live_ && (section < 0 || section == section_)) detach(song);
}
