#pragma once

#include <string>
#include <vector>

// One entry of a song list: the name shown (the chart name before lower-casing), the week whose
// assets it uses and the key of its health icon.
class SongMetadata {
public:
    std::string songName;
    int week = 0;
    std::string songCharacter;

    SongMetadata() = default;
    SongMetadata(std::string song, int week, std::string songCharacter);

    // Appends a week's songs. A one-entry character list gives every song that character; a longer
    // one gives the songs its entries in order (songs past its end get none).
    static void addWeek(std::vector<SongMetadata>& list, const std::vector<std::string>& songs, int week,
                        const std::vector<std::string>& characters = {"bf"});
};
