#pragma once
// What the benchmarks measure with: wall-clock durations in milliseconds and the samples of a
// run, read back as percentiles or a mean; and the figure lines ./run bench gathers into its
// summary table.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// The processor time of the calling thread so far, in milliseconds: what a frame cost this
/// thread, whatever else the machine was doing meanwhile.
inline double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Stats {
    std::vector<double> samples;
    void add(double v) { samples.push_back(v); }
    /// The sample at fraction `q` of the sorted run (0.5 the median, 0.99 the 99th percentile).
    double at(double q) {
        std::sort(samples.begin(), samples.end());
        return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * samples.size()))];
    }
    double mean() const {
        double sum = 0;
        for (double s : samples) sum += s;
        return samples.empty() ? 0 : sum / samples.size();
    }
};

/// One figure for the summary of ./run bench, by its key there (like "frame_p99.board_drag").
/// Where several benchmarks give the same key, the summary shows the worst.
inline void figure(const char* key, double value) {
    std::printf("@figure %s %.4f\n", key, value);
    std::fflush(stdout);
}

}  // namespace bench
