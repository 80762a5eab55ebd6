// assetgen OUTPUT_DIR [--contact-sheets DIR] [--only art|audio]
// Writes every asset of the game below OUTPUT_DIR, then the three library manifests.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "Manifest.h"
#include "ThreadPool.h"
#include "art/Art.h"
#include "audio/Audio.h"
#include "data/Data.h"

// The audio and data sides may not be linked in yet while they are being written: weak references
// let the generator run without them (a missing side is reported, not fatal).
namespace assetgen {
void generateAudio(const std::filesystem::path& outDir, ThreadPool& pool) __attribute__((weak));
void generateData(const std::filesystem::path& outDir) __attribute__((weak));
} // namespace assetgen

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path outDir;
    fs::path sheetDir;
    bool art = true;
    bool audio = true; // music, sounds, songs, charts, fonts and text data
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
        if (assetgen::generateData)
            pool.submit([&] { assetgen::generateData(options.outDir); });
        else
            std::fprintf(stderr, "assetgen: no fonts or text data in this build\n");
        if (assetgen::generateAudio)
            assetgen::generateAudio(options.outDir, pool);
        else
            std::fprintf(stderr, "assetgen: no music, sounds or charts in this build\n");
    }
    if (artDriver.joinable()) artDriver.join();
    pool.wait();
    if (artFailure) std::rethrow_exception(artFailure);
}

} // namespace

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
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: wrote %s in %.1f s\n", options.outDir.string().c_str(), seconds);
    // Hand back the font and drawing libraries' caches, so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return 0;
}
