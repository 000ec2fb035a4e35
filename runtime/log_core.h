#pragma once
// The fast logarithms shared by the logarithm and the power: log(x) as a
// double-double, within kQuickLogBound or kFastLogBound of it, relative
// (error_bounds.h). The functions are always inlined, so each caller's FMA
// variant gets its own fused multiply-adds.

#include <bit>
#include <cmath>
#include <cstdint>

namespace runtime::detail {

// A number as hi + lo, |lo| at most about half an ulp of hi.
struct DoubleDouble {
    double hi;
    double lo;
};

[[gnu::always_inline]] inline DoubleDouble fastTwoSum(double a, double b) {  // |a| >= |b| or a == 0
    const double s = a + b;
    return {s, b - (s - a)};
}

[[gnu::always_inline]] inline DoubleDouble twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

[[gnu::always_inline]] inline DoubleDouble add(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble s = twoSum(a.hi, b.hi);
    return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

[[gnu::always_inline]] inline DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
    const double p = a.hi * b.hi;
    const double error = std::fma(a.hi, b.hi, -p);
    return fastTwoSum(p, error + (a.hi * b.lo + a.lo * b.hi));
}

// For each of 256 intervals of the significand m (halved from sqrt(2) on,
// so that z = m or m/2 lies in [0.707, 1.414)): c near 1/z, a multiple of
// 2^-8, so that z c - 1 (below 2^-7.7) is exact, and -log(c) as hi + lo, hi a
// multiple of 2^-43, so that e ln(2) + hi is exact for the 42-bit ln(2)
// below (scripts/logarithm_table.cpp computes them with MPFR).
struct LogEntry {
    double c;
    double minusLogHi;
    double minusLogLo;
};

inline constexpr LogEntry kLogTable[256] = {
    {0x1p+0, 0x0p+0, -0x0p+0},
    {0x1.fep-1, 0x1.008055958p-8, 0x1.166afcb31c67bp-45},
    {0x1.fcp-1, 0x1.010157589p-7, -0x1.0c76b999d2be8p-46},
    {0x1.fap-1, 0x1.82448a389p-7, -0x1.75577da74f64p-45},
    {0x1.f8p-1, 0x1.0205658938p-6, -0x1.3dc5b06e2f7d2p-45},
    {0x1.f6p-1, 0x1.432a92598p-6, 0x1.98139928637fep-47},
    {0x1.f4p-1, 0x1.8492528c9p-6, -0x1.aa0ba325a0c34p-45},
    {0x1.f2p-1, 0x1.c63d2ec148p-6, 0x1.578c63f9eb2f3p-45},
    {0x1.fp-1, 0x1.0415d89e74p-5, 0x1.111c05cf1d753p-47},
    {0x1.eep-1, 0x1.252f32f8dp-5, 0x1.83e9ae021b67bp-45},
    {0x1.ecp-1, 0x1.466aed42ep-5, -0x1.c167375bdfd28p-45},
    {0x1.eap-1, 0x1.67c94f2d4cp-5, -0x1.29efbec19afa2p-47},
    {0x1.e8p-1, 0x1.894aa149fcp-5, -0x1.97995d05a267dp-46},
    {0x1.e6p-1, 0x1.aaef2d0fbp-5, 0x1.0fc1a353bb42ep-45},
    {0x1.e4p-1, 0x1.ccb73cdddcp-5, -0x1.a68f247d82807p-46},
    {0x1.e2p-1, 0x1.eea31c006cp-5, -0x1.e113e4fc93b7bp-47},
    {0x1.ep-1, 0x1.08598b59e4p-4, -0x1.7e5dd7009902cp-46},
    {0x1.ep-1, 0x1.08598b59e4p-4, -0x1.7e5dd7009902cp-46},
    {0x1.dep-1, 0x1.1973bd1466p-4, -0x1.5325d560d9e9bp-45},
    {0x1.dcp-1, 0x1.2aa04a4472p-4, -0x1.0b6e8ae9c697dp-45},
    {0x1.dap-1, 0x1.3bdf5a7d1ep-4, 0x1.cc85ea5db4ed7p-45},
    {0x1.d8p-1, 0x1.4d3115d208p-4, -0x1.53a2582f4e1efp-48},
    {0x1.d6p-1, 0x1.5e95a4d97ap-4, -0x1.c69063c5d1d1ep-45},
    {0x1.d4p-1, 0x1.700d30aeacp-4, 0x1.c1e8da99ded32p-49},
    {0x1.d4p-1, 0x1.700d30aeacp-4, 0x1.c1e8da99ded32p-49},
    {0x1.d2p-1, 0x1.8197e2f40ep-4, 0x1.f80dcf96ffdf7p-47},
    {0x1.dp-1, 0x1.9335e5d594p-4, 0x1.3115c3abd47dap-45},
    {0x1.cep-1, 0x1.a4e7640b1cp-4, -0x1.e42b6b94407c8p-47},
    {0x1.ccp-1, 0x1.b6ac88dad6p-4, -0x1.390802bf768e5p-46},
    {0x1.ccp-1, 0x1.b6ac88dad6p-4, -0x1.390802bf768e5p-46},
    {0x1.cap-1, 0x1.c885801bc4p-4, 0x1.646d1c65aacd3p-45},
    {0x1.c8p-1, 0x1.da72763844p-4, 0x1.a89401fa71733p-46},
    {0x1.c6p-1, 0x1.ec739830a2p-4, -0x1.dc068afe645ep-45},
    {0x1.c4p-1, 0x1.fe89139dbep-4, -0x1.534d64fa10afdp-45},
    {0x1.c4p-1, 0x1.fe89139dbep-4, -0x1.534d64fa10afdp-45},
    {0x1.c2p-1, 0x1.08598b59e4p-3, -0x1.7e5dd7009902cp-45},
    {0x1.cp-1, 0x1.1178e8227ep-3, 0x1.1ef78ce2d07f2p-45},
    {0x1.bep-1, 0x1.1aa2b7e23fp-3, 0x1.ca78e44389934p-45},
    {0x1.bep-1, 0x1.1aa2b7e23fp-3, 0x1.ca78e44389934p-45},
    {0x1.bcp-1, 0x1.23d712a49cp-3, 0x1.00d238fd3df5cp-46},
    {0x1.bap-1, 0x1.2d1610c868p-3, 0x1.39d6ccb81b4a1p-47},
    {0x1.b8p-1, 0x1.365fcb0159p-3, 0x1.62fa8234b7289p-51},
    {0x1.b8p-1, 0x1.365fcb0159p-3, 0x1.62fa8234b7289p-51},
    {0x1.b6p-1, 0x1.3fb45a5993p-3, -0x1.cd1d87e6a354dp-45},
    {0x1.b4p-1, 0x1.4913d8333bp-3, 0x1.5837954fdb678p-45},
    {0x1.b2p-1, 0x1.527e5e4a1bp-3, 0x1.633e8e5697dc7p-45},
    {0x1.b2p-1, 0x1.527e5e4a1bp-3, 0x1.633e8e5697dc7p-45},
    {0x1.bp-1, 0x1.5bf406b544p-3, -0x1.27023eb68981cp-46},
    {0x1.aep-1, 0x1.6574ebe8c1p-3, 0x1.9cf8b2c3c2e78p-46},
    {0x1.aep-1, 0x1.6574ebe8c1p-3, 0x1.9cf8b2c3c2e78p-46},
    {0x1.acp-1, 0x1.6f0128b757p-3, -0x1.5118de59c21e1p-45},
    {0x1.aap-1, 0x1.7898d85445p-3, -0x1.c661070914305p-46},
    {0x1.a8p-1, 0x1.823c16551ap-3, 0x1.e0ddb9a631e83p-46},
    {0x1.a8p-1, 0x1.823c16551ap-3, 0x1.e0ddb9a631e83p-46},
    {0x1.a6p-1, 0x1.8beafeb39p-3, -0x1.73d54aae92cd1p-47},
    {0x1.a4p-1, 0x1.95a5adcf7p-3, 0x1.7f22858a0ff6fp-47},
    {0x1.a4p-1, 0x1.95a5adcf7p-3, 0x1.7f22858a0ff6fp-47},
    {0x1.a2p-1, 0x1.9f6c407089p-3, 0x1.9904d6865817ap-45},
    {0x1.ap-1, 0x1.a93ed3c8aep-3, -0x1.8724350562169p-45},
    {0x1.ap-1, 0x1.a93ed3c8aep-3, -0x1.8724350562169p-45},
    {0x1.9ep-1, 0x1.b31d8575bdp-3, -0x1.c358d4eace1aap-47},
    {0x1.9cp-1, 0x1.bd087383bep-3, -0x1.d4bc4595412b6p-45},
    {0x1.9cp-1, 0x1.bd087383bep-3, -0x1.d4bc4595412b6p-45},
    {0x1.9ap-1, 0x1.c6ffbc6f01p-3, -0x1.1ec72c5962bd2p-48},
    {0x1.98p-1, 0x1.d1037f2656p-3, -0x1.84a7e75b6f6e4p-47},
    {0x1.98p-1, 0x1.d1037f2656p-3, -0x1.84a7e75b6f6e4p-47},
    {0x1.96p-1, 0x1.db13db0d49p-3, -0x1.aff2af715b035p-45},
    {0x1.96p-1, 0x1.db13db0d49p-3, -0x1.aff2af715b035p-45},
    {0x1.94p-1, 0x1.e530effe71p-3, 0x1.212276041f43p-51},
    {0x1.92p-1, 0x1.ef5ade4ddp-3, -0x1.a211565bb8e11p-51},
    {0x1.92p-1, 0x1.ef5ade4ddp-3, -0x1.a211565bb8e11p-51},
    {0x1.9p-1, 0x1.f991c6cb3bp-3, 0x1.bcbecca0cdf3p-46},
    {0x1.9p-1, 0x1.f991c6cb3bp-3, 0x1.bcbecca0cdf3p-46},
    {0x1.8ep-1, 0x1.01eae5626c8p-2, -0x1.6f08c1485e94ap-46},
    {0x1.8cp-1, 0x1.07138604d58p-2, 0x1.89cdb16ed4e91p-48},
    {0x1.8cp-1, 0x1.07138604d58p-2, 0x1.89cdb16ed4e91p-48},
    {0x1.8ap-1, 0x1.0c42d67616p-2, 0x1.7188b163ceae9p-45},
    {0x1.8ap-1, 0x1.0c42d67616p-2, 0x1.7188b163ceae9p-45},
    {0x1.88p-1, 0x1.1178e8227e8p-2, -0x1.c210e63a5f01cp-45},
    {0x1.86p-1, 0x1.16b5ccbacf8p-2, 0x1.b9acdf7a51681p-45},
    {0x1.86p-1, 0x1.16b5ccbacf8p-2, 0x1.b9acdf7a51681p-45},
    {0x1.84p-1, 0x1.1bf99635a68p-2, 0x1.ca6ed5147bdb7p-45},
    {0x1.84p-1, 0x1.1bf99635a68p-2, 0x1.ca6ed5147bdb7p-45},
    {0x1.82p-1, 0x1.214456d0eb8p-2, 0x1.a87deba46baeap-47},
    {0x1.8p-1, 0x1.269621134d8p-2, 0x1.c93c1df5bb3b6p-45},
    {0x1.8p-1, 0x1.269621134d8p-2, 0x1.c93c1df5bb3b6p-45},
    {0x1.7ep-1, 0x1.2bef07cdc9p-2, 0x1.a9cfa4a5004f4p-45},
    {0x1.7ep-1, 0x1.2bef07cdc9p-2, 0x1.a9cfa4a5004f4p-45},
    {0x1.7cp-1, 0x1.314f1e1d36p-2, -0x1.8e27ad3213cb8p-45},
    {0x1.7cp-1, 0x1.314f1e1d36p-2, -0x1.8e27ad3213cb8p-45},
    {0x1.7ap-1, 0x1.36b6776be1p-2, 0x1.16ecdb0f177c8p-46},
    {0x1.7ap-1, 0x1.36b6776be1p-2, 0x1.16ecdb0f177c8p-46},
    {0x1.78p-1, 0x1.3c25277333p-2, 0x1.83b54b606bd5cp-46},
    {0x1.78p-1, 0x1.3c25277333p-2, 0x1.83b54b606bd5cp-46},
    {0x1.76p-1, 0x1.419b423d5e8p-2, 0x1.8e436ec90e09dp-47},
    {0x1.74p-1, 0x1.4718dc271c8p-2, -0x1.f27ce0967d675p-45},
    {0x1.74p-1, 0x1.4718dc271c8p-2, -0x1.f27ce0967d675p-45},
    {0x1.72p-1, 0x1.4c9e09e173p-2, -0x1.e20891b0ad8a4p-45},
    {0x1.72p-1, 0x1.4c9e09e173p-2, -0x1.e20891b0ad8a4p-45},
    {0x1.7p-1, 0x1.522ae0738ap-2, 0x1.ebe708164c759p-45},
    {0x1.7p-1, 0x1.522ae0738ap-2, 0x1.ebe708164c759p-45},
    {0x1.6ep-1, 0x1.57bf753c8dp-2, 0x1.fadedee5d40efp-46},
    {0x1.6ep-1, 0x1.57bf753c8dp-2, 0x1.fadedee5d40efp-46},
    {0x1.6cp-1, 0x1.5d5bddf596p-2, -0x1.a0b2a08a465dcp-47},
    {0x1.6cp-1, 0x1.5d5bddf596p-2, -0x1.a0b2a08a465dcp-47},
    {0x1.6ap-1, 0x1.630030b3abp-2, -0x1.db623e731aep-45},
    {0x1.6ap+0, -0x1.62c82f2b9c8p-2, 0x1.ab4242837568p-48},
    {0x1.69p+0, -0x1.5ff3070a79p-2, -0x1.e9e439f105039p-45},
    {0x1.68p+0, -0x1.5d1bdbf5808p-2, -0x1.ca508d8e0f72p-46},
    {0x1.67p+0, -0x1.5a42ab0f4dp-2, 0x1.e63af2df7ba69p-50},
    {0x1.66p+0, -0x1.57677174558p-2, -0x1.362a4d5b6506dp-45},
    {0x1.65p+0, -0x1.548a2c3addp-2, -0x1.3167e63081cf7p-45},
    {0x1.64p+0, -0x1.51aad872df8p-2, -0x1.684e49eb067d5p-49},
    {0x1.63p+0, -0x1.4ec97326p-2, -0x1.34d7aaf04d104p-45},
    {0x1.62p+0, -0x1.4be5f957778p-2, -0x1.41b6993293eep-47},
    {0x1.61p+0, -0x1.49006804008p-2, -0x1.d0cc00797c1d1p-46},
    {0x1.6p+0, -0x1.4618bc21c6p-2, 0x1.3d82f484c84ccp-46},
    {0x1.5fp+0, -0x1.432ef2a04e8p-2, -0x1.3b59b3a3a94dcp-50},
    {0x1.5ep+0, -0x1.404308686a8p-2, 0x1.c42f3ed820b3ap-50},
    {0x1.5dp+0, -0x1.3d54fa5c1f8p-2, 0x1.e0f1932e350e5p-47},
    {0x1.5cp+0, -0x1.3a64c556948p-2, 0x1.0b1c68651946p-45},
    {0x1.5bp+0, -0x1.3772662bfd8p-2, -0x1.6bc953ac4fddp-48},
    {0x1.5ap+0, -0x1.347dd9a988p-2, 0x1.5594dd4c58092p-45},
    {0x1.59p+0, -0x1.31871c9544p-2, -0x1.84fab94cecfd9p-46},
    {0x1.58p+0, -0x1.2e8e2bae12p-2, 0x1.67b1e99b72bd8p-45},
    {0x1.58p+0, -0x1.2e8e2bae12p-2, 0x1.67b1e99b72bd8p-45},
    {0x1.57p+0, -0x1.2b9303ab8ap-2, 0x1.6db12d6bfb0a5p-45},
    {0x1.56p+0, -0x1.2895a13de88p-2, 0x1.5ca14b6cfb03fp-46},
    {0x1.55p+0, -0x1.2596010df78p-2, 0x1.c610f76c57076p-46},
    {0x1.54p+0, -0x1.22941fbcf78p-2, -0x1.65a242853da76p-46},
    {0x1.53p+0, -0x1.1f8ff9e48ap-2, -0x1.7946c040cbe77p-45},
    {0x1.52p+0, -0x1.1c898c16998p-2, -0x1.fafbc68e75404p-46},
    {0x1.51p+0, -0x1.1980d2dd42p-2, -0x1.b7b3a7a361c9ap-45},
    {0x1.51p+0, -0x1.1980d2dd42p-2, -0x1.b7b3a7a361c9ap-45},
    {0x1.5p+0, -0x1.1675cababa8p-2, 0x1.f1fc63382a8fp-46},
    {0x1.4fp+0, -0x1.136870293a8p-2, -0x1.60bdb314c76e9p-47},
    {0x1.4ep+0, -0x1.1058bf9ae48p-2, -0x1.6a8c4fd055a66p-45},
    {0x1.4dp+0, -0x1.0d46b579ab8p-2, 0x1.69bf04df8f0d1p-47},
    {0x1.4cp+0, -0x1.0a324e2739p-2, -0x1.c6bee7ef4030ep-47},
    {0x1.4bp+0, -0x1.071b85fcd58p-2, -0x1.0d1d1707f97bep-46},
    {0x1.4bp+0, -0x1.071b85fcd58p-2, -0x1.0d1d1707f97bep-46},
    {0x1.4ap+0, -0x1.0402594b4dp-2, -0x1.036b89ef42d7fp-48},
    {0x1.49p+0, -0x1.00e6c45ad5p-2, -0x1.cc68d52e01203p-50},
    {0x1.48p+0, -0x1.fb9186d5e4p-3, 0x1.d572aab993c87p-47},
    {0x1.47p+0, -0x1.f550a564b8p-3, 0x1.323e3a09202fep-45},
    {0x1.46p+0, -0x1.ef0adcbdc6p-3, 0x1.b26b79c86af24p-45},
    {0x1.46p+0, -0x1.ef0adcbdc6p-3, 0x1.b26b79c86af24p-45},
    {0x1.45p+0, -0x1.e8c0252aa6p-3, 0x1.6805b80e8e6ffp-45},
    {0x1.44p+0, -0x1.e27076e2afp-3, -0x1.72f4f543fff1p-46},
    {0x1.43p+0, -0x1.dc1bca0abfp-3, 0x1.c14f9675ccce9p-46},
    {0x1.42p+0, -0x1.d5c216b4fcp-3, 0x1.1ba91bbca681bp-45},
    {0x1.42p+0, -0x1.d5c216b4fcp-3, 0x1.1ba91bbca681bp-45},
    {0x1.41p+0, -0x1.cf6354e09cp-3, -0x1.771239a07d55bp-45},
    {0x1.4p+0, -0x1.c8ff7c79aap-3, 0x1.7794f689f8434p-45},
    {0x1.3fp+0, -0x1.c2968558c2p-3, 0x1.cfd73dee38a4p-45},
    {0x1.3fp+0, -0x1.c2968558c2p-3, 0x1.cfd73dee38a4p-45},
    {0x1.3ep+0, -0x1.bc286742d9p-3, 0x1.94eb0318bb78fp-46},
    {0x1.3dp+0, -0x1.b5b519e8fbp-3, -0x1.691ba27fdc19ep-45},
    {0x1.3cp+0, -0x1.af3c94e80cp-3, 0x1.a4e633fcd9066p-52},
    {0x1.3bp+0, -0x1.a8becfc883p-3, 0x1.ce7a30de4630ep-48},
    {0x1.3bp+0, -0x1.a8becfc883p-3, 0x1.ce7a30de4630ep-48},
    {0x1.3ap+0, -0x1.a23bc1fe2bp-3, -0x1.58c64dc46c1eap-45},
    {0x1.39p+0, -0x1.9bb362e7ep-3, 0x1.1f2a8a1ce0ffcp-45},
    {0x1.38p+0, -0x1.9525a9cf45p-3, -0x1.ad1d904c1d4e3p-45},
    {0x1.38p+0, -0x1.9525a9cf45p-3, -0x1.ad1d904c1d4e3p-45},
    {0x1.37p+0, -0x1.8e928de887p-3, 0x1.5faad3b0a34adp-46},
    {0x1.36p+0, -0x1.87fa06520dp-3, 0x1.bbdbf7fdbfa09p-45},
    {0x1.35p+0, -0x1.815c0a1435p-3, -0x1.fab5a0dbfc63p-45},
    {0x1.35p+0, -0x1.815c0a1435p-3, -0x1.fab5a0dbfc63p-45},
    {0x1.34p+0, -0x1.7ab890210ep-3, 0x1.bdb9072534a58p-45},
    {0x1.33p+0, -0x1.740f8f5403p-3, -0x1.e9326cdfceabep-45},
    {0x1.33p+0, -0x1.740f8f5403p-3, -0x1.e9326cdfceabep-45},
    {0x1.32p+0, -0x1.6d60fe719dp-3, -0x1.0e46aa3b2e266p-46},
    {0x1.31p+0, -0x1.66acd4272bp-3, 0x1.5790900e4e1ebp-46},
    {0x1.3p+0, -0x1.5ff3070a79p-3, -0x1.e9e439f105039p-46},
    {0x1.3p+0, -0x1.5ff3070a79p-3, -0x1.e9e439f105039p-46},
    {0x1.2fp+0, -0x1.59338d9982p-3, -0x1.0ba68b7555d4ap-48},
    {0x1.2ep+0, -0x1.526e5e3a1bp-3, -0x1.0de8b90075b8fp-45},
    {0x1.2ep+0, -0x1.526e5e3a1bp-3, -0x1.0de8b90075b8fp-45},
    {0x1.2dp+0, -0x1.4ba36f39a5p-3, -0x1.79568981bcc36p-45},
    {0x1.2cp+0, -0x1.44d2b6ccb8p-3, 0x1.70cc16135783cp-46},
    {0x1.2cp+0, -0x1.44d2b6ccb8p-3, 0x1.70cc16135783cp-46},
    {0x1.2bp+0, -0x1.3dfc2b0eccp-3, -0x1.8a72a62b8c13fp-45},
    {0x1.2ap+0, -0x1.371fc201e9p-3, 0x1.178864d27543ap-48},
    {0x1.2ap+0, -0x1.371fc201e9p-3, 0x1.178864d27543ap-48},
    {0x1.29p+0, -0x1.303d718e48p-3, 0x1.680b5ce3ecb05p-50},
    {0x1.28p+0, -0x1.29552f81ffp-3, -0x1.48d301771c408p-45},
    {0x1.28p+0, -0x1.29552f81ffp-3, -0x1.48d301771c408p-45},
    {0x1.27p+0, -0x1.2266f190a6p-3, 0x1.4d20ab840e7f6p-45},
    {0x1.26p+0, -0x1.1b72ad52f6p-3, -0x1.e80a41811a396p-45},
    {0x1.26p+0, -0x1.1b72ad52f6p-3, -0x1.e80a41811a396p-45},
    {0x1.25p+0, -0x1.1478584674p-3, -0x1.563451027c75p-46},
    {0x1.24p+0, -0x1.0d77e7cd09p-3, 0x1.a699688e85bf4p-47},
    {0x1.24p+0, -0x1.0d77e7cd09p-3, 0x1.a699688e85bf4p-47},
    {0x1.23p+0, -0x1.0671512ca6p-3, 0x1.a47579cdc0a3dp-45},
    {0x1.22p+0, -0x1.fec9131dbep-4, -0x1.575545ca333f2p-45},
    {0x1.22p+0, -0x1.fec9131dbep-4, -0x1.575545ca333f2p-45},
    {0x1.21p+0, -0x1.f0a30c0116p-4, -0x1.5330be64b8b77p-47},
    {0x1.2p+0, -0x1.e27076e2bp-4, 0x1.a342c2af0003cp-45},
    {0x1.2p+0, -0x1.e27076e2bp-4, 0x1.a342c2af0003cp-45},
    {0x1.1fp+0, -0x1.d4313d66ccp-4, 0x1.9454379135713p-45},
    {0x1.1ep+0, -0x1.c5e548f5bcp-4, -0x1.d0c57585fbe06p-46},
    {0x1.1ep+0, -0x1.c5e548f5bcp-4, -0x1.d0c57585fbe06p-46},
    {0x1.1dp+0, -0x1.b78c82bb0ep-4, -0x1.b4210878cf032p-45},
    {0x1.1dp+0, -0x1.b78c82bb0ep-4, -0x1.b4210878cf032p-45},
    {0x1.1cp+0, -0x1.a926d3a4aep-4, 0x1.53935e85baac8p-45},
    {0x1.1bp+0, -0x1.9ab4246204p-4, 0x1.8a64826787061p-45},
    {0x1.1bp+0, -0x1.9ab4246204p-4, 0x1.8a64826787061p-45},
    {0x1.1ap+0, -0x1.8c345d631ap-4, 0x1.37c294d2f5668p-46},
    {0x1.1ap+0, -0x1.8c345d631ap-4, 0x1.37c294d2f5668p-46},
    {0x1.19p+0, -0x1.7da766d7b2p-4, 0x1.a66f776fe6ecap-45},
    {0x1.18p+0, -0x1.6f0d28ae56p-4, -0x1.69737c93373dap-45},
    {0x1.18p+0, -0x1.6f0d28ae56p-4, -0x1.69737c93373dap-45},
    {0x1.17p+0, -0x1.60658a9376p-4, 0x1.e789c422c7611p-45},
    {0x1.17p+0, -0x1.60658a9376p-4, 0x1.e789c422c7611p-45},
    {0x1.16p+0, -0x1.51b073f062p-4, 0x1.f025b61c65e57p-46},
    {0x1.15p+0, -0x1.42edcbea64p-4, -0x1.bc0eeea7c9acdp-46},
    {0x1.15p+0, -0x1.42edcbea64p-4, -0x1.bc0eeea7c9acdp-46},
    {0x1.14p+0, -0x1.341d7961bep-4, 0x1.c5edaccf913dfp-45},
    {0x1.14p+0, -0x1.341d7961bep-4, 0x1.c5edaccf913dfp-45},
    {0x1.13p+0, -0x1.253f62f0a2p-4, 0x1.7d20e092cb1fep-45},
    {0x1.12p+0, -0x1.16536eea38p-4, 0x1.47c5e768fa309p-46},
    {0x1.12p+0, -0x1.16536eea38p-4, 0x1.47c5e768fa309p-46},
    {0x1.11p+0, -0x1.075983598ep-4, -0x1.1c4c06d2999e2p-46},
    {0x1.11p+0, -0x1.075983598ep-4, -0x1.1c4c06d2999e2p-46},
    {0x1.1p+0, -0x1.f0a30c0118p-5, 0x1.d599e83368e91p-45},
    {0x1.1p+0, -0x1.f0a30c0118p-5, 0x1.d599e83368e91p-45},
    {0x1.0fp+0, -0x1.d276b8adbp-5, -0x1.6a423c78a64bp-46},
    {0x1.0fp+0, -0x1.d276b8adbp-5, -0x1.6a423c78a64bp-46},
    {0x1.0ep+0, -0x1.b42dd71198p-5, 0x1.c827ae5d6704cp-46},
    {0x1.0dp+0, -0x1.95c830ec9p-5, 0x1.c148297c5feb8p-45},
    {0x1.0dp+0, -0x1.95c830ec9p-5, 0x1.c148297c5feb8p-45},
    {0x1.0cp+0, -0x1.77458f632cp-5, -0x1.cfc4634f2a1eep-45},
    {0x1.0cp+0, -0x1.77458f632cp-5, -0x1.cfc4634f2a1eep-45},
    {0x1.0bp+0, -0x1.58a5bafc9p-5, 0x1.b2b739570ad39p-45},
    {0x1.0bp+0, -0x1.58a5bafc9p-5, 0x1.b2b739570ad39p-45},
    {0x1.0ap+0, -0x1.39e87b9fecp-5, 0x1.502b7f526feaap-48},
    {0x1.0ap+0, -0x1.39e87b9fecp-5, 0x1.502b7f526feaap-48},
    {0x1.09p+0, -0x1.1b0d98923cp-5, -0x1.97fc2ca2eec8ap-45},
    {0x1.09p+0, -0x1.1b0d98923cp-5, -0x1.97fc2ca2eec8ap-45},
    {0x1.08p+0, -0x1.f829b0e78p-6, -0x1.980267c7e09e4p-45},
    {0x1.07p+0, -0x1.b9fc027af8p-6, -0x1.197fbd465b759p-46},
    {0x1.07p+0, -0x1.b9fc027af8p-6, -0x1.197fbd465b759p-46},
    {0x1.06p+0, -0x1.7b91b07d58p-6, -0x1.88d5493faa639p-45},
    {0x1.06p+0, -0x1.7b91b07d58p-6, -0x1.88d5493faa639p-45},
    {0x1.05p+0, -0x1.3cea443468p-6, -0x1.2ba779a52b7eap-45},
    {0x1.05p+0, -0x1.3cea443468p-6, -0x1.2ba779a52b7eap-45},
    {0x1.04p+0, -0x1.fc0a8b0fcp-7, -0x1.f1e7cf6d3a69cp-50},
    {0x1.04p+0, -0x1.fc0a8b0fcp-7, -0x1.f1e7cf6d3a69cp-50},
    {0x1.03p+0, -0x1.7dc475f81p-7, -0x1.4edba4a25e0b1p-48},
    {0x1.03p+0, -0x1.7dc475f81p-7, -0x1.4edba4a25e0b1p-48},
    {0x1.02p+0, -0x1.fe02a6b1p-8, -0x1.9e23f0dda40e4p-46},
    {0x1.02p+0, -0x1.fe02a6b1p-8, -0x1.9e23f0dda40e4p-46},
    {0x1.01p+0, -0x1.ff00aa2bp-9, -0x1.0bc04a086b56ap-45},
    {0x1.01p+0, -0x1.ff00aa2bp-9, -0x1.0bc04a086b56ap-45},
    {0x1p+0, 0x0p+0, -0x0p+0},
};

inline constexpr double kLn2Hi = 0x1.62e42fefa39efp-1;
inline constexpr double kLn2Lo = 0x1.abc9e3b39803fp-56;

// x = 2^e z, z in [0.707, 1.414), with the table's entry for z.
struct Reduced {
    int e;
    double z;
    const LogEntry* entry;
};

[[gnu::always_inline]] inline Reduced reduce(double x) {
    int e = 0;
    if (x < 0x1p-1022) {  // subnormal: scale into the normal range
        x *= 0x1p52;
        e = -52;
    }
    const auto bits = std::bit_cast<std::uint64_t>(x);
    e += static_cast<int>(bits >> 52) - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const auto i = static_cast<unsigned>(fraction >> 44);
    // Arithmetic rather than a branch: the branch would be mispredicted on
    // half of the arguments of a typical range.
    const unsigned halved = i >= 106 ? 1u : 0u;
    e += static_cast<int>(halved);
    const std::uint64_t biased = 0x3ff - halved;
    return {e, std::bit_cast<double>(fraction | (biased << 52)), &kLogTable[i]};
}

// ln(2) split for logQuick: the high part has 42 bits, so e times it is
// exact, and so is its sum with the table's high part.
inline constexpr double kLn2Hi42 = 0x1.62e42fefa3800p-1;
inline constexpr double kLn2Lo42 = 0x1.ef35793c76730p-45;

// log(x) for a positive finite x, quickly: hi + lo within kQuickLogBound of
// it, relative. Only the leading terms are exact sums; the rest is added in
// double.
[[gnu::always_inline]] inline DoubleDouble logQuick(double x) {
    const Reduced r = reduce(x);
    const double t = std::fma(r.z, r.entry->c, -1.0);  // exact
    // e ln(2): see kLn2Hi42.
    const double de = r.e;
    const double a = de * kLn2Hi42 + r.entry->minusLogHi;
    // Each sum's first term is zero or larger than its second.
    const DoubleDouble b = fastTwoSum(a, t);
    const double t2 = t * t;
    const DoubleDouble c = fastTwoSum(b.hi, -0.5 * t2);
    // log1p(t) - t + t^2/2 = t^3 (1/3 - t/4 + ... - t^7/10), to 2^-80.
    const double t4 = t2 * t2;
    const double q01 = std::fma(t, -0.25, 1.0 / 3);
    const double q23 = std::fma(t, -1.0 / 6, 0.2);
    const double q45 = std::fma(t, -0.125, 1.0 / 7);
    const double q67 = std::fma(t, -0.1, 1.0 / 9);
    const double q03 = std::fma(t2, q23, q01);
    const double q47 = std::fma(t2, q67, q45);
    const double cubic = t2 * t * std::fma(t4, q47, q03);
    const double lo = (b.lo + c.lo) + (de * kLn2Lo42 + r.entry->minusLogLo) +
                      (cubic - 0.5 * std::fma(t, t, -t2));
    return fastTwoSum(c.hi, lo);
}

// log(x) for a positive finite x, more slowly: a double-double within
// kFastLogBound of it, relative.
[[gnu::always_inline]] inline DoubleDouble logFast(double x) {
    const Reduced reduced = reduce(x);
    const int e = reduced.e;
    const double z = reduced.z;
    const LogEntry& entry = *reduced.entry;

    const DoubleDouble t{std::fma(z, entry.c, -1.0), 0.0};  // exact, below 2^-7.7

    // log1p(t) = t + t^2 * Q(t), Q(t) = -1/2 + t/3 - t^2/4 + ... - t^8/10;
    // truncation below 2^-80 relative. The first two terms of Q in
    // double-double, the rest (at most 2^-16 of Q) in double.
    const double th = t.hi;
    const double th2 = th * th;
    // Estrin's scheme, with fused multiply-adds: a shorter chain of latency.
    const double th4 = th2 * th2;
    const double r01 = std::fma(th, 0.2, -0.25);
    const double r23 = std::fma(th, 1.0 / 7, -1.0 / 6);
    const double r45 = std::fma(th, 1.0 / 9, -0.125);
    const double r03 = std::fma(th2, r23, r01);
    const double r46 = std::fma(th2, -0.1, r45);
    const double rest = th2 * std::fma(th4, r46, r03);
    constexpr double kThirdHi = 0x1.5555555555555p-2;
    constexpr double kThirdLo = 0x1.5555555555555p-56;
    const double q1 = th * kThirdHi;
    const double q1e = std::fma(th, kThirdHi, -q1) + (th * kThirdLo + t.lo * kThirdHi);
    const DoubleDouble q = fastTwoSum(-0.5, q1);
    const DoubleDouble qq{q.hi, q.lo + (q1e + rest)};
    const DoubleDouble square{th2, std::fma(th, th, -th2) + 2.0 * th * t.lo};
    const DoubleDouble tail = multiply(square, qq);
    const DoubleDouble head = fastTwoSum(th, tail.hi);
    const DoubleDouble log1p = fastTwoSum(head.hi, head.lo + (t.lo + tail.lo));

    // With e == 0 and c == 1 (x next to 1) the terms before log1p are zeros
    // and the sums exact: log1p comes out unchanged.
    const DoubleDouble minusLogC{entry.minusLogHi, entry.minusLogLo};
    const double de = e;
    const double eh = de * kLn2Hi;
    const DoubleDouble eLn2 = fastTwoSum(eh, std::fma(de, kLn2Hi, -eh) + de * kLn2Lo);
    return add(add(eLn2, minusLogC), log1p);
}

}  // namespace runtime::detail
