#pragma once
// Folds what a renderer draws from into one value, so the render pipeline can tell a renderer
// that kept still from one that changed without drawing it. Enough to tell states of one renderer
// apart from frame to frame; not for anything adversarial.

#include <cstdint>
#include <cstring>

namespace engine {

class StampHasher {
public:
    StampHasher& Word(std::uint64_t w) {
        h_ = (h_ ^ w) * 0x100000001B3ull * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
        return *this;
    }
    StampHasher& Float(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return Word(bits);
    }
    StampHasher& Pointer(const void* p) { return Word(reinterpret_cast<std::uintptr_t>(p)); }
    // Never 0, which stands for "cannot tell".
    std::uint64_t value() const { return h_ | 1; }

private:
    std::uint64_t h_ = 0x632BE59BD9B4E019ull;
};

}  // namespace engine
