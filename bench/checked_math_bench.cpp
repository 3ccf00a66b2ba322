// The checked math layer against the plain library call: the plot maps every stored report
// through a cosine, so the check must cost little beside the call itself.

#include "common/math_errors.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_PlainCos(benchmark::State& state) {
    double x = 0.65;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::cos(x));
        x += 1e-9;
    }
}
BENCHMARK(BM_PlainCos);

void BM_CheckedCos(benchmark::State& state) {
    double x = 0.65;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zt::math::cos(x));
        x += 1e-9;
    }
}
BENCHMARK(BM_CheckedCos);

} // namespace
