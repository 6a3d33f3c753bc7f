#pragma once

#include <QtGlobal>

#include <cstdint>
#include <random>

namespace vx
{

// The program's one source of randomness: uniform values in [0, 1), seeded once at
// start-up (or by a test or `vexbook --seed`). The same seed gives the same sequence on
// every platform: the engine is fully specified and the conversion to [0, 1) is ours.
class RandomSource
{
public:
    explicit RandomSource(quint64 seed = 0)
        : m_engine(seed)
    {
    }

    void seed(quint64 value) { m_engine.seed(value); }

    // Uniform in [0, 1), 53 random bits.
    double Rnd() { return static_cast<double>(m_engine() >> 11) * (1.0 / 9007199254740992.0); }

    // Int(Rnd * n): uniform in 0 .. n-1 for n >= 1.
    int below(int n) { return static_cast<int>(Rnd() * n); }

private:
    std::mt19937_64 m_engine;
};

} // namespace vx
