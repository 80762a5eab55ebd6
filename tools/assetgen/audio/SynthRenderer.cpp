#include "SynthRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace assetgen {

namespace {

enum class EventKind { Control = 0, NoteOff = 1, NoteOn = 2 };

struct Event {
    std::size_t frame;
    EventKind kind;
    int channel;
    int a;
    int b;
};

std::size_t toFrame(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * SynthRenderer::sampleRate));
}

std::vector<Event> eventsOf(const Score& score) {
    std::vector<Event> events;
    events.reserve(score.notes.size() * 2 + score.controls.size());
    for (const ScoreControl& c : score.controls)
        events.push_back({toFrame(c.time), EventKind::Control, c.channel, c.number, c.value});
    for (const ScoreNote& n : score.notes) {
        const std::size_t on = toFrame(n.start);
        const std::size_t off = std::max(on + 1, toFrame(n.start + n.length));
        events.push_back({on, EventKind::NoteOn, n.channel, n.key, std::clamp(n.velocity, 1, 127)});
        events.push_back({off, EventKind::NoteOff, n.channel, n.key, 0});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.frame != y.frame ? x.frame < y.frame : x.kind < y.kind;
    });
    return events;
}

void apply(fluid_synth_t* synth, const Event& e) {
    switch (e.kind) {
    case EventKind::NoteOn: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
    case EventKind::NoteOff: fluid_synth_noteoff(synth, e.channel, e.a); break;
    case EventKind::Control:
        if (e.a < 0)
            fluid_synth_pitch_bend(synth, e.channel, e.b);
        else
            fluid_synth_cc(synth, e.channel, e.a, e.b);
        break;
    }
}

// Samples are read in when a synthesiser selects an instrument and freed when it drops one (or is
// deleted), through a cache all synthesisers share. Done by several threads at once, the same piece
// now and then came out different, so those steps take turns (playing itself runs side by side).
std::mutex sampleLoading;

}  // namespace

SynthRenderer::SynthRenderer(const std::filesystem::path& soundFont) {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    // Only the samples of the instruments a piece selects are read from the sound font (about a
    // tenth of its 148 MB for a song), so that several synthesisers at once stay small.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings_, "synth.polyphony", 256);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    fluid_settings_setnum(settings_, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings_, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings_, "synth.reverb.width", 0.8);
    fluid_settings_setnum(settings_, "synth.reverb.level", 0.7);
    const std::lock_guard lock(sampleLoading);
    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load the sound font " + soundFont.string());
}

SynthRenderer::~SynthRenderer() {
    const std::lock_guard lock(sampleLoading);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

void SynthRenderer::setUp(const Score& score) {
    const std::lock_guard lock(sampleLoading);
    fluid_synth_system_reset(synth_);
    for (const Instrument& ins : score.instruments) {
        if (ins.channel == 9)
            fluid_synth_bank_select(synth_, 9, 128);
        fluid_synth_program_change(synth_, ins.channel, ins.program);
        fluid_synth_cc(synth_, ins.channel, 7, ins.volume);
        fluid_synth_cc(synth_, ins.channel, 10, ins.pan);
        fluid_synth_cc(synth_, ins.channel, 91, ins.reverb);
        fluid_synth_cc(synth_, ins.channel, 93, ins.chorus);
        fluid_synth_set_gen(synth_, ins.channel, GEN_VOLENVATTACK, static_cast<float>(ins.attackCents));
        fluid_synth_set_gen(synth_, ins.channel, GEN_VOLENVRELEASE, static_cast<float>(ins.releaseCents));
    }
}

void SynthRenderer::render(const Score& score, std::size_t frames, std::size_t skipFrames, const BlockSink& sink) {
    setUp(score);
    const std::vector<Event> events = eventsOf(score);
    const std::size_t total = skipFrames + frames;
    constexpr std::size_t blockFrames = 4096;
    std::vector<float> block(2 * blockFrames);
    std::size_t cursor = 0;
    std::size_t next = 0;
    while (cursor < total) {
        while (next < events.size() && events[next].frame <= cursor) apply(synth_, events[next++]);
        std::size_t until = next < events.size() ? std::min(events[next].frame, total) : total;
        // Blocks never cross an event, the end of the skipped part or 4096 frames.
        if (cursor < skipFrames) until = std::min(until, skipFrames);
        until = std::min(until, cursor + blockFrames);
        const int count = static_cast<int>(until - cursor);
        fluid_synth_write_float(synth_, count, block.data(), 0, 2, block.data(), 1, 2);
        if (cursor >= skipFrames) sink(block.data(), static_cast<std::size_t>(count));  // skipped: played, not kept
        cursor = until;
    }
}

}  // namespace assetgen
