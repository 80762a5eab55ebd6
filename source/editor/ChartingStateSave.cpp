// The chart editor's files: saving through the file-save dialog, the autosave in the save record,
// loading a chart asset or the autosave, and the song's two audio tracks.

#include <algorithm>
#include <cctype>
#include <string_view>

#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Trace.h"
#include "engine/system/FileDialog.h"
#include "engine/system/Json.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/Paths.h"

namespace {

constexpr const char* traceFile = "source/ChartingState";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The title as a file name: folders and the characters some file systems refuse are left out (the
// author can still pick any name in the dialog).
std::string suggestedFileName(const std::string& title) {
    constexpr std::string_view refused = "<>:\"/\\|?*";
    std::string name;
    for (const char c : lowerCase(title)) {
        if (refused.find(c) == std::string_view::npos && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
    }
    return name + ".json";
}

std::string trimmed(const std::string& text) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), space);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

std::string ChartingState::chartText() const { return flx::Json::dump(nlohmann::json{{"song", *_song}}); }

void ChartingState::saveLevel() {
    const std::string text = chartText();
    if (text.empty()) return;
    _file = std::make_shared<PendingSave>();
    _file->suggestedName = suggestedFileName(Song::stringOf(*_song, "song"));
    // The dialog may end after the editor is gone; then there is nobody left to tell.
    const std::weak_ptr<PendingSave> pending = _file;
    const auto self = std::static_pointer_cast<ChartingState>(shared_from_this());
    const std::weak_ptr<ChartingState> editor = self;
    const auto whenOpen = [pending, editor](auto action) {
        return [pending, editor, action](auto&&... args) {
            const auto state = editor.lock();
            if (state && !pending.expired()) action(*state, args...);
        };
    };
    flx::FileDialog::save(trimmed(text), _file->suggestedName,
                          {whenOpen([](ChartingState& s, const std::string&) { s.onSaveComplete(); }),
                           whenOpen([](ChartingState& s) { s.onSaveCancel(); }),
                           whenOpen([](ChartingState& s, const std::string& message) { s.onSaveError(message); })});
}

void ChartingState::onSaveComplete() { _file = nullptr; }

void ChartingState::onSaveCancel() { _file = nullptr; }

void ChartingState::onSaveError(const std::string& message) {
    flx::trace(traceFile, __LINE__, "chart save failed: " + message);
    _file = nullptr;
}

void ChartingState::loadLevel() { flx::trace(traceFile, 1114, flx::Json::dump(Song::arrayOf(*_song, "notes"))); }

void ChartingState::autosaveSong() {
    flx::G::save.data()["autosave"] = chartText();
    // Every edit is saved as it is made; the disk is waited for off the frame.
    flx::G::save.flushSoon();
}

void ChartingState::reopenWith(const std::function<ChartSong()>& load) {
    try {
        PlayState::SONG = load();
    } catch (const ChartLoadError& error) {
        flx::trace(traceFile, __LINE__, std::string("chart load failed: ") + error.what());
        return;
    }
    flx::G::resetState();
}

void ChartingState::loadAutosave() {
    reopenWith([] {
        const nlohmann::json& data = flx::G::save.data();
        const auto autosave = data.find("autosave");
        if (autosave == data.end() || !autosave->is_string()) throw ChartLoadError("no autosave");
        return Song::parseJSONshit(autosave->get<std::string>());
    });
}

void ChartingState::loadJson(const std::string& song) {
    const std::string name = lowerCase(song);
    reopenWith([&name] { return Song::loadFromJson(name, name); });
}

void ChartingState::loadSong(const std::string& daSong) {
    if (flx::G::sound.music) flx::G::sound.music->stop();
    // Not looped: at its end the track waits at the start until the author plays it again.
    flx::G::sound.playMusic(Paths::inst(daSong), 0.6, false);

    // The voice track is replaced, not joined by a second one.
    if (vocals) vocals->destroy();
    vocals = flx::G::sound.load(Paths::voices(daSong));
    // Started with the instrumental and held with it, so that every pause and seek reaches it too.
    vocals->play();

    flx::G::sound.music->pause();
    vocals->pause();

    // At the song's end both tracks wait at the start, and the editor goes back to section 0.
    const std::weak_ptr<flx::Basic> self = weak_from_this();
    flx::G::sound.music->onComplete = [this, self] {
        if (self.expired()) return;
        vocals->pause();
        vocals->setTime(0);
        flx::G::sound.music->pause();
        flx::G::sound.music->setTime(0);
        changeSection();
    };
}
