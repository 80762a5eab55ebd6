#include "engine/graphics/Graphic.h"

#include <SDL.h>

#include <atomic>
#include <optional>
#include <utility>
#include <unordered_map>

#include "engine/system/Assets.h"
#include "engine/graphics/AheadGraphics.h"
#include "engine/graphics/PictureDecoder.h"
#include "engine/graphics/PngHeader.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Trace.h"

namespace flx {

namespace {
std::unordered_map<std::string, std::shared_ptr<Graphic>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<Graphic>> images;
    return images;
}

uint64_t nextGraphicId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

SDL_Surface* newSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w > 0 ? w : 1, h > 0 ? h : 1, 32, SDL_PIXELFORMAT_ARGB8888);
}

// The decoded picture of an asset id's file in ARGB, or nullptr with one trace line naming what went
// wrong.
SDL_Surface* decode(const std::string& id, const std::string& path) {
    // A picture decoded ahead is taken as it is (or waited for); any other is decoded now.
    auto ahead = PictureDecoder::take(id, path);
    const PictureDecoder::Result decoded = ahead ? std::move(*ahead) : PictureDecoder::decodeNow(path);
    if (!decoded.surface) FLX_TRACE("unreadable image: " + id + " (" + decoded.error + ")");
    return decoded.surface;
}

// The file of an asset id, or nothing with one trace line naming it.
std::optional<std::string> pathOf(const std::string& id) {
    auto path = Assets::resolvePath(id);
    if (!path) FLX_TRACE("missing image: " + id);
    return path;
}

} // namespace

Graphic::Graphic(SDL_Surface* surface, std::string key)
    : surface_(PictureDecoder::toArgb(surface)), key_(std::move(key)), id_(nextGraphicId()) {
    if (!surface_) surface_ = newSurface(1, 1);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    width_ = pixelWidth_ = surface_->w;
    height_ = pixelHeight_ = surface_->h;
}

Graphic::Graphic(const PngHeader& header, std::string key)
    : width_(header.displayWidth), height_(header.displayHeight), pixelWidth_(header.width),
      pixelHeight_(header.height), fromFile_(true), key_(std::move(key)), id_(nextGraphicId()) {}

void Graphic::showAt(const PngHeader& header) {
    // A header that does not describe these pixels (the file changed meanwhile) says nothing.
    if (header.width != pixelWidth_ || header.height != pixelHeight_) return;
    width_ = header.displayWidth;
    height_ = header.displayHeight;
}

int Graphic::storedX(int x) const {
    return width_ == pixelWidth_ ? x : static_cast<int>(int64_t{x} * pixelWidth_ / width_);
}

int Graphic::storedY(int y) const {
    return height_ == pixelHeight_ ? y : static_cast<int>(int64_t{y} * pixelHeight_ / height_);
}

