#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/graphics/PngHeader.h"

struct SDL_Surface;

namespace flx {

// Decodes picture files on worker threads ahead of their use, so that a screen can ask, when it is
// created, for the pictures it shows later and find them decoded when it adds them. Only the
// decoding runs on a worker: the asset id is resolved to its file on the main thread before the
// request, errors are handed back to be traced by whoever takes the picture, and textures are made
// on the main thread.
//
// A request lives until it is taken, or until the second state switch after it: a screen may ask
// for the next screen's pictures, and a screen left before it used its own leaves nothing behind.
class PictureDecoder {
public:
    // A decode's outcome: the ARGB surface, owned by whoever takes it, or why there is none.
    struct Result {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    // A decode handed over as it finished: its request and its outcome.
    struct Finished {
        std::string id;
        std::string path;
        // The file's header as read at the request; nothing for a file that is no readable PNG.
        std::optional<PngHeader> header;
        Result result;
    };

    // Queues the file for decoding under the id (nothing when the id is already asked for).
    static void request(const std::string& id, const std::string& path);
    // The picture asked for under the id, when it was asked for with this file: finished, waited
    // for while a worker decodes it, or decoded here when no worker has started on it yet.
    static std::optional<Result> take(const std::string& id, const std::string& path);
    // Decodes a file on the calling thread (any thread).
    static Result decodeNow(const std::string& path);
    // The surface in 32-bit ARGB: the same one, or a converted copy with the original freed. A colour
    // key becomes transparency.
    static SDL_Surface* toArgb(SDL_Surface* surface);

    // Hands decodes over as they finish, for the main thread to turn into textures at once, instead
    // of holding every one until its screen takes it. `announce` runs (on any thread) when a decode
    // is ready for takeFinished and none was announced since takeFinished last came back empty.
    // Requests then read their file's header for its size and decode largest first, and a decode
    // starts only while the pixels started and not taken yet, its own included, stay within the
    // budget (or when there are none): every picture waiting for its texture is in memory beside
    // every texture made before it. An empty `announce` holds decodes for take again, unbounded.
    static void handOver(std::function<void()> announce, std::size_t budgetBytes);
    // The largest finished decode while handing over, taken; nothing when none is finished.
    static std::optional<Finished> takeFinished();

    // A state switch happened: drops the requests that were already there at the switch before.
    static void ageRequests();
    // Requests not taken yet (queued, being decoded or finished).
    static std::size_t pendingCount();
    // Blocks until no worker decodes and nothing in the queue can start (all started, or waiting
    // for pixels within the budget to be taken).
    static void waitIdle();
};

} // namespace flx
