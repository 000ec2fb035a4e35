#include <cpuid.h>

#include <cstdint>

#include "engine/sum_kernels.h"

// The level is read from cpuid directly: compilers differ in which features
// __builtin_cpu_supports knows. A level needs every feature that -march
// builds for it may use, and the operating system's saving of the wider
// registers.

namespace engine {

namespace {

// The registers cpuid gives for a leaf, zeros for a leaf the processor lacks.
struct Registers {
    unsigned a = 0, b = 0, c = 0, d = 0;
};

Registers cpuid(unsigned leaf) {
    Registers r;
    const unsigned top = static_cast<unsigned>(__get_cpuid_max(leaf & 0x80000000u, nullptr));
    if (top >= leaf) __cpuid_count(leaf, 0, r.a, r.b, r.c, r.d);
    return r;
}

bool all(unsigned bits, unsigned wanted) { return (bits & wanted) == wanted; }

// The register state the operating system saves (XCR0).
std::uint64_t savedState() {
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (std::uint64_t{hi} << 32) | lo;
}

Level widest() {
    const Registers basic = cpuid(1), extended = cpuid(7), more = cpuid(0x80000001u);
    // x86-64-v2, and v3's own features: AVX, AVX2, BMI1, BMI2, F16C, FMA,
    // LZCNT, MOVBE, XSAVE; the OS saving SSE and AVX state.
    const bool v3 = all(basic.c, bit_SSE3 | bit_SSSE3 | bit_CMPXCHG16B | bit_SSE4_1 | bit_SSE4_2 | bit_POPCNT |
                                     bit_FMA | bit_MOVBE | bit_XSAVE | bit_OSXSAVE | bit_AVX | bit_F16C) &&
                    all(more.c, bit_LAHF_LM | bit_ABM) && all(extended.b, bit_BMI | bit_AVX2 | bit_BMI2) &&
                    all(static_cast<unsigned>(savedState()), 0x6);
    if (!v3) return Level::Base;
    // AVX-512 F, BW, CD, DQ and VL; the OS saving the mask and upper ZMM state.
    const bool v4 = all(extended.b, bit_AVX512F | bit_AVX512BW | bit_AVX512CD | bit_AVX512DQ | bit_AVX512VL) &&
                    all(static_cast<unsigned>(savedState()), 0xe6);
    return v4 ? Level::V4 : Level::V3;
}

}  // namespace

Level level() {
    static const Level l = widest();
    return l;
}

}  // namespace engine
