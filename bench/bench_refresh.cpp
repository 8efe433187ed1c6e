// Cost of one keyboard view refresh, one read-out refresh and one snapshot.
#include "KeyTracker.h"
#include "KeyboardRefresh.h"
#include "ReadoutRefresh.h"
#include "X11KeySource.h"

#include <cstdlib>

#include <benchmark/benchmark.h>

#include <memory>

using namespace qel;

namespace {

KeySnapshot typicalSnapshot()
{
    KeySnapshot keys;
    keys.state[0x10] = kHeldBit; // Shift and A held, Num Lock on
    keys.state[0x41] = kHeldBit;
    keys.state[0x90] = kLockBit;
    return keys;
}

void KeyboardViewRefresh(benchmark::State& state)
{
    const KeySnapshot keys = typicalSnapshot();
    KeyboardView view;
    for (auto _ : state) {
        refreshKeyboard(keys, 0x00BBBBFF, 0x00343129, view);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(KeyboardViewRefresh);

void ReadoutRefresh(benchmark::State& state)
{
    const KeySnapshot keys = typicalSnapshot();
    Latches latches;
    for (auto _ : state) {
        const ReadoutResult result = refreshReadout(keys, latches);
        latches = result.latches;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ReadoutRefresh);

// Worst case for the read-out: nothing held, so every entry is tested.
void ReadoutRefreshNothingHeld(benchmark::State& state)
{
    const KeySnapshot keys;
    for (auto _ : state) {
        benchmark::DoNotOptimize(refreshReadout(keys, Latches{}));
    }
}
BENCHMARK(ReadoutRefreshNothingHeld);

void TrackerSnapshot(benchmark::State& state)
{
    KeyTracker tracker;
    tracker.press(30);
    KeySnapshot out;
    for (auto _ : state) {
        tracker.snapshot(out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(TrackerSnapshot);

// The real source: drains pending X events, then copies. Needs a display.
void X11Snapshot(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    std::unique_ptr<X11Connection> connection = X11Connection::open(display != nullptr ? display : "");
    if (!connection) {
        state.SkipWithError("no X display");
        return;
    }
    X11KeySource source(std::move(connection));
    KeySnapshot out;
    for (auto _ : state) {
        source.snapshot(out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(X11Snapshot);

} // namespace
