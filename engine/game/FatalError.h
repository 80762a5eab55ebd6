#pragma once

#include <functional>
#include <string>

namespace flx {

// The last line of defence: an error that escapes start-up or the frame loop is shown in a message
// box titled "Error" (on standard error when there is no display) and the process ends with -1.
// The exit event is not dispatched on this path, so nothing is saved.
class FatalError {
public:
    static constexpr int EXIT_CODE = -1;

    // Runs body and returns its result; on an escaping error reports it and returns EXIT_CODE.
    static int guard(const std::function<int()>& body);
    // Shows the error text ("null" for an error without text).
    static void report(const std::string& text);
};

} // namespace flx
