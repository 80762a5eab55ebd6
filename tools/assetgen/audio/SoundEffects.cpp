/*
 * Holds a fixed catalogue of short sounds as recipes: each entry pairs a path, a length and a
 * stereo flag with a function that writes a Score. The builders place notes in seconds from 0, and
 * glide() adds pitch bends as controls. No score exists until a caller runs an entry's function,
 * and each run makes a fresh one. The notes end before the entry's stated seconds, which leaves
 * time for the tail.
 */
#include "SoundEffects.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int drums = 9;

Score withInstruments(std::vector<Instrument> instruments) {
    Score s;
    s.instruments = std::move(instruments);
    return s;
}

// A pitch bend gliding from `from` to `to` semitones (bend range 2) over a span of time.
void glide(Score& s, int channel, double start, double length, double from, double to) {
    // 24 steps need 25 points, so both ends are hit. The bend moves the whole channel and stays at
    // `to` afterwards.
    const int points = 24;
    for (int i = 0; i <= points; ++i) {
        const double f = static_cast<double>(i) / points;
        const double semis = from + (to - from) * f;
        // 8192 means no bend, and 8191 either way is two semitones: one semitone down gives 4097,
        // two give 1. The clamp below cuts off anything wider. The control number -1 marks a pitch
        // bend rather than a controller.
        const int value = static_cast<int>(std::lround(8192 + semis / 2.0 * 8191));
        s.controls.push_back({channel, start + length * f, -1, std::clamp(value, 0, 16383)});
    }
}

// Count-in tick: a bright blip over a rim click; "go" adds a clap and a crash.
Score countTick(int key, bool go, int program) {
    Score s = withInstruments({{0, program, 110, 64, 30, 0}, {drums, 0, 110, 64, 20, 0}});
    s.add(0, key, 112, 0.0, 0.11);
    s.add(0, key + 12, 80, 0.0, 0.09);
    s.add(drums, go ? 39 : 37, 110, 0.0, 0.1);
    if (go) s.add(drums, 49, 90, 0.0, 0.2);
    return s;
}

// Two keys a semitone apart clash, and they slide down together because they share a channel. The
// slide ends at 0.27 s, just before the notes do at 0.28 s. A depth above 2 would be cut off by
// glide().
Score missNote(int key, double depth) {
    Score s = withInstruments({{0, 29, 110, 64, 15, 0}});
    s.add(0, key, 100, 0.0, 0.28);
    s.add(0, key + 1, 90, 0.0, 0.28);
    glide(s, 0, 0.02, 0.25, 0.0, -depth);
    return s;
}

Score voiceBlip(int key) {
    Score s = withInstruments({{0, 53, 120, 64, 30, 0}});
    s.add(0, key, 110, 0.0, 0.14);
    return s;
}

Score lossSting(bool pixel) {
    if (pixel) {
        Score s = withInstruments({{0, 80, 110, 64, 20, 0}});
        const int keys[] = {72, 67, 63, 60};
        for (int i = 0; i < 4; ++i) s.add(0, keys[i], 105, i * 0.16, 0.15);
        s.add(0, 48, 110, 0.64, 0.7);
        glide(s, 0, 0.7, 0.6, 0.0, -2.0);
        return s;
    }
    Score s = withInstruments({{0, 55, 120, 64, 50, 0}, {1, 47, 110, 64, 50, 0}, {drums, 0, 100, 64, 40, 0}});
    for (int key : {45, 52, 57}) s.add(0, key, 120, 0.0, 1.2);
    // Ten hits growing from velocity 70 to 106 end at 0.6 s, just ahead of the full strike at 0.62
    // s.
    for (int i = 0; i < 10; ++i) s.add(1, 41, 70 + i * 4, 0.0 + i * 0.06, 0.06);
    s.add(1, 41, 120, 0.62, 1.0);
    s.add(drums, 49, 110, 0.0, 1.0);
    // The slide lasts until 1.7 s while the chord is released at 1.2 s, so its tail keeps falling.
    glide(s, 0, 0.3, 1.4, 0.0, -2.0);
    return s;
}

// The closing sting after game over: a lifting cadence into a bright major chord.
Score gameOverEnd(bool pixel) {
    const int lead = pixel ? 80 : 61;
    Score s = withInstruments({{0, lead, 110, 64, 60, 20}, {1, pixel ? 81 : 48, 100, 64, 70, 30},
                               {2, pixel ? 38 : 33, 110, 64, 20, 0}, {drums, 0, 110, 64, 40, 0}});
    const double beat = 0.5;
    // A G seventh chord for two beats, while the run climbs the same four tones an octave higher,
    // one every half beat. Both resolve to C major at 1.0 s.
    for (int key : {55, 59, 62, 65}) s.add(1, key, 90, 0, beat * 2);
    s.add(2, 43, 110, 0, beat * 2);
    const int run[] = {67, 71, 74, 77};
    for (int i = 0; i < 4; ++i) s.add(0, run[i], 100, i * beat / 2, beat / 2);
    for (int key : {60, 64, 67, 72}) s.add(1, key, 105, beat * 2, beat * 4);
    for (int key : {72, 76, 79}) s.add(0, key, 112, beat * 2, beat * 3.5);
    s.add(2, 36, 115, beat * 2, beat * 4);
    s.add(drums, 49, 115, beat * 2, 2.0);
    s.add(drums, 36, 115, beat * 2, 0.2);
    // Two snare hits lead into the chord. They may be added out of time order because the renderer
    // sorts its events.
    s.add(drums, 38, 90, beat * 1.5, 0.1);
    s.add(drums, 38, 100, beat * 1.75, 0.1);
    return s;
}

