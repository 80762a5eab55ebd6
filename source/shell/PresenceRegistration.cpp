#include "shell/PresenceRegistration.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path applicationsFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::filesystem::path(data) / "applications";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/applications";
    return {};
}

std::string executablePath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// Quoted as a desktop entry's Exec line wants an argument with reserved characters.
std::string quoted(const std::string& argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Runs a program with its own argument list (no shell), its output discarded.
void runQuietly(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

bool PresenceRegistration::isApplicationId(const std::string& text) {
    return !text.empty() && text.size() <= 32 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string PresenceRegistration::desktopEntry(const std::string& applicationId, const std::string& executable) {
    return "[Desktop Entry]\n"
           "Name=Game " + applicationId + "\n"
           "Exec=" + quoted(executable) + " %u\n"
           "Type=Application\n"
           "NoDisplay=true\n"
           "Categories=Discord;Games;\n"
           "MimeType=x-scheme-handler/discord-" + applicationId + ";\n";
}

bool PresenceRegistration::registerApplication(const std::string& applicationId) {
    // The id becomes part of a file name: only plain digits.
    if (!isApplicationId(applicationId)) return false;
    const auto folder = applicationsFolder();
    const std::string executable = executablePath();
    if (folder.empty() || executable.empty()) return false;

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string name = "discord-" + applicationId + ".desktop";
    {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << desktopEntry(applicationId, executable);
        if (!out) return false;
    }
    runQuietly({"xdg-mime", "default", name, "x-scheme-handler/discord-" + applicationId});
    return true;
}
