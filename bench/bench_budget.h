#pragma once
// Budgets: a benchmark that has one compares its figure in the run; a miss is judged only in a
// budget run (`lexibo_bench --budgets`), where it fails the program. Plain and smoke runs report
// the figure and judge nothing, so a slow or loaded machine never fails them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

// Whether this run judges budgets.
bool JudgingBudgets();
void SetJudgingBudgets(bool judging);

// A figure over its budget: in a budget run the benchmark ends in error (and the program exits
// non-zero); otherwise only a label on its line.
void MissedBudget(benchmark::State& state, const std::string& what);

// Times the iterations of a benchmark from its creation to Judge, which reports the time per
// iteration as a share of the budget ("of_budget") and judges it.
class Budget {
public:
    Budget(double secondsPerIteration, std::string what);
    void Judge(benchmark::State& state) const;

private:
    double seconds_;
    std::string what_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace bench
