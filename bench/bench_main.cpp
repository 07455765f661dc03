// The benchmark program's main: Google Benchmark's own, plus `--budgets` (judge every budget),
// and an exit code that says whether every benchmark ran without error, so a broken benchmark
// or, in a budget run, a missed budget fails the program.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "bench_budget.h"

namespace bench {

namespace {
bool judging = false;

// The console report, counting the runs that ended in error.
class CountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) errors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
};
}  // namespace

bool JudgingBudgets() { return judging; }
void SetJudgingBudgets(bool judge) { judging = judge; }

void MissedBudget(benchmark::State& state, const std::string& what) {
    if (judging) {
        state.SkipWithError(("over budget: " + what).c_str());
    } else {
        state.SetLabel("over budget: " + what);
    }
}

Budget::Budget(double secondsPerIteration, std::string what)
    : seconds_(secondsPerIteration), what_(std::move(what)) {}

void Budget::Judge(benchmark::State& state) const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const double perIteration =
        seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["of_budget"] = perIteration / seconds_;
    if (perIteration > seconds_) MissedBudget(state, what_);
}

}  // namespace bench

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--budgets") == 0) {
            bench::SetJudgingBudgets(true);
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    bench::CountingReporter reporter;
    const auto ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) return 1;
    return reporter.errors == 0 ? 0 : 1;
}
