// Building every master-data table from nothing: parse the embedded data into fresh tables.
// This file also holds the benchmark runner's main().
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/EmbeddedData.h"
#include "masterdata/Tables.h"

namespace {

void BM_BuildAllTables(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const auto& t : ad::md::AllTables())
            if (ad::data::Has(t.name)) rows += t.build();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildAllTables)->Unit(benchmark::kMillisecond);

void BM_BuildTable(benchmark::State& state, const ad::md::TableEntry* t) {
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = t->build();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

int main(int argc, char** argv) {
    // One benchmark per table whose data is in the build.
    for (const auto& t : ad::md::AllTables())
        if (ad::data::Has(t.name))
            benchmark::RegisterBenchmark((std::string("BM_BuildTable/") + t.name).c_str(), BM_BuildTable, &t)
                ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
