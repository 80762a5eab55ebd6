#include "engine/graphics/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/graphics/AheadGraphics.h"
#include "engine/graphics/Graphic.h"
#include "engine/core/Trace.h"

namespace flx {

struct Renderer::Item {
    std::shared_ptr<Graphic> graphic;  // nullptr: a solid quad
    SDL_Vertex vertices[4];
    bool smooth = false;
};

struct Renderer::Layer {
    SDL_Rect viewport{};
    uint32_t background = 0;
    std::vector<Item> items;
};

// Textures made from graphics for one SDL_Renderer, refreshed when a graphic's pixels change. One
// texture serves smooth and pixelated drawing alike (see useScaleMode). The window's cache lets a
// picture read from a file drop its decoded copy once the texture holds it; on the graphics card a
// one-colour graphic is a single stretched pixel (SDL's software renderer copies rectangles by whole
// source pixels, so it gets every pixel).
namespace {
bool accelerated(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}
} // namespace

class Renderer::TextureCache {
public:
    TextureCache(SDL_Renderer* sdl, bool forWindow)
        : sdl_(sdl), releasesPixels_(forWindow), stretchesOnePixel_(forWindow && accelerated(sdl)) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() {
        for (auto& [id, entry] : entries_) entry.release();
    }

    // A graphic's texture (nullptr when it cannot be made), and whether every pixel of it is opaque.
    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    Texture get(Graphic& graphic) {
        graphic.paintIfPending();
        auto [it, added] = entries_.try_emplace(graphic.id());
        Entry& entry = it->second;
        if (!added && entry.version != graphic.version()) entry.release();
        entry.version = graphic.version();
        if (!entry.texture) {
            SDL_Surface* source = stretchesOnePixel_ ? graphic.textureSource() : graphic.surface();
            entry.texture = SDL_CreateTextureFromSurface(sdl_, source);
            entry.opaque = entry.texture && everyPixelOpaque(source);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            if (entry.texture && releasesPixels_) graphic.releasePixels();
        }
        return {entry.texture, entry.opaque};
    }

    void forget(uint64_t id) {
        auto it = entries_.find(id);
        if (it == entries_.end()) return;
        it->second.release();
        entries_.erase(it);
    }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        uint64_t version = 0;
        void release() {
            if (texture) SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    };
    static bool everyPixelOpaque(const SDL_Surface* surface) {
        if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                if (row[x] < 0xFF000000u) return false;
        }
        return true;
    }

    SDL_Renderer* sdl_;
    bool releasesPixels_;
    bool stretchesOnePixel_;
    std::unordered_map<uint64_t, Entry> entries_;
};

