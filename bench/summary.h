#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

// Whether a run stopped short (an error, or a skip): Google Benchmark 1.8
// replaced the flag error_occurred with the reason skipped, zero for a full run.
template <typename R>
bool StoppedShort(const R& run)
{
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped) {};
    else
        return run.error_occurred;
}

// Prints the aggregates of each benchmark as the console does, then one table
// of every user counter: its median, lowest and highest over the repetitions.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !StoppedShort(run)) {
                Row& row = Find(run);
                for (const auto& [name, counter] : run.counters)
                    row.values[name].push_back(counter.value);
            }
            // one repetition has no aggregates, so it is shown itself
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        out << "\n| benchmark | figure | median | lowest | highest | runs |\n"
               "|---|---|---:|---:|---:|---:|\n";
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
        for (Row& row : rows) {
            for (auto& [name, values] : row.values) {
                std::sort(values.begin(), values.end());
                const std::size_t n = values.size();
                const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
                char line[256];
                std::snprintf(line, sizeof line, "| %s | %s | %.4g | %.4g | %.4g | %zu |\n",
                              row.benchmark.c_str(), name.c_str(), median, values.front(), values.back(), n);
                out << line;
            }
        }
        out.flush();
    }

private:
    struct Row {
        std::pair<std::int64_t, std::int64_t> order;
        std::string benchmark;
        std::map<std::string, std::vector<double>> values;
    };

    // the row of a benchmark with its arguments, in the order of registration
    Row& Find(const Run& run)
    {
        const std::pair order{run.family_index, run.per_family_instance_index};
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.order == order; });
        if (row != rows.end())
            return *row;
        const auto& name = run.run_name;
        return rows.emplace_back(Row{order, name.function_name + (name.args.empty() ? "" : "/" + name.args), {}});
    }

    std::vector<Row> rows;
};

// Runs the benchmarks the command line selects and reports them with the summary.
inline int RunWithSummary(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace Bench