Graphic::~Graphic() {
    Renderer::forgetGraphic(id_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Graphic> Graphic::fromAsset(const std::string& id) {
    auto& images = cache();
    if (auto it = images.find(id); it != images.end()) return it->second;
    const auto path = pathOf(id);
    if (!path) return nullptr;
    if (auto ahead = AheadGraphics::take(id, *path)) return images[id] = std::move(ahead);
    SDL_Surface* surface = decode(id, *path);
    if (!surface) return nullptr;
    return images[id] = fromPicture(surface, id, PngHeader::read(*path));
}

std::shared_ptr<Graphic> Graphic::fromPicture(SDL_Surface* decoded, const std::string& id,
                                              const std::optional<PngHeader>& header) {
    auto graphic = std::make_shared<Graphic>(decoded, id);
    graphic->fromFile_ = true;
    if (header) graphic->showAt(*header);
    Renderer::prepareGraphic(*graphic);
    return graphic;
}

std::shared_ptr<Graphic> Graphic::fromAssetWhenDrawn(const std::string& id) {
    auto& images = cache();
    if (auto it = images.find(id); it != images.end()) return it->second;
    const auto path = Assets::resolvePath(id);
    const auto header = path ? PngHeader::read(*path) : std::nullopt;
    if (!header) return fromAsset(id);
    if (auto ahead = AheadGraphics::take(id, *path)) return images[id] = std::move(ahead);
    auto graphic = std::shared_ptr<Graphic>(new Graphic(*header, id));
    images[id] = graphic;
    return graphic;
}

std::shared_ptr<Graphic> Graphic::solid(int width, int height, uint32_t argb) {
    // Backgrounds and bars of one colour are often screen-sized: one pixel is all they need.
    SDL_Surface* pixel = newSurface(1, 1);
    SDL_FillRect(pixel, nullptr, argb);
    auto graphic = std::make_shared<Graphic>(pixel);
    graphic->width_ = graphic->pixelWidth_ = width > 0 ? width : 1;
    graphic->height_ = graphic->pixelHeight_ = height > 0 ? height : 1;
    graphic->oneColour_ = true;
    return graphic;
}

std::shared_ptr<Graphic> Graphic::blank(int width, int height) {
    SDL_Surface* surface = newSurface(width, height);
    SDL_FillRect(surface, nullptr, 0);
    return std::make_shared<Graphic>(surface);
}

void Graphic::store(const std::string& key, std::shared_ptr<Graphic> graphic) {
    if (graphic) cache()[key] = std::move(graphic);
}

void Graphic::clearCache() {
    std::erase_if(cache(), [](const auto& entry) { return !entry.second->persist; });
    PictureDecoder::ageRequests();
    AheadGraphics::age();
}

void Graphic::decodeAhead(const std::string& id) {
    // A missing file is left to fromAsset, which traces it when the picture is wanted.
    const auto path = Assets::resolvePath(id);
    if (!path) return;
    if (AheadGraphics::active()) {
        if (AheadGraphics::renew(id, *path)) return;
        // A picture the current screen shows goes to the next one as it is, texture and all, rather
        // than being decoded again beside it (a retry keeps its song's pictures).
        const auto cached = cache().find(id);
        if (cached != cache().end() && cached->second->unchangedFromFile()) {
            AheadGraphics::keep(id, *path, cached->second);
            return;
        }
    }
    // Also for an image cached now: the cache is cleared at the next switch, and the next screen
    // may show the same picture.
    PictureDecoder::request(id, *path);
}

bool Graphic::unchangedFromFile() const { return fromFile_ && version_ == 0 && !pendingPaint_; }

bool Graphic::isCached(const std::string& id) { return cache().contains(id); }

SDL_Surface* Graphic::surface() const {
    if (oneColour_) spreadOneColour();
    if (surface_) return surface_;
    // The file was read once already, so it is there unless it went away while the game ran: then
    // the picture stays transparent at its size rather than failing whoever asked.
    const auto path = pathOf(key_);
    SDL_Surface* decoded = path ? decode(key_, *path) : nullptr;
    if (decoded && (decoded->w != pixelWidth_ || decoded->h != pixelHeight_)) {
        FLX_TRACE("image changed size on disk: " + key_);
        SDL_FreeSurface(decoded);
        decoded = nullptr;
    }
    if (!decoded) {
        decoded = newSurface(pixelWidth_, pixelHeight_);
        SDL_FillRect(decoded, nullptr, 0);
    }
    SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
    surface_ = decoded;
    return surface_;
}

SDL_Surface* Graphic::textureSource() const { return oneColour_ ? surface_ : surface(); }

void Graphic::spreadOneColour() const {
    SDL_Surface* full = newSurface(pixelWidth_, pixelHeight_);
    SDL_FillRect(full, nullptr, *static_cast<const uint32_t*>(surface_->pixels));
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(surface_);
    surface_ = full;
    oneColour_ = false;
}

void Graphic::releasePixels() {
    // Changed pixels, or pixels still to be painted, exist nowhere but here.
    if (!unchangedFromFile() || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Graphic::paintIfPending() const {
    if (!pendingPaint_) return;
    const auto paint = std::exchange(pendingPaint_, nullptr);
    paint();
}

uint32_t Graphic::pixel(int x, int y) const {
    paintIfPending();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (oneColour_) return *static_cast<const uint32_t*>(surface_->pixels);
    const SDL_Surface* pixels = surface();
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + storedY(y) * pixels->pitch;
    return reinterpret_cast<const uint32_t*>(row)[storedX(x)];
}

void Graphic::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    SDL_Surface* pixels = surface();
    auto* row = static_cast<uint8_t*>(pixels->pixels) + storedY(y) * pixels->pitch;
    reinterpret_cast<uint32_t*>(row)[storedX(x)] = argb;
    markChanged();
}

void Graphic::fillRect(int x, int y, int w, int h, uint32_t argb) {
    if (oneColour_ && x <= 0 && y <= 0 && x + w >= width_ && y + h >= height_) {
        SDL_FillRect(surface_, nullptr, argb);
        markChanged();
        return;
    }
    const int left = storedX(x), top = storedY(y);
    const SDL_Rect rect{left, top, storedX(x + w) - left, storedY(y + h) - top};
    SDL_FillRect(surface(), &rect, argb);
    markChanged();
}

} // namespace flx
