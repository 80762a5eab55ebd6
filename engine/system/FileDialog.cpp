/*
 * Runs each save on its own detached thread, since a dialog can stay open for as long as the user
 * likes. The worker picks a dialog program, works out the start folder, and either runs the
 * program and reads the chosen path from its output or writes straight into that folder. Whichever
 * way is taken ends in one Result, which is posted to the main thread and turned into a callback
 * there. The two overrides are the only shared state, and configMutex guards them because workers
 * read them while other threads may set them.
 */
#include "engine/system/FileDialog.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/system/AtomicFile.h"
#include "engine/core/MainThread.h"
#include "engine/system/Process.h"
#include "engine/core/Trace.h"

namespace flx {

namespace fs = std::filesystem;

namespace {

std::mutex configMutex;
std::optional<FileDialog::Program> programOverride;
std::optional<std::string> folderOverride;

enum class Outcome { Complete, Cancel, Error };
struct Result {
    Outcome outcome;
    // Empty for Cancel, which has nothing to report.
    std::string detail; // the path, or the error message
};

// Headless runs (tests) never pop a dialog, whatever display is around.
bool hasDisplay() {
    const char* backend = std::getenv("FLX_BACKEND");
    if (backend && std::string_view(backend) == "headless") return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The override is looked at before the display, so a program set by hand runs in a headless
// session too, and an override of kind None forces the fallback even where zenity is installed. An
// empty Program has kind None.
FileDialog::Program chooseProgram() {
    {
        std::lock_guard lock(configMutex);
        if (programOverride) return *programOverride;
    }
    if (!hasDisplay()) return {};
    if (auto zenity = Process::findProgram("zenity")) return {FileDialog::Kind::Zenity, *zenity};
    if (auto kdialog = Process::findProgram("kdialog")) return {FileDialog::Kind::Kdialog, *kdialog};
    return {};
}

fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    // An unset and an empty HOME are treated alike, so the result is never an empty path that
    // would resolve against the working directory.
    return home && *home ? fs::path(home) : fs::path("/tmp");
}

fs::path documentsFolder() {
    {
        std::lock_guard lock(configMutex);
        if (folderOverride) return *folderOverride;
    }
    const fs::path home = homeFolder();
    // The answer counts only when the command succeeded and printed an absolute path other than
    // the home folder, compared with and without a trailing slash. Anything else, such as a
    // missing command, falls through to the Documents folder under home.
    const Process::Result asked = Process::run({"xdg-user-dir", "DOCUMENTS"});
    std::string answer = asked.output;
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // xdg-user-dir answers the home folder itself when no documents folder is configured.
    if (asked.exitCode == 0 && !answer.empty() && answer.front() == '/' && fs::path(answer) != home &&
        fs::path(answer) != home / "")
        return answer;
    return home / "Documents";
}

std::vector<std::string> dialogArguments(const FileDialog::Program& program, const fs::path& start) {
    // The start path is absolute, so a name can never be read as an option.
    if (program.kind == FileDialog::Kind::Zenity)
        return {program.executable, "--file-selection", "--save", "--confirm-overwrite", "--title=Save",
                "--filename=" + start.string()};
    return {program.executable, "--title", "Save", "--getsavefilename", start.string()};
}

Result writeTo(const fs::path& file, const std::string& text) {
    std::string error;
    if (!AtomicFile::write(file, text, 0644, &error)) return {Outcome::Error, error};
    return {Outcome::Complete, file.string()};
}

bool taken(const fs::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // taken. With plain exists it would look free, and the rename would replace it.
    return fs::exists(fs::symlink_status(file, ec));
}

// Without a dialog nobody is asked before a file is replaced: a file of that name (the player's own,
// or an earlier save) is kept, and the text goes beside it under the first free numbered name.
std::optional<fs::path> freeFileIn(const fs::path& folder, const std::string& name) {
    if (!taken(folder / name)) return folder / name;
    // The number goes before the extension so that the file keeps its type: with "song.json"
    // taken, the first candidate is "song-2.json", then "song-3.json", up to 9999.
    const std::string stem = fs::path(name).stem().string(), extension = fs::path(name).extension().string();
    for (int n = 2; n < 10000; ++n) {
        fs::path candidate = folder / (stem + "-" + std::to_string(n) + extension);
        if (!taken(candidate)) return candidate;
    }
    return std::nullopt;
}

Result runDialog(const std::string& text, const std::string& name) {
    const FileDialog::Program program = chooseProgram();
    // Needed on both paths: as the place to save without a dialog, and as the folder the dialog
    // opens in.
    const fs::path folder = documentsFolder();
    if (program.kind == FileDialog::Kind::None) {
        const std::optional<fs::path> free = freeFileIn(folder, name);
        if (!free) return {Outcome::Error, "no free file name for " + (folder / name).string()};
        const fs::path file = *free;
        Result result = writeTo(file, text);
        if (result.outcome == Outcome::Complete) FLX_TRACE("no file dialog available; saved to " + file.string());
        return result;
    }
    const Process::Result dialog = Process::run(dialogArguments(program, folder / name));
    if (!dialog.started) return {Outcome::Error, "could not start the file dialog " + program.executable};
    std::string chosen = dialog.output;
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    // Exit code 1 is how both programs report a dismissed dialog. Success without a path is
    // treated the same way, since there is no file to write to; any other code is an error.
    if (dialog.exitCode == 1 || (dialog.exitCode == 0 && chosen.empty())) return {Outcome::Cancel, ""};
    if (dialog.exitCode != 0) return {Outcome::Error, "the file dialog failed"};
    return writeTo(chosen, text);
}

// Runs on the main thread. Each callback may be left empty, in which case that outcome passes
// silently, except that an error is still traced.
void deliver(const Result& result, const FileDialog::Callbacks& callbacks) {
    switch (result.outcome) {
    case Outcome::Complete:
        if (callbacks.onComplete) callbacks.onComplete(result.detail);
        break;
    case Outcome::Cancel:
        if (callbacks.onCancel) callbacks.onCancel();
        break;
    case Outcome::Error:
        FLX_TRACE("could not save the file: " + result.detail);
        if (callbacks.onError) callbacks.onError(result.detail);
        break;
    }
}

} // namespace

void FileDialog::save(std::string text, std::string suggestedName, Callbacks callbacks) {
    // The name is cleaned while the captures are built, on the caller's thread, so the worker owns
    // all it needs and refers to nothing of the caller's. The lambda is mutable because the
    // callbacks are moved on into the posted task.
    std::thread([text = std::move(text), name = safeFileName(suggestedName),
                 callbacks = std::move(callbacks)]() mutable {
        Result result = runDialog(text, name);
        MainThread::post([result = std::move(result), callbacks = std::move(callbacks)] {
            deliver(result, callbacks);
        });
    }).detach();
}

void FileDialog::setProgram(std::optional<Program> program) {
    std::lock_guard lock(configMutex);
    programOverride = std::move(program);
}

void FileDialog::setFallbackFolder(std::optional<std::string> folder) {
    std::lock_guard lock(configMutex);
    folderOverride = std::move(folder);
}

std::string FileDialog::safeFileName(const std::string& suggestedName) {
    std::string name;
    // Replaced characters become '_', so "a/b.json" gives "a_b.json". The cast to unsigned char
    // matters: where char is signed, the bytes of a UTF-8 letter are negative and would otherwise
    // pass for control characters.
    for (const char c : suggestedName)
        name += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '_' : c;
    // These names denote no file or a folder, so they cannot be joined to a folder as a file name.
    if (name.empty() || name == "." || name == "..") return "untitled";
    return name;
}

} // namespace flx
