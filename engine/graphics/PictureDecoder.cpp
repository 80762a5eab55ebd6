#include "engine/graphics/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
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
    std::optional<PngHeader> header;
    // The decoded pixels' size, when the header was read for it (else 0).
    std::size_t bytes = 0;
    Stage stage = Stage::Queued;
    // State switches seen since the request was made.
    int switches = 0;
    // Counted in the pixels started and not taken (from its start to its taking or its drop).
    bool counted = false;
    // Let go while a worker decodes it: nobody takes the outcome.
    bool abandoned = false;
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

    // The queued request to decode next, largest first (the earliest of equals), when the budget
    // lets it start; nullptr otherwise. A smaller one never starts ahead of a larger one: its
    // texture would be in memory while the larger one's is made.
    std::shared_ptr<Request> nextJob() {
        std::erase_if(queue, [](const auto& job) { return job->stage != Stage::Queued; });
        const auto largest = std::max_element(queue.begin(), queue.end(),
                                              [](const auto& a, const auto& b) { return a->bytes < b->bytes; });
        if (largest == queue.end()) return nullptr;
        if (budget > 0 && started > 0 && started + (*largest)->bytes > budget) return nullptr;
        return *largest;
    }

    // The request's pixels no longer count as started and not taken.
    void uncount(Request& job) {
        if (!job.counted) return;
        job.counted = false;
        started -= job.bytes;
        // Only a budget holds decodes back.
        if (budget > 0) wake.notify_all();
    }

    // Nobody will take the request: what it holds or will hold goes.
    void letGo(Request& job) {
        if (job.stage == Stage::Queued) job.stage = Stage::Dropped;
        else if (job.stage == Stage::Decoding) job.abandoned = true;
        else uncount(job);
    }

    // The outcome of a finished request, handed to its taker.
    PictureDecoder::Result hand(Request& job) {
        uncount(job);
        return std::exchange(job.result, {});
    }

    // Whether a finished decode is to be announced now (and marks it announced).
    bool shouldAnnounce() {
        if (!announce || announced) return false;
        const bool anyDone = std::any_of(byId.begin(), byId.end(),
                                         [](const auto& entry) { return entry.second->stage == Stage::Done; });
        announced = anyDone;
        return anyDone;
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::unordered_map<std::string, std::shared_ptr<Request>> byId;
    std::vector<std::shared_ptr<Request>> queue;
    int decoding = 0;
    std::function<void()> announce;
    bool announced = false;
    std::size_t budget = 0;
    // Bytes of the requests being decoded or finished and not taken yet.
    std::size_t started = 0;

private:
    void run() {
        std::unique_lock lock(mutex);
        while (true) {
            std::shared_ptr<Request> job;
            wake.wait(lock, [&] { return stopping || (job = nextJob()) != nullptr; });
            if (stopping) break;
            job->stage = Stage::Decoding;
            job->counted = true;
            started += job->bytes;
            ++decoding;
            lock.unlock();
            PictureDecoder::Result result = PictureDecoder::decodeNow(job->path);
            lock.lock();
            job->result = std::move(result);
            job->stage = Stage::Done;
            if (job->abandoned) uncount(*job);
            finished.notify_all();
            if (shouldAnnounce()) {
                const std::function<void()> tell = announce;
                lock.unlock();
                tell();
                lock.lock();
            }
            // Idle only once the decode is announced.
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
    bool sized = false;
    {
        std::lock_guard lock(pool.mutex);
        if (pool.byId.contains(id)) return;
        sized = static_cast<bool>(pool.announce);
    }
    auto job = std::make_shared<Request>(path);
    // Read without the lock: the workers go on meanwhile.
    if (sized) job->header = PngHeader::read(path);
    if (job->header) job->bytes = std::size_t{4} * job->header->width * job->header->height;
    {
        std::lock_guard lock(pool.mutex);
        if (!pool.byId.try_emplace(id, job).second) return;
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
        pool.letGo(*job);
        return std::nullopt;
    }
    if (job->stage == Stage::Queued) {
        job->stage = Stage::Dropped;
        lock.unlock();
        return decodeNow(path);
    }
    pool.finished.wait(lock, [&job] { return job->stage == Stage::Done; });
    return pool.hand(*job);
}

void PictureDecoder::handOver(std::function<void()> announce, std::size_t budgetBytes) {
    Workers& pool = workers();
    std::function<void()> tell;
    {
        std::lock_guard lock(pool.mutex);
        pool.announce = std::move(announce);
        pool.budget = pool.announce ? budgetBytes : 0;
        pool.announced = false;
        if (pool.shouldAnnounce()) tell = pool.announce;
    }
    pool.wake.notify_all();
    if (tell) tell();
}

std::optional<PictureDecoder::Finished> PictureDecoder::takeFinished() {
    Workers& pool = workers();
    std::lock_guard lock(pool.mutex);
    auto largest = pool.byId.end();
    for (auto it = pool.byId.begin(); it != pool.byId.end(); ++it)
        if (it->second->stage == Stage::Done && (largest == pool.byId.end() || it->second->bytes > largest->second->bytes))
            largest = it;
    if (!pool.announce || largest == pool.byId.end()) {
        pool.announced = false;
        return std::nullopt;
    }
    const std::shared_ptr<Request> job = largest->second;
    Finished finished{largest->first, job->path, job->header, pool.hand(*job)};
    pool.byId.erase(largest);
    return finished;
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
    std::erase_if(pool.byId, [&pool](auto& entry) {
        Request& job = *entry.second;
        if (++job.switches < 2) return false;
        pool.letGo(job);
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
    pool.finished.wait(lock, [&pool] { return pool.decoding == 0 && !pool.nextJob(); });
}

} // namespace flx
