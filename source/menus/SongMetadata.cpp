/*
 * Builds song list entries and appends a week's songs, pairing them with characters by position.
 */
#include "menus/SongMetadata.h"

#include <utility>

#include "engine/core/Numbers.h"

SongMetadata::SongMetadata(std::string song, int weekNum, std::string character)
    : songName(std::move(song)), week(weekNum), songCharacter(std::move(character)) {}

void SongMetadata::addWeek(std::vector<SongMetadata>& list, const std::vector<std::string>& songs, int week,
                           const std::vector<std::string>& characters) {
    long long num = 0;
    for (const std::string& song : songs) {
        list.emplace_back(song, week, flx::itemAt(characters, num));
        // A single character is not stepped past: three songs with {"bf"} all read index 0.
        if (characters.size() != 1) ++num;
    }
}
