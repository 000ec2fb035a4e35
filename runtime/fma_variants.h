#pragma once
// The exact products need fused multiply-adds: one instruction on
// processors that have it, a slow library routine elsewhere, with the same
// exact results. A function marked RUNTIME_FMA_VARIANTS is built both ways
// and the loader picks one, once (an ifunc); its helpers are always
// inlined, so that each variant gets its own. The plain build alone serves
// under the sanitizers, where an ifunc resolver would run before their
// runtime is up, and with clang: clang 14 builds a function declared before
// without target_clones as its first variant only, for every processor.
#if defined(__x86_64__) && !defined(__clang__) && !defined(INTEGRALI_SANITIZED)
#define RUNTIME_FMA_VARIANTS __attribute__((target_clones("fma", "default")))
#else
#define RUNTIME_FMA_VARIANTS
#endif

// The same for a rare slow path, kept out of line so that the hot path
// that calls it saves no registers for it.
#define RUNTIME_COLD_FMA_VARIANTS RUNTIME_FMA_VARIANTS [[gnu::noinline, gnu::cold]]
