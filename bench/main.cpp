// Runs every registered benchmark, then prints the ratio of this engine's time to each peer's.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench.h"

namespace {

std::vector<KestroBenchCheck>& Checks() {
    static std::vector<KestroBenchCheck> checks;
    return checks;
}

// Keeps the fastest real time per iteration of every benchmark (over repetitions: the machine may
// be busy with other work) while the console shows the runs as usual. per iteration of every run
// while the console shows them as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<std::string, double>> times; // scene -> renderer -> time

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.benchmark_name();
            size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            std::string renderer = name.substr(slash + 1);
            size_t extra = renderer.find('/');
            if (extra != std::string::npos) renderer.resize(extra);
            double& best = times[name.substr(0, slash)][renderer];
            double time = run.GetAdjustedRealTime();
            if (best == 0 || time < best) best = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

bool KestroRegisterCheck(KestroBenchCheck check) {
    Checks().push_back(check);
    return true;
}

// The C library's heap is held for the whole run, the same for this engine and its peers. By
// default it moves its thresholds as large blocks are freed: whether a surface comes from the heap
// or from a fresh mapping, and whether a freed tree of 10,000 frames goes back to the system (for
// the next run to fault in again page by page), would then depend on which benchmark or check ran
// before, not on the work measured. Memory-bound scenes took twice the time in one case.
void HoldHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

int main(int argc, char** argv) {
    HoldHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (KestroBenchCheck check : Checks()) check();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A line of its own first: the console report may end with a pending colour reset.
    std::printf("\n");
    std::fflush(stdout);
    for (const auto& [scene, renderers] : reporter.times) {
        auto own = renderers.find("kestro");
        if (own == renderers.end()) continue;
        for (const auto& [peer, time] : renderers)
            if (peer != "kestro" && time > 0)
                std::printf("ratio %s %s %.3f\n", scene.c_str(), peer.c_str(), own->second / time);
    }
    return 0;
}
