// One executable for every benchmark: scripts/bench runs it in a release build.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
