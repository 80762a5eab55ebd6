// assetgen OUTPUT_DIR [--contact-sheets DIR] [--only art|audio]
// Writes every asset of the game below OUTPUT_DIR, then the three library manifests.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "Manifest.h"
#include "ThreadPool.h"
#include "art/Art.h"
#ifdef ASSETGEN_WITH_AUDIO
#include "audio/Audio.h"
#endif
#ifdef ASSETGEN_WITH_DATA
#include "data/Data.h"
#endif

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path outDir;
    fs::path sheetDir;
    bool art = true;
    bool audio = true;  // music, sounds, songs, charts, fonts and text data
};

int usage() {
    std::fprintf(stderr, "usage: assetgen OUTPUT_DIR [--contact-sheets DIR] [--only art|audio]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--contact-sheets" && i + 1 < argc) {
            options.sheetDir = argv[++i];
        } else if (arg == "--only" && i + 1 < argc) {
            const std::string what = argv[++i];
            if (what != "art" && what != "audio") return false;
            options.art = what == "art";
            options.audio = what == "audio";
        } else if (!arg.empty() && arg[0] != '-' && options.outDir.empty()) {
            options.outDir = arg;
        } else {
            return false;
        }
    }
    return !options.outDir.empty();
}

void generate(const Options& options, assetgen::ThreadPool& pool) {
    // Art and audio share the pool; the art side is driven from its own thread so that both sides
    // keep the workers busy at once.
    std::exception_ptr artFailure;
    std::thread artDriver;
    if (options.art) {
        artDriver = std::thread([&] {
            try {
                assetgen::generateArt(options.outDir, pool, options.sheetDir);
            } catch (...) {
                artFailure = std::current_exception();
            }
        });
    }
    if (options.audio) {
#ifdef ASSETGEN_WITH_DATA
        pool.submit([&] { assetgen::generateData(options.outDir); });
#endif
#ifdef ASSETGEN_WITH_AUDIO
        assetgen::generateAudio(options.outDir, pool);
#endif
    }
    if (artDriver.joinable()) artDriver.join();
    pool.wait();
    if (artFailure) std::rethrow_exception(artFailure);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return usage();

    const auto start = std::chrono::steady_clock::now();
    try {
        fs::create_directories(options.outDir);
        if (!options.sheetDir.empty()) fs::create_directories(options.sheetDir);
        assetgen::ThreadPool pool;
        generate(options, pool);
        assetgen::Manifest::writeAll(options.outDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: wrote %s in %.1f s\n", options.outDir.string().c_str(), seconds);
    return 0;
}
