// Shared by the benchmark files. A scene is registered once per renderer under the name
// "<scene>/<renderer>"; this engine's renderer is "kestro". After Google Benchmark's own report,
// main prints "ratio <scene> <peer> <this/peer>" for every scene and peer (below 1 is faster).
#pragma once

#include <benchmark/benchmark.h>

// The surface every scene draws into.
constexpr int KESTRO_BENCH_WIDTH = 1400;
constexpr int KESTRO_BENCH_HEIGHT = 800;

// A check that main runs before the timings; it prints its own lines.
using KestroBenchCheck = void (*)();
bool KestroRegisterCheck(KestroBenchCheck check);
