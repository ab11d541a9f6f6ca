// Random test work that a seed repeats: the same numbers from a seed on every platform (the standard
// distributions may differ), so a failure named with its seed runs again as it ran.
#pragma once

#include <QtGlobal>

namespace testkit {

class SeededRandom {
public:
    explicit SeededRandom(quint64 seed) : m_state(seed) {}
    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 m_state;
};

}  // namespace testkit
