#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Encodes interleaved float samples as an Ogg Vorbis file. The stream serial number comes from the
// file's name, so the bytes are the same on every run.
void writeOggVorbis(const std::filesystem::path& file, const std::vector<float>& interleaved, int channels,
                    int sampleRate, float quality);

// Stable 32-bit hash of a name (FNV-1a), used for stream serials and per-piece seeds.
unsigned hashName(const std::string& name);

}  // namespace assetgen
