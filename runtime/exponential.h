#pragma once
// The exponential of the power's fast path. Always inlined, so that each
// FMA variant of the power gets its own fused multiply-adds.

#include <cmath>
#include <cstdint>

#include "runtime/double_double.h"

namespace runtime::detail {

// 2^(j/64) as double-doubles (scripts/exponential_table.cpp).
inline constexpr DoubleDouble kExp2Table[64] = {
    {0x1p+0, 0x0p+0},
    {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.1429aaea92dep+0, -0x1.32fbf9af1369ep-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80dp-59},
    {0x1.486a2b5c13cdp+0, 0x1.3c1a3b69062fp-56},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6623882552225p+0, -0x1.bb60987591c34p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.97d829fde4e5p+0, -0x1.d185b7c1b85d1p-54},
    {0x1.9c49182a3f09p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6bp-54},
    {0x1.f50765b6e454p+0, 0x1.9d3e12dd8a18bp-54},
    {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55},
};

// The exponential of w = hi + lo, |hi| <= 745.14, |lo| <= 2.01u |hi| (lo
// need not be hi's rounding error: the power passes y log|x| unsummed), as
// (value, exponent): value in [0.99, 2) within kExponentialBound of it,
// relative, times 2^exponent.
//
// Error (u = 2^-53). k = round(RN(hi 64/ln 2)), |k| <= 68802 < 2^17 (the
// shifter rounds exactly); 64/ln 2 rounded (2^-55.98) leaves |hi - k ln(2)/64|
// <= ln(2)/128 + 2^-42.9. kh + ke = k Hi exactly (fma); hi - kh is exact
// (for k != 0 both have one sign and lie within a factor of two); twoSum is
// exact. The roundings of b = (lo - ke) - k Lo: lo - ke < 2^-41.3, its
// rounding 2^-94; k Lo <= 2^-45.2, 2^-98.2; the difference 2^-94; and
// k (ln(2)/64 - Hi - Lo) <= 68802 2^-116.4. So r.hi + r.lo = w - k ln(2)/64
// + d, |d| <= 2^-92.9, |r.hi| <= R = 2^-7.529, |r.lo| <= 2^-61.
// exp(r) - 1 as p.hi + p.lo, p.hi = q.hi, p.lo the rest: q.hi + q.lo = r.hi
// + RN(r.hi^2)/2 exactly; truncation r^9/9! <= 2^-86.2; rest in double (r2
// 2^-79.1, r2 rh 2^-78.6, 1/6 rounded 2^-79.2, the two fmas 2^-78.6 each,
// the product 2^-79): 2^-76.23; rest from r.hi alone: |r.lo| (e^R - 1 - R)
// <= 2^-77.06; r2e and r.lo^2: below 2^-118; the three sums of p.lo (each
// below 2^-25): 3 2^-79. So 1 + p within 2^-75.26 of exp(r.hi + r.lo),
// relative (over e^-R). T (1 + p) for the table's T = 2^(j/64) (2^-107.6):
// T.hi p.hi = ph + pe exactly, T.hi + ph = s exactly (fastTwoSum); T.hi p.lo
// (below 2^-24.2) rounded 2^-78, and so is its sum with the small terms
// s.lo + pe + T.lo (1 + q.hi) (below 2^-51, their roundings 2^-104);
// relative to the value (>= 0.99 T): 2^-77.98 each. T.lo pLo dropped:
// 2^-78.1. d: 2^-92.9. Total 2^-74.63, below kExponentialBound = 2^-74.42.
struct Exponential {
    DoubleDouble value;
    int exponent;
};

[[gnu::always_inline]] inline Exponential exponential(DoubleDouble w) {
    constexpr double kLn2By64Hi = 0x1.62e42fefa39efp-7;
    constexpr double kLn2By64Lo = 0x1.abc9e3b39803fp-62;
    constexpr double k64ByLn2 = 0x1.71547652b82fep+6;
    // w = k ln(2)/64 + r, |r| <= ln(2)/128 (a little more: k is rounded
    // from an inexact quotient).
    // Rounded to an integer by the shifter 1.5 * 2^52 (|w| 64/ln 2 < 2^17):
    // two additions where nearbyint would be a call.
    constexpr double kShifter = 0x1.8p52;
    const double k = (w.hi * k64ByLn2 + kShifter) - kShifter;
    const double kh = k * kLn2By64Hi;
    const double ke = std::fma(k, kLn2By64Hi, -kh);
    const DoubleDouble r = twoSum(w.hi - kh, (w.lo - ke) - k * kLn2By64Lo);
    // exp(r) = 1 + r + r^2/2 + r^3 (1/6 + r/24 + ... + r^5/8!).
    const double rh = r.hi;
    const double r2 = rh * rh;
    const double r2e = std::fma(rh, rh, -r2) + 2.0 * rh * r.lo;
    const double rest = r2 * rh *
                        std::fma(r2, std::fma(rh, 1.0 / 40320, 1.0 / 5040) * r2 + std::fma(rh, 1.0 / 720, 1.0 / 120),
                                 std::fma(rh, 1.0 / 24, 1.0 / 6));
    const DoubleDouble q = fastTwoSum(rh, 0.5 * r2);
    const double pLo = q.lo + (r.lo + (0.5 * r2e + rest));
    // T exp(r) = T.hi + T.hi q.hi + (T.hi pLo + T.lo (1 + q.hi)), T.lo pLo
    // dropped: the leading sum is ready long before pLo, and the value only
    // waits for one more addition.
    const auto ki = static_cast<std::int64_t>(k);
    const DoubleDouble t = kExp2Table[ki & 63];
    const double ph = t.hi * q.hi;
    const double pe = std::fma(t.hi, q.hi, -ph);
    const DoubleDouble s = fastTwoSum(t.hi, ph);
    const double small = s.lo + (pe + std::fma(t.lo, q.hi, t.lo));
    const DoubleDouble value = fastTwoSum(s.hi, t.hi * pLo + small);
    return {value, static_cast<int>(ki >> 6)};  // floor(k / 64)
}

}  // namespace runtime::detail
