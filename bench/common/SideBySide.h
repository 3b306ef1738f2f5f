#pragma once
// Times a measured step and its reference in turn within each iteration, so both share the
// machine's state (load, caches) at that moment; the "ratio" counter is measured over
// reference.

#include <benchmark/benchmark.h>

#include <chrono>

template <class Measured, class Reference>
void TimeSideBySide(benchmark::State& state, Measured measured, Reference reference) {
  double measuredSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    measured();
    const auto middle = std::chrono::steady_clock::now();
    reference();
    const auto end = std::chrono::steady_clock::now();
    measuredSeconds += std::chrono::duration<double>(middle - start).count();
    referenceSeconds += std::chrono::duration<double>(end - middle).count();
  }
  state.counters["ratio"] = referenceSeconds > 0 ? measuredSeconds / referenceSeconds : 0;
}
