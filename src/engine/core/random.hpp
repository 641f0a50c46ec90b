#pragma once
// The one source of chance. Seeded once per run; the same seed and inputs give the same game.

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    /// Uniform integer in [lo, hi] (inclusive); lo when hi < lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(engine_);
    }
    /// Uniform in [0, 1).
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    float range(float lo, float hi) { return lo + static_cast<float>(uniform()) * (hi - lo); }
    bool chance(double p) { return uniform() < p; }
    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

Random& random();  // the current context's source

}  // namespace eng
