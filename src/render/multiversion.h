#pragma once
// The rasteriser's innermost loops are built twice on x86-64, for AVX2 and for any x86-64 (SSE2),
// and the program picks one for the processor when it starts. The thread sanitizer's runtime is
// not up yet when that choice runs, so its builds (and other processors) keep the one version.
// clang 14 still refuses the 256-bit vector helpers in the cloned loops ("changes the ABI"), so
// its builds (the fuzz build) keep the one version too.

#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && !defined(__clang__)
#define LEXIBO_MULTIVERSION __attribute__((target_clones("avx2", "default")))
#else
#define LEXIBO_MULTIVERSION
#endif
