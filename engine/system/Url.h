#pragma once

#include <string>

namespace flx {

// Opens web pages in the system browser.
class Url {
public:
    // Puts "http://" in front of an address that starts with neither "http://" nor "https://", then
    // runs the opener ("xdg-open" unless replaced) with the address as its one argument. False when
    // the address is empty or the opener could not be started (both traced).
    static bool openURL(const std::string& url);

    static std::string withScheme(const std::string& url);

    // The program that opens addresses; tests put a fake one here. An empty name restores xdg-open.
    static void setOpener(std::string program);
};

} // namespace flx
