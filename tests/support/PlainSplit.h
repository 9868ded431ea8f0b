#pragma once
#include <algorithm>
#include <chrono>
#include <string>

// The yardstick of the line benchmarks: the same bytes read in socket-sized pieces and cut at
// each LF, with nothing done to the lines.
namespace bench {

// The bytes one socket read takes.
const int ReadSize = 4095;

// Reads the burst in pieces of ReadSize, cuts it at each LF; returns the non-empty lines.
long PlainSplit(const std::string& burst);

// The shortest of the rounds' times in seconds; lines gets what the last round returned.
template <class F>
double BestSeconds(int rounds, F run, long& lines)
{
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        lines = run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}
