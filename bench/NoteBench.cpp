// What one built note costs: heap bytes per note, the note object included (counted by this
// program's operator new over 20,000 notes), the note object's own size, and the time to build
// them (notes per second). Arrow heads and held-trail pieces, on the atlas stage and on the pixel stage,
// chained as the play state chains them.
//
// Run from the build's run folder (the generated assets): cd build/run && ../bench/bench_NoteBench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/core/Trace.h"
#include "engine/game/State.h"
#include "engine/system/Assets.h"
#include "gameplay/Conductor.h"
#include "gameplay/Note.h"
#include "gameplay/PlayState.h"
#include "shell/Paths.h"
#include "support/GeneratedRun.h"
#include "support/Harness.h"

namespace {
// Bytes held through operator new, as the allocator rounds them up: each note's own allocations
// are counted, and nothing the allocator keeps aside for reuse is.
std::atomic<size_t> heldBytes{0};
} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    heldBytes += malloc_usable_size(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (!block) return;
    heldBytes -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

constexpr int kNotes = 20000;

enum class Kind { Head, HoldPiece };

size_t heapInUse() { return heldBytes.load(); }

// A game over an empty state, the generated libraries registered and a chart of 150 bpm at speed 2
// playing on the given stage: what a note reads while it is built.
class NoteStage {
public:
    explicit NoteStage(const std::string& stage) {
        flx::setTraceSink([](const std::string&) {});
        flx::Assets::init("./");
        harness_ = std::make_unique<flx::test::Harness>([] { return flx::makeState<flx::State>(); });
        Paths::setCurrentLevel("week1");
        PlayState::curStage = stage;
        PlayState::SONG = std::make_shared<nlohmann::json>(nlohmann::json{{"speed", 2}, {"bpm", 150}});
        Conductor::changeBPM(150);
    }
    ~NoteStage() {
        Paths::currentLevel.reset();
        PlayState::curStage.clear();
        PlayState::SONG.reset();
        harness_.reset();
        flx::Assets::reset();
        flx::setTraceSink({});
    }

private:
    std::unique_ptr<flx::test::Harness> harness_;
};

// Builds `count` notes of a kind, each chained to the one before as the play state does: heads one
// after another, or one trail of pieces after a head (each new piece turns the one before into a
// stretched middle piece).
std::vector<std::shared_ptr<Note>> buildNotes(Kind kind, int count) {
    std::vector<std::shared_ptr<Note>> notes;
    notes.reserve(static_cast<size_t>(count) + 1);
    if (kind == Kind::HoldPiece) notes.push_back(std::make_shared<Note>(0, 1));
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<Note> previous = notes.empty() ? nullptr : notes.back();
        const bool piece = kind == Kind::HoldPiece;
        notes.push_back(std::make_shared<Note>(100.0 * i, piece ? 1 : i % 4, previous, piece));
    }
    return notes;
}

void noteCost(benchmark::State& bench, const std::string& stage, Kind kind) {
    flx::test::GeneratedRun run;
    if (!run.entered()) {
        bench.SkipWithError("no generated assets in the run folder");
        return;
    }
    NoteStage playing(stage);
    // The atlas is read and the first notes of each style are built outside the count, and held, as a
    // song's notes hold them.
    const auto warm = buildNotes(kind, 8);

    double heapPerNote = 0;
    for (auto _ : bench) {
        const size_t before = heapInUse();
        std::vector<std::shared_ptr<Note>> notes = buildNotes(kind, kNotes);
        const size_t after = heapInUse();
        // The list holding the notes is not the notes' cost.
        const double list = static_cast<double>(notes.capacity() * sizeof(notes[0]));
        heapPerNote = (static_cast<double>(after - before) - list) / kNotes;
        bench.PauseTiming();
        notes.clear();
        bench.ResumeTiming();
    }
    bench.SetItemsProcessed(bench.iterations() * kNotes);
    bench.counters["heap_B_per_note"] = heapPerNote;
    bench.counters["object_B"] = static_cast<double>(sizeof(Note));
}

void BM_NoteHead(benchmark::State& bench) { noteCost(bench, "daytime", Kind::Head); }
void BM_NoteHoldPiece(benchmark::State& bench) { noteCost(bench, "daytime", Kind::HoldPiece); }
void BM_PixelNoteHead(benchmark::State& bench) { noteCost(bench, "school", Kind::Head); }
void BM_PixelNoteHoldPiece(benchmark::State& bench) { noteCost(bench, "school", Kind::HoldPiece); }

BENCHMARK(BM_NoteHead)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteHoldPiece)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelNoteHead)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelNoteHoldPiece)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
