#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MelodyWriter.h"

namespace assetgen {

// Drum and bass feel of a piece.
enum class Groove { Pop, Four, Half, Chip, Drive, Break };

// The accompaniment's instruments (General MIDI programs; `kit` is the drum kit).
struct Palette {
    Groove groove = Groove::Pop;
    int kit = 0;
    int bass = 33;
    int pad = 89;
    int stab = 4;
    int arp = 81;
    int hook = 11;
    bool arpInVerse = false;  // the arpeggio also plays outside the choruses
};

// The two singers' sounds: each singer is a voice doubled by a soft lead for a clear attack.
struct Voicing {
    int opponentVoice = 54;
    int opponentLead = 87;
    int playerVoice = 53;
    int playerLead = 84;
    int harmony = 52;
};

// Everything the composer needs to write one song of the game.
struct SongStyle {
    std::string name;     // as the menus show it and the chart spells it
    std::string folder;   // lower case: audio and chart folder
    std::string player2;  // opponent character key
    int bpm = 120;
    Key key;              // the singers' key; the tonic sits at the bottom of their range
    std::uint64_t seed = 1;  // melodic material; a remix shares it with its original
    unsigned verseProgression = 0;
    unsigned chorusProgression = 1;
    double seconds = 80;  // aimed length
    Density density = Density::Medium;
    Palette palette;
    Voicing voicing;
    double speed = 2.0;   // chart scroll speed at normal difficulty
};

// A looping piece of the menus (title music, pause tune, game-over loop and the like).
struct LoopStyle {
    std::string path;  // under assets/, without ".ogg"
    int bpm = 100;
    Key key;
    std::uint64_t seed = 1;
    unsigned progression = 0;
    int bars = 8;
    Density density = Density::Medium;
    Palette palette;
    bool drums = true;
};

// The ten songs of the weeks and of free play.
const std::vector<SongStyle>& songCatalog();

// The looping pieces of the menus, the pause screen and the game-over screen.
const std::vector<LoopStyle>& loopCatalog();

}  // namespace assetgen
