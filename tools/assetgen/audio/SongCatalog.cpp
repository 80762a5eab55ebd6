/*
 * Holds the fixed lists of songs and menu loops as style records. Two small helpers turn a row of
 * positional values into a record, the builders assemble the lists, and the two public functions
 * build each list on first use and hand out the same one afterwards. The seeds and musical
 * settings here determine what is composed, so editing a row changes the generated music.
 */
#include "Style.h"

namespace assetgen {

namespace {

// The arguments are positional and several neighbours share a type, such as verse and chorus, so
// swapping two of them still compiles.
SongStyle song(const char* name, const char* folder, const char* player2, int bpm, Key key, std::uint64_t seed,
               unsigned verse, unsigned chorus, Density density, Palette palette, double speed) {
    SongStyle s;
    s.name = name;
    s.folder = folder;
    s.player2 = player2;
    s.bpm = bpm;
    s.key = key;
    s.seed = seed;
    s.verseProgression = verse;
    s.chorusProgression = chorus;
    s.density = density;
    s.palette = palette;
    s.speed = speed;
    // Shared default; a song that needs another length changes it after being added.
    s.seconds = 80;
    return s;
}

std::vector<SongStyle> buildCatalog() {
    std::vector<SongStyle> songs;
    // The remixes ("-X") reuse their original's melodic seed and key with a new tempo and band.
    songs.push_back(song("Tutorial", "tutorial", "zev", 100, {60, false}, 11, 0, 2, Density::Medium,
                         {Groove::Pop, 0, 33, 89, 4, 11, 10, false}, 1.6));
    // back() is the song just added, so an adjustment like this must directly follow its
    // push_back.
    songs.back().seconds = 66;
    songs.push_back(song("SongOne", "songone", "bf-pixel", 128, {57, true}, 23, 0, 3, Density::Busy,
                         {Groove::Chip, 25, 38, 80, 81, 80, 80, true}, 2.0));
    songs.back().voicing = {54, 80, 53, 80, 52};
    songs.push_back(song("Moon-High", "moon-high", "zev", 115, {62, true}, 37, 0, 2, Density::Busy,
                         {Groove::Pop, 0, 34, 88, 0, 98, 73, false}, 1.9));
    songs.push_back(song("Far-Heaven", "far-heaven", "zev", 140, {63, false}, 41, 1, 0, Density::Busy,
                         {Groove::Four, 8, 39, 91, 5, 8, 12, false}, 2.1));
    songs.push_back(song("Space-Duel", "space-duel", "zev", 160, {64, true}, 53, 3, 1, Density::Medium,
                         {Groove::Drive, 16, 33, 48, 30, 81, 62, false}, 2.3));
    songs.push_back(song("Galaxy", "galaxy", "zev", 176, {59, true}, 67, 4, 0, Density::Medium,
                         {Groove::Break, 24, 38, 94, 90, 81, 81, true}, 2.5));
    // Shares key, seed, both progressions and density with Moon-High; tempo, palette and speed
    // differ.
    songs.push_back(song("Moon-High-X", "moon-high-x", "zev", 132, {62, true}, 37, 0, 2, Density::Busy,
                         {Groove::Four, 25, 39, 95, 90, 81, 80, true}, 2.2));
    songs.push_back(song("Far-Heaven-X", "far-heaven-x", "zev", 90, {63, false}, 41, 1, 0, Density::Busy,
                         {Groove::Half, 40, 32, 4, 26, 11, 66, false}, 2.0));
    // Keeps the key, seed and density of Space-Duel but uses progressions 5 and 2 instead of 3 and
    // 1, so its harmony changes too.
    songs.push_back(song("Space-Duel-X", "space-duel-x", "zev", 180, {64, true}, 53, 5, 2, Density::Medium,
                         {Groove::Chip, 24, 38, 80, 81, 80, 80, true}, 2.6));
    songs.back().voicing = {54, 80, 53, 80, 52};
    // Density is Busy here and Medium in Galaxy, which selects a different table of rhythm cells
    // in MelodyWriter even though the seed is the same.
    songs.push_back(song("Galaxy-X", "galaxy-x", "zev", 150, {59, true}, 67, 4, 0, Density::Busy,
                         {Groove::Pop, 0, 34, 50, 2, 46, 40, false}, 2.4));
    return songs;
}

// The progression index wraps in progressionFor, so any number is valid; bars must be a multiple
// of four for composeLoop.
LoopStyle loop(const char* path, int bpm, Key key, std::uint64_t seed, unsigned progression, int bars,
               Density density, Palette palette, bool drums) {
    LoopStyle l;
    l.path = path;
    l.bpm = bpm;
    l.key = key;
    l.seed = seed;
    l.progression = progression;
    l.bars = bars;
    l.density = density;
    l.palette = palette;
    l.drums = drums;
    return l;
}

// gameOver and gameOver-pixel share tempo, key, seed, progression, bars and density, so
// composeLoop writes the same lead phrases for both and the palette alone sets them apart.
// Changing one of those values in a single row would break that match. Three loops pass false for
// drums, which strips the drum channel from the finished score.
std::vector<LoopStyle> buildLoops() {
    return {
        // The title script counts beats of this one at 100 BPM from its first sample, up to beat 20.
        loop("music/freakyMenu", 100, {62, false}, 101, 0, 16, Density::Medium,
             {Groove::Pop, 0, 33, 89, 4, 11, 80, false}, true),
        loop("music/breakfast", 92, {65, false}, 202, 1, 8, Density::Busy, {Groove::Half, 40, 32, 4, 26, 11, 11, false},
             true),
        loop("music/gameOver", 80, {57, true}, 303, 3, 8, Density::Sparse, {Groove::Half, 0, 42, 48, 46, 10, 10, false},
             false),
        loop("music/gameOver-pixel", 80, {57, true}, 303, 3, 8, Density::Sparse,
             {Groove::Half, 0, 38, 80, 81, 80, 80, false}, false),
        loop("music/Lunchbox", 96, {60, false}, 404, 2, 8, Density::Medium, {Groove::Pop, 0, 33, 88, 0, 13, 13, false},
             true),
        loop("music/LunchboxScary", 80, {60, true}, 505, 1, 8, Density::Sparse,
             {Groove::Half, 0, 43, 94, 46, 10, 10, false}, false),
    };
}

}  // namespace

// The local static is built once, on the first call, and C++ makes that initialisation
// thread-safe.
const std::vector<LoopStyle>& loopCatalog() {
    static const std::vector<LoopStyle> loops = buildLoops();
    return loops;
}

// The list is const and complete before it is returned, so its entries never move. A reference to
// one, such as the style ChartMaker stores, stays valid until static objects are destroyed at
// exit.
const std::vector<SongStyle>& songCatalog() {
    static const std::vector<SongStyle> songs = buildCatalog();
    return songs;
}

}  // namespace assetgen
