#include "engine/game/FatalError.h"

#include <SDL.h>

#include <cstdio>
#include <exception>

#include "engine/backend/Backend.h"

namespace flx {

int FatalError::guard(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (const std::string& text) {
        report(text);
    } catch (const char* text) {
        report(text ? text : "null");
    } catch (...) {
        report("null");
    }
    return EXIT_CODE;
}

// Without a display (headless runs, or SDL cannot show the box) the text goes to standard error.
void FatalError::report(const std::string& text) {
    const std::string shown = text.empty() ? "null" : text;
    const bool display = Backend::selectedName() != "headless";
    if (display && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", shown.c_str(), nullptr) == 0) return;
    std::fprintf(stderr, "Error: %s\n", shown.c_str());
    std::fflush(stderr);
}

} // namespace flx
