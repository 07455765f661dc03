// The libFuzzer entry of one target, chosen when the fuzz build compiles it
// (LEXIBO_FUZZ_TARGET, the target's corpus name).

#include <cstddef>
#include <cstdint>

#include "targets/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Target target = fuzz::TargetNamed(LEXIBO_FUZZ_TARGET);
    target(data, size);
    return 0;
}
