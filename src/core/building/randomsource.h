#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>

namespace vx
{

// The program's one source of randomness: uniform values in [0, 1), seeded once at
// start-up (or by a test or `vexbook --seed`). The generator is xoshiro256** seeded through
// splitmix64: small, fast and fully specified, so the same seed gives the same sequence
// (and the same puzzles) on every platform.
class RandomSource
{
public:
    explicit RandomSource(quint64 seed = 0) { this->seed(seed); }

    void seed(quint64 value)
    {
        for (auto &word : m_state) {
            value += 0x9E3779B97F4A7C15ull;
            quint64 z = value;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // Uniform in [0, 1), 53 random bits.
    double Rnd() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    // Int(Rnd * n): uniform in 0 .. n-1 for n >= 1.
    int below(int n) { return static_cast<int>(Rnd() * n); }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }

    quint64 next()
    {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    std::array<quint64, 4> m_state{};
};

} // namespace vx
