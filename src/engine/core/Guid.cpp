/*
 * Builds each id from two 64-bit outputs of one shared generator and formats them as text. Both
 * outputs are drawn under one lock, so concurrent calls can't interleave within an id; the fixed
 * bits and the text are made outside it, on local values.
 */
#include "engine/core/Guid.h"

#include <mutex>
#include <random>

namespace ad {
namespace {

// SplitMix64 over a counter: every output of one sequence differs, so ids repeat only by
// the seeds of two runs colliding.
struct GuidSource {
    std::mutex mutex;
    std::uint64_t x = 0;

    GuidSource() {
        std::random_device rd;
        x = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }
    std::uint64_t Next() {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

GuidSource& Source() {
    static GuidSource source;
    return source;
}

}  // namespace

std::string NewGuid() {
    std::uint64_t hi, lo;
    {
        GuidSource& src = Source();
        std::lock_guard lock(src.mutex);
        hi = src.Next();
        lo = src.Next();
    }
    // The version is the top digit of the low 16 bits, which print as the third group.
    hi = (hi & ~0xF000ull) | 0x4000ull;                  // version 4
    // The two random bits left below 10 make this digit 8, 9, a or b.
    lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);  // variant 10xx
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(36, '-');
    int pos = 0;
    auto put = [&](std::uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) {
            // Steps over the dashes already in the string.
            if (pos == 8 || pos == 13 || pos == 18 || pos == 23) ++pos;
            out[static_cast<std::size_t>(pos++)] = kHex[(v >> (i * 4)) & 0xF];
        }
    };
    put(hi, 16);
    put(lo, 16);
    return out;
}

void SeedGuidSource(std::uint64_t seed) {
    GuidSource& src = Source();
    std::lock_guard lock(src.mutex);
    src.x = seed;
}

}  // namespace ad
