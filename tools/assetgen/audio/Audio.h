#pragma once

#include <filesystem>

namespace assetgen {

class ThreadPool;

// Composes and renders every piece of music, every sound effect, the three tracks of each song and
// the song charts under outDir (assets/music, assets/sounds, assets/songs/<folder>, assets/data/<folder>),
// plus outDir/compositions/<folder>.json: each song's sung notes, which the tests check the charts against.
// The work is queued on the pool; it is all written once the pool's wait() returns.
void generateAudio(const std::filesystem::path& outDir, ThreadPool& pool);

}  // namespace assetgen
