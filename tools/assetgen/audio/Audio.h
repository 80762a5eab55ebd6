#pragma once

#include <filesystem>

namespace assetgen {

class ThreadPool;

// Composes and renders every piece of music, every sound effect, the three tracks of each song and
// the song charts under outDir (assets/music, assets/sounds, assets/songs/<folder>, assets/data/<folder>).
// Rendering jobs go to the pool; the call returns once all of them are written.
void generateAudio(const std::filesystem::path& outDir, ThreadPool& pool);

}  // namespace assetgen
