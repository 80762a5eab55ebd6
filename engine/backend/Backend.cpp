/*
 * Picks the platform backend from the environment and ties the renderer it owns to the global
 * G::renderer pointer.
 */
#include "engine/backend/Backend.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/G.h"
#include "engine/graphics/Renderer.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"

namespace flx {

std::string Backend::selectedName() {
    const char* env = std::getenv("FLX_BACKEND");
    // An empty variable counts as unset.
    return env && *env ? env : "sdl";
}

std::unique_ptr<Backend> Backend::create(const WindowConfig& config) {
    const std::string name = selectedName();
    if (name == "sdl") return std::make_unique<SdlBackend>(config);
    if (name == "headless") return std::make_unique<HeadlessBackend>(config);
    throw std::runtime_error("Unknown FLX_BACKEND: " + name + " (expected sdl or headless)");
}

Backend::~Backend() {
    // The global is cleared only if it still points at this backend's renderer, so one installed
    // by another backend stays.
    if (renderer_ && G::renderer == renderer_.get()) G::renderer = nullptr;
}

void Backend::present() {
    if (renderer_) renderer_->present();
}

void Backend::installRenderer(std::unique_ptr<Renderer> renderer) {
    // Cleared before the old renderer is destroyed, so the global does not dangle, even when the
    // new one is null.
    if (renderer_ && G::renderer == renderer_.get()) G::renderer = nullptr;
    renderer_ = std::move(renderer);
    if (renderer_) G::renderer = renderer_.get();
}

} // namespace flx
