#pragma once
// The exact products need fused multiply-adds: one instruction on
// processors that have it, a slow library routine elsewhere, with the same
// exact results. A function marked RUNTIME_FMA_VARIANTS is built both ways
// and the loader picks one, once (an ifunc); its helpers are always
// inlined, so that each variant gets its own. Under the sanitizers an ifunc
// resolver would run before their runtime is up: there the plain build
// alone serves.
#if defined(__x86_64__) && !defined(INTEGRALI_SANITIZED)
#define RUNTIME_FMA_VARIANTS __attribute__((target_clones("fma", "default")))
#else
#define RUNTIME_FMA_VARIANTS
#endif

// The same for a rare slow path, kept out of line so that the hot path
// that calls it saves no registers for it. clang takes no other attribute
// beside target_clones: there it is the plain build.
#if defined(__clang__)
#define RUNTIME_COLD_FMA_VARIANTS [[gnu::noinline, gnu::cold]]
#else
#define RUNTIME_COLD_FMA_VARIANTS RUNTIME_FMA_VARIANTS [[gnu::noinline, gnu::cold]]
#endif
