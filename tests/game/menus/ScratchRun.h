#pragma once

// A scratch run folder entered as the working directory: it holds every file of the generated run
// folder except under the folders named, which start empty, so a test can put its own charts or
// replays there without touching the files other tests read. The files are hard links (copies
// where the two folders lie on different file systems), not symbolic ones: the game reads no file
// through a link that leads out of its run folder.
//
//     ScratchRun run({"assets/replays"});
//     run.write("assets/replays/replay-x-time1.orvelReplay", "{...}");

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace flx::test {

class ScratchRun {
public:
    explicit ScratchRun(std::vector<std::string> ownFolders) : own_(std::move(ownFolders)) {
        for (const auto& folder : own_) std::filesystem::create_directories(folder_ / folder);
        mirror(std::filesystem::current_path(), "");
        std::filesystem::current_path(folder_.path());
    }
    ~ScratchRun() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    ScratchRun(const ScratchRun&) = delete;
    ScratchRun& operator=(const ScratchRun&) = delete;

    std::filesystem::path write(const std::string& relative, const std::string& content) const {
        return folder_.write(relative, content);
    }

private:
    bool isOwn(const std::string& relative) const {
        for (const auto& folder : own_)
            if (folder == relative) return true;
        return false;
    }

    // Gives every file below `from` a second name here, leaving out the own folders.
    void mirror(const std::filesystem::path& from, const std::string& relative) {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            const std::string child = relative.empty() ? name : relative + "/" + name;
            if (isOwn(child)) continue;
            const std::filesystem::path to = folder_ / child;
            if (entry.is_directory()) {
                std::filesystem::create_directories(to);
                mirror(entry.path(), child);
                continue;
            }
            std::error_code error;
            std::filesystem::create_hard_link(entry.path(), to, error);
            if (error) std::filesystem::copy_file(entry.path(), to);
        }
    }

    std::vector<std::string> own_;
    std::filesystem::path previous_ = std::filesystem::current_path();
    TempFolder folder_{false};
};

} // namespace flx::test
