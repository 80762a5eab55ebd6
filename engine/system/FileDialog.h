#pragma once

#include <functional>
#include <optional>
#include <string>

namespace flx {

// Saves text into a file the user picks. The native dialog comes from zenity or kdialog when one is
// installed and a display is there (never under FLX_BACKEND=headless); without one the file goes
// into the user's documents folder (xdg-user-dir DOCUMENTS, else ~/Documents) under the suggested
// name, or beside a file of that name as name-2, name-3 ... (nothing there is replaced unasked), and
// the path is traced. The file is written atomically. The dialog waits on a worker thread;
// exactly one of the callbacks then runs on the main thread (through MainThread).
class FileDialog {
public:
    struct Callbacks {
        std::function<void(const std::string& path)> onComplete;
        std::function<void()> onCancel;
        std::function<void(const std::string& message)> onError;
    };

    enum class Kind { Zenity, Kdialog, None };
    struct Program {
        Kind kind = Kind::None; // None: always the documents-folder fallback
        std::string executable; // path or name looked up in $PATH
    };

    static void save(std::string text, std::string suggestedName, Callbacks callbacks);

    // Replaces the dialog program that is otherwise looked up (tests use fakes, or None); nullopt
    // restores the lookup.
    static void setProgram(std::optional<Program> program);
    // Replaces the fallback folder and the dialog's start folder (tests); nullopt restores the
    // documents folder.
    static void setFallbackFolder(std::optional<std::string> folder);

    // The suggested name made safe as a single file name: no folders, no control characters.
    static std::string safeFileName(const std::string& suggestedName);
};

} // namespace flx