std::vector<SoundEffect> build() {
    std::vector<SoundEffect> fx;
    // Count-in ticks stay under a third of a second: shorter than a beat of the fastest song.
    const std::pair<const char*, int> ticks[] = {{"intro3", 72}, {"intro2", 74}, {"intro1", 76}, {"introGo", 79}};
    for (const auto& [name, key] : ticks) {
        const bool go = std::string(name) == "introGo";
        // `key = key` makes a plain copy, since C++17 cannot capture a structured binding by name.
        // The function runs after the loop, so it needs copies.
        fx.push_back({std::string("sounds/") + name, 0.3, false, [key = key, go] { return countTick(key, go, 81); }});
        fx.push_back({std::string("sounds/") + name + "-pixel", 0.3, false, [key = key, go] { return countTick(key, go, 80); }});
    }
    fx.push_back({"sounds/scrollMenu", 0.18, false, [] {
                      Score s = withInstruments({{0, 13, 115, 64, 20, 0}});
                      s.add(0, 84, 105, 0, 0.08);
                      return s;
                  }});
    // The four notes start 0.05 s apart but last 0.5 s each, so they pile up into a chord. The
    // last sound ends at 0.8 s, leaving 0.3 s for the tail.
    fx.push_back({"sounds/confirmMenu", 1.1, true, [] {
                      Score s = withInstruments({{0, 8, 120, 50, 60, 20}, {1, 98, 90, 78, 70, 20}});
                      const int keys[] = {72, 76, 79, 84};
                      for (int i = 0; i < 4; ++i) s.add(0, keys[i], 110, i * 0.05, 0.5);
                      s.add(1, 84, 100, 0.15, 0.6);
                      s.add(1, 88, 90, 0.2, 0.6);
                      return s;
                  }});
    fx.push_back({"sounds/cancelMenu", 0.4, false, [] {
                      Score s = withInstruments({{0, 12, 120, 64, 30, 0}});
                      s.add(0, 76, 105, 0, 0.1);
                      s.add(0, 69, 100, 0.09, 0.2);
                      return s;
                  }});
    fx.push_back({"sounds/missnote1", 0.45, false, [] { return missNote(40, 1.0); }});
    fx.push_back({"sounds/missnote2", 0.45, false, [] { return missNote(43, 1.5); }});
    fx.push_back({"sounds/missnote3", 0.45, false, [] { return missNote(38, 2.0); }});
    fx.push_back({"sounds/bwk_loss_sfx", 2.4, true, [] { return lossSting(false); }});
    fx.push_back({"sounds/bwk_loss_sfx-pixel", 1.6, false, [] { return lossSting(true); }});
    // The swell lasts to 2.0 s and the chord enters at 1.95 s, so no hole opens between them.
    // Raising one time means moving the other, and the slide at 2.4 s with them.
    fx.push_back({"sounds/zevIncoming", 3.2, true, [] {
                      Score s = withInstruments({{0, 119, 120, 64, 60, 0}, {1, 62, 110, 64, 60, 20}, {drums, 0, 110, 64, 40, 0}});
                      s.add(0, 60, 110, 0, 2.0);
                      for (int key : {50, 57, 62, 65}) s.add(1, key, 115, 1.95, 0.9);
                      s.add(drums, 49, 115, 1.95, 1.0);
                      s.add(drums, 36, 120, 1.95, 0.2);
                      glide(s, 1, 2.4, 0.5, 0.0, -1.0);
                      return s;
                  }});
    for (int i = 1; i <= 4; ++i) {
        const int key = 70 + i * 2;
        fx.push_back({"sounds/GF_" + std::to_string(i), 0.25, false, [key] { return voiceBlip(key); }});
    }
    fx.push_back({"sounds/pixelText", 0.08, false, [] {
                      Score s = withInstruments({{0, 80, 100, 64, 0, 0}});
                      s.add(0, 84, 90, 0, 0.04);
                      return s;
                  }});
    fx.push_back({"sounds/clickText", 0.15, false, [] {
                      Score s = withInstruments({{0, 115, 120, 64, 10, 0}});
                      s.add(0, 76, 110, 0, 0.06);
                      return s;
                  }});
    fx.push_back({"sounds/ANGRY_TEXT_BOX", 0.5, false, [] {
                      Score s = withInstruments({{0, 30, 120, 64, 20, 0}});
                      // Six semitones and then one: a tritone topped by a semitone, for a harsh
                      // clash.
                      for (int key : {40, 46, 47}) s.add(0, key, 120, 0, 0.35);
                      return s;
                  }});
    // The volume tray's beep: one short, soft tone.
    fx.push_back({"sounds/beep", 0.12, false, [] {
                      Score s = withInstruments({{0, 79, 100, 64, 0, 0}});
                      s.add(0, 81, 95, 0, 0.07);
                      return s;
                  }, "engine"});
    fx.push_back({"music/gameOverEnd", 3.6, true, [] { return gameOverEnd(false); }});
    fx.push_back({"music/gameOverEnd-pixel", 3.6, true, [] { return gameOverEnd(true); }});
    return fx;
}

}  // namespace

// The list is built on the first call and kept until the program ends, so references to it stay
// valid. C++ lets concurrent first calls build it only once.
const std::vector<SoundEffect>& soundEffects() {
    static const std::vector<SoundEffect> fx = build();
    return fx;
}

}  // namespace assetgen
