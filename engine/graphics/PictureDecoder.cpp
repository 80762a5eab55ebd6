#include "engine/graphics/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Cpus.h"
#include "engine/system/Assets.h"

namespace flx {

namespace {

// A screen's pictures decode side by side on every core the process may use but one, which stays
// with the game's own frames (a screen asks ahead while it still draws, through its exit transition).
int workerCount() { return std::max(1, Cpus::usable() - 1); }

enum class Stage { Queued, Decoding, Done, Dropped };

struct Request {
    std::string path;
    Stage stage = Stage::Queued;
    // State switches seen since the request was made.
    int switches = 0;
    PictureDecoder::Result result;

    explicit Request(std::string file) : path(std::move(file)) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    // A picture nobody took goes with its request, whichever side lets go last.
    ~Request() { SDL_FreeSurface(result.surface); }
};

class Workers {
public:
    ~Workers() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& worker : threads) worker.join();
    }

    void startOnce() {
        if (!threads.empty()) return;
        // The image library sets itself up here, on the main thread, before any worker uses it.
        IMG_Init(IMG_INIT_PNG);
        const int count = workerCount();
        for (int i = 0; i < count; ++i) threads.emplace_back([this] { run(); });
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::unordered_map<std::string, std::shared_ptr<Request>> byId;
    std::deque<std::shared_ptr<Request>> queue;
    int decoding = 0;

private:
    void run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) break;
            const std::shared_ptr<Request> job = std::move(queue.front());
            queue.pop_front();
            // Taken by the main thread before a worker got to it, or dropped at a switch.
            if (job->stage != Stage::Queued) continue;
            job->stage = Stage::Decoding;
            ++decoding;
            lock.unlock();
            PictureDecoder::Result result = PictureDecoder::decodeNow(job->path);
            lock.lock();
            job->result = std::move(result);
            job->stage = Stage::Done;
            --decoding;
            finished.notify_all();
        }
        lock.unlock();
        // The image library's error text lives in this thread's storage.
        SDL_TLSCleanup();
    }

    std::vector<std::thread> threads;
    bool stopping = false;
};

Workers& workers() {
    static Workers pool;
    return pool;
}

} // namespace

void PictureDecoder::request(const std::string& id, const std::string& path) {
    Workers& pool = workers();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.byId.contains(id)) return;
        auto job = std::make_shared<Request>(path);
        pool.byId[id] = job;
        pool.queue.push_back(std::move(job));
    }
    pool.startOnce();
    pool.wake.notify_one();
}

std::optional<PictureDecoder::Result> PictureDecoder::take(const std::string& id, const std::string& path) {
    Workers& pool = workers();
    std::unique_lock lock(pool.mutex);
    const auto it = pool.byId.find(id);
    if (it == pool.byId.end()) return std::nullopt;
    const std::shared_ptr<Request> job = it->second;
    pool.byId.erase(it);
    // The id names another file now (a library was registered since): that decode is of no use.
    if (job->path != path) {
        if (job->stage == Stage::Queued) job->stage = Stage::Dropped;
        return std::nullopt;
    }
    if (job->stage == Stage::Queued) {
        job->stage = Stage::Dropped;
        lock.unlock();
        return decodeNow(path);
    }
    pool.finished.wait(lock, [&job] { return job->stage == Stage::Done; });
    return std::exchange(job->result, {});
}

PictureDecoder::Result PictureDecoder::decodeNow(const std::string& path) {
    // Counted on whichever thread reads it: a picture decoded ahead is still a file read.
    Assets::countRead(path);
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) return {nullptr, IMG_GetError()};
    SDL_Surface* argb = toArgb(decoded);
    if (!argb) return {nullptr, SDL_GetError()};
    return {argb, {}};
}

namespace {
// Four bytes a pixel in another channel order are reordered where they lie, under a new surface that
// takes the pixels over: a second copy of a large picture, however brief, would count in the game's
// peak memory (several workers decoding side by side). nullptr where that cannot be done.
SDL_Surface* reorderedInPlace(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel != 4 || format->palette || SDL_ISPIXELFORMAT_FOURCC(format->format) ||
        (surface->flags & SDL_PREALLOC) || SDL_MUSTLOCK(surface) || SDL_HasColorKey(surface))
        return nullptr;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32,
                                                           surface->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return nullptr;
    if (SDL_ConvertPixels(surface->w, surface->h, format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    argb->flags = (argb->flags & ~SDL_PREALLOC) | (surface->flags & SDL_SIMD_ALIGNED);
    surface->flags |= SDL_PREALLOC;
    SDL_FreeSurface(surface);
    return argb;
}

// The image library decodes a grey picture with a transparent grey to two bytes a pixel, a grey and
// an alpha, but labels them a 16-bit colour format with a colour key: taken as labelled, greys turn
// yellow and the transparent grey opaque blue. No other picture it decodes comes out that way.
bool holdsGreyAlphaPairs(SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_RGB565 && SDL_HasColorKey(surface);
}

// The grey and alpha pairs as ARGB pixels of a new surface; the original is freed.
SDL_Surface* greyAlphaToArgb(SDL_Surface* surface) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb && SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(argb);
        argb = nullptr;
    }
    if (argb) {
        for (int y = 0; y < surface->h; ++y) {
            const auto* pair = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < surface->w; ++x, pair += 2) out[x] = Uint32{pair[1]} << 24 | Uint32{pair[0]} * 0x010101u;
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return argb;
}
} // namespace

SDL_Surface* PictureDecoder::toArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    if (holdsGreyAlphaPairs(surface)) return greyAlphaToArgb(surface);
    if (SDL_Surface* reordered = reorderedInPlace(surface)) return reordered;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

void PictureDecoder::ageRequests() {
    Workers& pool = workers();
    std::lock_guard lock(pool.mutex);
    std::erase_if(pool.byId, [](auto& entry) {
        Request& job = *entry.second;
        if (++job.switches < 2) return false;
        if (job.stage == Stage::Queued) job.stage = Stage::Dropped;
        return true;
    });
}

std::size_t PictureDecoder::pendingCount() {
    Workers& pool = workers();
    std::lock_guard lock(pool.mutex);
    return pool.byId.size();
}

void PictureDecoder::waitIdle() {
    Workers& pool = workers();
    std::unique_lock lock(pool.mutex);
    pool.finished.wait(lock, [&pool] {
        if (pool.decoding > 0) return false;
        for (const auto& job : pool.queue)
            if (job->stage == Stage::Queued) return false;
        return true;
    });
}

} // namespace flx
