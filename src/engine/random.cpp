#include "platform/engine/random.h"

#include <cmath>

namespace engine::Random {

namespace {
// xorshift128: small, fast, and the same sequence on every platform for a given seed.
struct State {
    std::uint32_t x, y, z, w;
};
State state{123456789u, 362436069u, 521288629u, 88675123u};

std::uint32_t Next() {
    const std::uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}
}  // namespace

void InitState(std::uint32_t seed) {
    // Spread the seed over the state with the usual multiplier so nearby seeds diverge.
    state.x = seed;
    state.y = state.x * 1812433253u + 1;
    state.z = state.y * 1812433253u + 1;
    state.w = state.z * 1812433253u + 1;
    if ((state.x | state.y | state.z | state.w) == 0) state.w = 1;
    for (int i = 0; i < 8; ++i) Next();
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine::Random