namespace {
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// Pictures become graphics as soon as they are decoded while some renderer makes textures of them.
void makeGraphicsAheadWhileTexturesAreMade() {
    const auto& renderers = liveRenderers();
    AheadGraphics::setActive(std::any_of(renderers.begin(), renderers.end(), [](const Renderer* r) { return !r->headless(); }));
}

SDL_Color toSdl(uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}

// An ARGB surface and SDL's software renderer drawing into it; both null, with a trace line, when
// either cannot be made.
std::pair<SDL_Surface*, SDL_Renderer*> softwareCanvas(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!software) {
        FLX_TRACE(std::string("no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return {nullptr, nullptr};
    }
    return {surface, software};
}

SDL_Rect toSdl(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

// Whether the quad is an upright rectangle on the screen, its texture upright in it (turned by no
// more than a mirroring).
bool upright(const SDL_Vertex (&v)[4]) {
    return v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
           v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
           v[0].tex_coord.x == v[3].tex_coord.x && v[1].tex_coord.x == v[2].tex_coord.x &&
           v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y;
}

// Whether the upright quad covers the rectangle, with a pixel to spare on every side for the
// rounding of a rectangle copy's edges.
bool covers(const SDL_Vertex (&v)[4], const SDL_Rect& r) {
    const float left = std::min(v[0].position.x, v[1].position.x), right = std::max(v[0].position.x, v[1].position.x);
    const float top = std::min(v[0].position.y, v[3].position.y), bottom = std::max(v[0].position.y, v[3].position.y);
    return left <= r.x - 1 && right >= r.x + r.w + 1 && top <= r.y - 1 && bottom >= r.y + r.h + 1;
}

// One axis of an upright quad: where its two edges lie on the screen and in the texture (pixels).
struct Span {
    float from, to;
    float texFrom, texTo;
};

// The texel edge, of `texel` and up to eight beyond it towards `outward` (-1 or +1) but not past
// `limit`, whose screen position (`edgeAt`) lies nearest a whole pixel.
template <typename EdgeAt>
int nearestWholeEdge(int texel, int outward, int limit, const EdgeAt& edgeAt) {
    int best = texel;
    double bestError = 1;
    for (int t = texel, i = 0; i <= 8 && (t - limit) * outward <= 0; ++i, t += outward) {
        const double at = edgeAt(t);
        const double error = std::abs(at - std::round(at));
        if (error < bestError - 1e-9) best = t, bestError = error;
    }
    return best;
}

// A texel edge as a texture point that SDL truncates back to that texel however the float rounds (a
// sliver of texel past it), and never past the texture's end, where SDL refuses the geometry.
float texturePoint(int texel, int textureSize) {
    constexpr float kSliver = 1.0f / 64;
    return std::min(1.0f, (static_cast<float>(texel) + kSliver) / static_cast<float>(textureSize));
}

// Cuts the span to the visible range [low, high), keeping whole texels and the texels' screen
// positions as SDL's rectangle copy places them (its edges and sizes truncated to whole pixels).
// False when nothing of it is visible.
bool cutSpan(Span& span, int low, int high, int textureSize) {
    if (span.from >= low && span.to <= high) return true;
    const int pos = static_cast<int>(span.from), size = static_cast<int>(span.to - span.from);
    const int tex = static_cast<int>(span.texFrom * textureSize);
    const int texels = static_cast<int>(span.texTo * textureSize - tex);
    if (size <= 0 || texels <= 0 || pos + size <= low || pos >= high) return false;
    const double perTexel = static_cast<double>(size) / texels;
    const auto edgeAt = [&](int texel) { return pos + (texel - tex) * perTexel; };
    int first = tex, last = tex + texels;
    double start = pos, end = pos + size;
    if (pos < low) {
        first = nearestWholeEdge(tex + static_cast<int>((low - pos) / perTexel), -1, tex, edgeAt);
        start = std::round(edgeAt(first));
    }
    if (pos + size > high) {
        last = nearestWholeEdge(tex + static_cast<int>(std::ceil((high - pos) / perTexel)), 1, tex + texels, edgeAt);
        end = std::round(edgeAt(last));
    }
    span = {static_cast<float>(start), static_cast<float>(end), texturePoint(first, textureSize),
            texturePoint(last, textureSize)};
    return true;
}

// SDL's software renderer copies an upright, unturned, unmirrored textured quad as a rectangle; one
// that reaches past the surface is first scaled whole into a scratch surface, however little of it
// shows (a stage's backdrop, larger than the view, would cost most of the frame). Such a quad is
// cut here to the frame. False when nothing of it shows.
bool cutToFrame(SDL_Vertex (&v)[4], const SDL_Rect& frame, SDL_Texture* texture) {
    const bool forwards = v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y &&
                          v[0].tex_coord.x < v[1].tex_coord.x && v[0].tex_coord.y < v[3].tex_coord.y;
    int textureWidth = 0, textureHeight = 0;
    if (!upright(v) || !forwards || SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0)
        return true;
    Span across{v[0].position.x, v[1].position.x, v[0].tex_coord.x, v[1].tex_coord.x};
    Span down{v[0].position.y, v[3].position.y, v[0].tex_coord.y, v[3].tex_coord.y};
    if (!cutSpan(across, frame.x, frame.x + frame.w, textureWidth) ||
        !cutSpan(down, frame.y, frame.y + frame.h, textureHeight))
        return false;
    v[0].position = {across.from, down.from};
    v[1].position = {across.to, down.from};
    v[2].position = {across.to, down.to};
    v[3].position = {across.from, down.to};
    v[0].tex_coord = {across.texFrom, down.texFrom};
    v[1].tex_coord = {across.texTo, down.texFrom};
    v[2].tex_coord = {across.texTo, down.texTo};
    v[3].tex_coord = {across.texFrom, down.texTo};
    return true;
}

// Draws runs of quads that share a texture as one geometry call.
class Batch {
public:
    Batch(SDL_Renderer* sdl) : sdl_(sdl) {}

    // Textured quads added from now on are cut to this rectangle (SDL's software renderer).
    void cutTo(const SDL_Rect& frame) {
        cutting_ = true;
        frame_ = frame;
    }

    void add(SDL_Texture* texture, const SDL_Vertex (&quad)[4]) {
        SDL_Vertex v[4] = {quad[0], quad[1], quad[2], quad[3]};
        if (texture && cutting_ && !cutToFrame(v, frame_, texture)) return;
        if (texture != texture_) flush();
        texture_ = texture;
        if (!transposed(v)) {
            for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
            return;
        }
        // A quarter-turned picture: four triangles around the centre, which SDL's software
        // renderer cannot mistake for a plain rectangle copy (that copy would lose the turn).
        SDL_Vertex centre = v[0];
        centre.position = {(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
        centre.tex_coord = {(v[0].tex_coord.x + v[2].tex_coord.x) / 2, (v[0].tex_coord.y + v[2].tex_coord.y) / 2};
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back(centre);
            vertices_.push_back(v[i]);
            vertices_.push_back(v[(i + 1) % 4]);
        }
    }

    void flush() {
        if (vertices_.empty()) return;
        SDL_RenderGeometry(sdl_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
        vertices_.clear();
    }

private:
    // Whether the texture runs across the quad's first edge (its width) rather than along it.
    static bool transposed(const SDL_Vertex (&v)[4]) {
        const float dx = std::abs(v[1].position.x - v[0].position.x), dy = std::abs(v[1].position.y - v[0].position.y);
        const float du = std::abs(v[1].tex_coord.x - v[0].tex_coord.x), dv = std::abs(v[1].tex_coord.y - v[0].tex_coord.y);
        return (dx >= dy) != (du >= dv);
    }

    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    bool cutting_ = false;
    SDL_Rect frame_{};
};
} // namespace

Renderer::Renderer(SDL_Renderer* sdl, int width, int height, SDL_Surface* offscreen)
    : sdl_(sdl), offscreen_(offscreen), width_(width), height_(height) {
    if (sdl_) windowTextures_ = std::make_unique<TextureCache>(sdl_, true);
    liveRenderers().push_back(this);
    makeGraphicsAheadWhileTexturesAreMade();
}

Renderer::~Renderer() {
    std::erase(liveRenderers(), this);
    makeGraphicsAheadWhileTexturesAreMade();
    layers_.clear();
    windowTextures_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(offscreen_);
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, int logicalWidth, int logicalHeight,
                                                    bool vsync) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
    if (!sdl) {
        FLX_TRACE(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderSetLogicalSize(sdl, logicalWidth, logicalHeight);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(sdl, logicalWidth, logicalHeight));
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
    return std::unique_ptr<Renderer>(new Renderer(nullptr, width, height));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    const auto [surface, sdl] = softwareCanvas(width, height);
    if (!sdl) return nullptr;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<Renderer>(new Renderer(sdl, width, height, surface));
}

void Renderer::beginFrame() {
    ++serial_;
    for (size_t i = 0; i < layerCount_; ++i) layers_[i].items.clear();
    layerCount_ = 0;
}

void Renderer::dropFrame() {
    for (Layer& layer : layers_) layer.items.clear();
    layerCount_ = 0;
    if (!sdl_) return;
    // The driver frees a deleted texture's memory only when later drawing reaches it. A clear never
    // shown (every presented frame is cleared and drawn whole first) lets it go now.
    SDL_RenderClear(sdl_);
    SDL_RenderFlush(sdl_);
}

int Renderer::addLayer(const Rect& viewport, uint32_t backgroundArgb) {
    if (layerCount_ == layers_.size()) layers_.emplace_back();
    Layer& layer = layers_[layerCount_];
    layer.viewport = toSdl(viewport);
    layer.background = backgroundArgb;
    return static_cast<int>(layerCount_++);
}

void Renderer::drawQuad(int layer, const std::shared_ptr<Graphic>& graphic, const Point (&corners)[4],
                        const Point (&texCoords)[4], uint32_t argb, bool smooth) {
    if (layer < 0 || static_cast<size_t>(layer) >= layerCount_ || !graphic) return;
    Item& item = layers_[static_cast<size_t>(layer)].items.emplace_back();
    item.graphic = graphic;
    item.smooth = smooth;
    const SDL_Color color = toSdl(argb);
    const double invW = 1.0 / graphic->width();
    const double invH = 1.0 / graphic->height();
    for (int i = 0; i < 4; ++i) {
        item.vertices[i] = {{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)},
                            color,
                            {static_cast<float>(texCoords[i].x * invW), static_cast<float>(texCoords[i].y * invH)}};
    }
}

void Renderer::fillRect(int layer, const Rect& rect, uint32_t argb) {
    if (layer < 0 || static_cast<size_t>(layer) >= layerCount_ || (argb >> 24) == 0) return;
    Item& item = layers_[static_cast<size_t>(layer)].items.emplace_back();
    item.graphic = nullptr;
    const SDL_Color color = toSdl(argb);
    const float x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y);
    const float x1 = static_cast<float>(rect.x + rect.width), y1 = static_cast<float>(rect.y + rect.height);
    item.vertices[0] = {{x0, y0}, color, {0, 0}};
    item.vertices[1] = {{x1, y0}, color, {0, 0}};
    item.vertices[2] = {{x1, y1}, color, {0, 0}};
    item.vertices[3] = {{x0, y1}, color, {0, 0}};
}

size_t Renderer::quadCount() const {
    size_t n = 0;
    for (size_t i = 0; i < layerCount_; ++i) n += layers_[i].items.size();
    return n;
}

namespace {
// SDL reads a texture's filtering when it runs its queued drawing, so a texture that changes between
// smooth and pixelated within a frame first has what was queued with the old filtering drawn.
void useScaleMode(SDL_Renderer* target, Batch& batch, SDL_Texture* texture, bool smooth) {
    const SDL_ScaleMode wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    batch.flush();
    SDL_RenderFlush(target);
    SDL_SetTextureScaleMode(texture, wanted);
}

// An opaque picture drawn at full opacity is copied, not blended: the pixels are the same, and SDL's
// software renderer scales it into the frame without a blending pass. SDL keeps a texture's blending with each drawing it queues, so only the quads
// gathered for one geometry call must share it.
void useBlending(Batch& batch, SDL_Texture* texture, bool blend) {
    const SDL_BlendMode wanted = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    SDL_BlendMode current;
    if (SDL_GetTextureBlendMode(texture, &current) == 0 && current == wanted) return;
    batch.flush();
    SDL_SetTextureBlendMode(texture, wanted);
}
} // namespace

// An opaque colour blended over anything is that colour, exactly: it is filled as a plain copy, which
// SDL's software renderer does many times faster than a blended fill.
void Renderer::fillBackground(SDL_Renderer* target, const Layer& layer) {
    const SDL_Color c = toSdl(layer.background);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(target, &layer.viewport);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

// Everything a layer draws before an opaque quad that covers its whole view (a stage's backdrop) is
// hidden by it, the view's background included: the last such quad, if any.
std::optional<size_t> Renderer::coveringItem(const Layer& layer, TextureCache& textures) {
    for (size_t i = layer.items.size(); i-- > 0;) {
        const Item& item = layer.items[i];
        if (item.vertices[0].color.a != 255 || !upright(item.vertices) || !covers(item.vertices, layer.viewport)) continue;
        if (!item.graphic || textures.get(*item.graphic).opaque) return i;
    }
    return std::nullopt;
}

void Renderer::rasterise(SDL_Renderer* target, TextureCache& textures) const {
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    Batch batch(target);
    // Cut to the frame, not to each layer's view: a copy that reaches past the frame is scaled on
    // its own and then clipped whole-pixel exactly, where one cut by a view inside the frame would
    // be clipped by a rounded proportion.
    const bool software = !accelerated(target);
    if (software) batch.cutTo({0, 0, width_, height_});
    for (size_t i = 0; i < layerCount_; ++i) {
        const Layer& layer = layers_[i];
        SDL_RenderSetClipRect(target, &layer.viewport);
        const std::optional<size_t> cover = coveringItem(layer, textures);
        if (!cover && (layer.background >> 24)) fillBackground(target, layer);
        for (size_t k = cover.value_or(0); k < layer.items.size(); ++k) {
            const Item& item = layer.items[k];
            const auto [texture, opaque] = item.graphic ? textures.get(*item.graphic) : TextureCache::Texture{};
            if (item.graphic && !texture) continue;
            if (texture) {
                useScaleMode(target, batch, texture, item.smooth);
                // A graphics card blends for nothing, and a software OpenGL driver would build a
                // second program for unblended copies and hold it in memory.
                if (software) useBlending(batch, texture, !opaque || item.vertices[0].color.a != 255);
            }
            batch.add(texture, item.vertices);
        }
        batch.flush();
    }
    SDL_RenderSetClipRect(target, nullptr);
}

void Renderer::present() {
    if (!sdl_) return;
    rasterise(sdl_, *windowTextures_);
    SDL_RenderPresent(sdl_);
}

SDL_Surface* Renderer::renderToSurface() const {
    const auto [surface, software] = softwareCanvas(width_, height_);
    if (!software) return nullptr;
    {
        TextureCache textures(software, false);
        rasterise(software, textures);
        SDL_RenderPresent(software);
    }
    SDL_DestroyRenderer(software);
    return surface;
}

bool Renderer::saveScreenshot(const std::string& pngPath) const {
    std::error_code ignored;
    const auto folder = std::filesystem::path(pngPath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    SDL_Surface* surface = renderToSurface();
    const bool saved = surface && IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved) FLX_TRACE("could not save screenshot " + pngPath + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

SDL_Texture* Renderer::createTexture(SDL_Surface* surface) const {
    if (!sdl_ || !surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void Renderer::prepareGraphic(Graphic& graphic) {
    for (Renderer* renderer : liveRenderers()) {
        if (renderer->windowTextures_) renderer->windowTextures_->get(graphic);
    }
}

void Renderer::forgetGraphic(uint64_t graphicId) {
    for (Renderer* renderer : liveRenderers()) {
        if (renderer->windowTextures_) renderer->windowTextures_->forget(graphicId);
    }
}

} // namespace flx
