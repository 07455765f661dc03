#pragma once
// One generator for the whole engine, seedable from the command line and in tests.

#include <cstdint>

namespace engine::Random {
void InitState(std::uint32_t seed);
int Range(int minInclusive, int maxExclusive);  // min when max <= min
float Range(float minInclusive, float maxInclusive);
float value();  // [0, 1], both included
}  // namespace engine::Random
