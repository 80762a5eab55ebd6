#include "engine/graphics/AheadGraphics.h"

#include <SDL.h>

#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/PictureDecoder.h"

namespace flx {

namespace {

// Decoded pixels waiting for their texture at once. More would decode side by side, but each one
// waits in memory beside every texture made before it; this lets the small pictures decode
// together and takes the big ones one at a time.
constexpr std::size_t kWaitingBudget = std::size_t{16} << 20;
// Pixels a step turns into textures (at least one picture): a big picture's texture is a frame's
// work by itself, small ones go together.
constexpr std::size_t kMadePerStep = std::size_t{8} << 20;

struct Kept {
    std::string path;
    std::shared_ptr<Graphic> graphic;
    // State switches seen since it was kept.
    int switches = 0;
};

struct Store {
    bool active = false;
    std::unordered_map<std::string, Kept> byId;
};

Store& store() {
    static Store kept;
    return kept;
}

void announceDecoded() { MainThread::post(&AheadGraphics::makeDecoded); }

// Makes the graphic of one decoded picture and keeps it; false when none is decoded. A picture that
// could not be decoded is left for fromAsset, which reads it again and traces why when it is wanted.
bool makeOne(std::size_t& made) {
    auto decoded = PictureDecoder::takeFinished();
    if (!decoded) return false;
    SDL_Surface* pixels = decoded->result.surface;
    if (!pixels) return true;
    made += static_cast<std::size_t>(pixels->pitch) * pixels->h;
    AheadGraphics::keep(decoded->id, decoded->path, Graphic::fromPicture(pixels, decoded->id, decoded->header));
    return true;
}

} // namespace

void AheadGraphics::setActive(bool active) {
    Store& kept = store();
    if (kept.active == active) return;
    kept.active = active;
    if (!active) kept.byId.clear();
    PictureDecoder::handOver(active ? announceDecoded : std::function<void()>{}, kWaitingBudget);
}

bool AheadGraphics::active() { return store().active; }

void AheadGraphics::keep(const std::string& id, const std::string& path, std::shared_ptr<Graphic> graphic) {
    if (graphic) store().byId.try_emplace(id, Kept{path, std::move(graphic)});
}

bool AheadGraphics::renew(const std::string& id, const std::string& path) {
    auto& byId = store().byId;
    const auto it = byId.find(id);
    if (it == byId.end() || it->second.path != path) return false;
    it->second.switches = 0;
    return true;
}

std::shared_ptr<Graphic> AheadGraphics::take(const std::string& id, const std::string& path) {
    auto& byId = store().byId;
    const auto it = byId.find(id);
    if (it == byId.end()) return nullptr;
    Kept kept = std::move(it->second);
    byId.erase(it);
    // The id names another file now (a library was registered since).
    return kept.path == path ? std::move(kept.graphic) : nullptr;
}

void AheadGraphics::age() {
    auto& byId = store().byId;
    for (auto it = byId.begin(); it != byId.end();)
        it = ++it->second.switches >= 2 ? byId.erase(it) : std::next(it);
}

std::size_t AheadGraphics::count() { return store().byId.size(); }

void AheadGraphics::makeDecoded() {
    std::size_t made = 0;
    while (made < kMadePerStep)
        if (!makeOne(made)) return;
    // More may be decoded: the rest is the next step's.
    MainThread::post(&AheadGraphics::makeDecoded);
}

} // namespace flx
