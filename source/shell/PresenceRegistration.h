#pragma once

#include <string>

// Registers the game as the handler of the chat client's "discord-<application id>://" links for
// the current user, as the presence connection does when it starts: a hidden desktop entry in
// $XDG_DATA_HOME/applications (else ~/.local/share/applications) that runs this executable with
// the link, made the default handler through xdg-mime when that tool is installed.
class PresenceRegistration {
public:
    PresenceRegistration() = delete;

    // False when the id is not a decimal number or the entry cannot be written.
    static bool registerApplication(const std::string& applicationId);

    // The desktop entry's text for an executable.
    static std::string desktopEntry(const std::string& applicationId, const std::string& executable);
    static bool isApplicationId(const std::string& text);
};
