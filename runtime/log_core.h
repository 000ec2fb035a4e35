#pragma once
// The fast logarithm shared by the logarithm and the power: log(x) as a
// double-double to a relative error below 2^-70 (see logarithm.cpp). The
// functions are always inlined, so each caller's FMA variant gets its own
// fused multiply-adds.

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
// so that z = m or m/2 lies in [0.707, 1.414)): c near 1/z, and -log(c) as a
// double-double (scripts/logarithm_table.cpp computes them with MPFR).
struct LogEntry {
    double c;
    double minusLogHi;
    double minusLogLo;
};

inline constexpr LogEntry kLogTable[256] = {
    {0x1p+0, 0x0p+0, -0x0p+0},
    {0x1.fd048p-1, 0x1.7eddbebd889b4p-8, -0x1.651d8e27a9e81p-62},
    {0x1.fb0c6p-1, 0x1.3e72d9d25a8fap-7, -0x1.ff100a698ec3bp-65},
    {0x1.f9182p-1, 0x1.bcf9f6c74bdfdp-7, -0x1.e669ff6dcddebp-62},
    {0x1.f727cp-1, 0x1.1d8122b9f4209p-6, -0x1.c859400338055p-61},
    {0x1.f53b4p-1, 0x1.5c44e91b8e4cbp-6, -0x1.b1929be842f0ep-60},
    {0x1.f3526p-1, 0x1.9acf8751ce9bdp-6, -0x1.94a774cbd2df8p-61},
    {0x1.f16d4p-1, 0x1.d91bfac548c76p-6, -0x1.be58397ed59fp-62},
    {0x1.ef8bep-1, 0x1.0b94a8c19678fp-5, -0x1.25e42843162e7p-59},
    {0x1.edaep-1, 0x1.2a7f7221506b3p-5, 0x1.8f4594876199p-61},
    {0x1.ebd3cp-1, 0x1.494bd634dd635p-5, 0x1.e89169991470dp-59},
    {0x1.e9fd2p-1, 0x1.67f960094bdep-5, 0x1.f9f458d1606a2p-59},
    {0x1.e82ap-1, 0x1.8689b3084210fp-5, -0x1.dc0bab5221142p-61},
    {0x1.e65a4p-1, 0x1.a4fe79fa3d39ep-5, -0x1.2833c39e6bef8p-62},
    {0x1.e48ep-1, 0x1.c3552d0923d6dp-5, -0x1.9ea1592ac75p-60},
    {0x1.e2c52p-1, 0x1.e18f79c279baap-5, -0x1.e5be083b1db5ap-63},
    {0x1.e0ff8p-1, 0x1.ffaf1519ba407p-5, 0x1.bb896e2f2264bp-60},
    {0x1.df3d4p-1, 0x1.0ed8bab55477fp-4, -0x1.cefa57de4d68cp-58},
    {0x1.dd7e6p-1, 0x1.1dcb16bdb19bcp-4, 0x1.bd7943d35ba85p-58},
    {0x1.dbc2ap-1, 0x1.2cb08ebf5f2a4p-4, 0x1.910455389907ep-63},
    {0x1.da0a2p-1, 0x1.3b87dd0b1d8b4p-4, 0x1.5eeb74240b737p-60},
    {0x1.d854ep-1, 0x1.4a50cd2a1b055p-4, 0x1.7b3dac6b220e9p-59},
    {0x1.d6a2cp-1, 0x1.590c40df03439p-4, -0x1.88c14d10985dbp-59},
    {0x1.d4f3ap-1, 0x1.67bb1da6ec1f9p-4, -0x1.368f0cdcd9d5ap-58},
    {0x1.d347ap-1, 0x1.765c1bba6c17p-4, 0x1.9009d314282acp-58},
    {0x1.d19ecp-1, 0x1.84ef088e848abp-4, -0x1.374c708ea1ed3p-58},
    {0x1.cff8cp-1, 0x1.9375e65595edep-4, 0x1.0dce0322e68c6p-58},
    {0x1.ce55cp-1, 0x1.a1ef6c8062905p-4, -0x1.a1a79b792bf7ep-58},
    {0x1.ccb5cp-1, 0x1.b05b6abee461fp-4, -0x1.d3cfa2357d7bfp-59},
    {0x1.cb18ap-1, 0x1.bebace01472d3p-4, -0x1.6249c0634f7a8p-58},
    {0x1.c97e6p-1, 0x1.cd0d6878c3a6fp-4, 0x1.ba5b0ce19b7ebp-58},
    {0x1.c7e72p-1, 0x1.db51ec987faeep-4, -0x1.a1897dcb0574bp-58},
    {0x1.c6528p-1, 0x1.e98b8a9671a19p-4, 0x1.d25a563adc589p-58},
    {0x1.c4c0cp-1, 0x1.f7b7d6ec383c7p-4, 0x1.3c41dc9f6039ep-58},
    {0x1.c331cp-1, 0x1.02ebe2abf45bdp-3, 0x1.06a8f5b618d9bp-58},
    {0x1.c1a58p-1, 0x1.09f594ee723ecp-3, 0x1.f676c26324609p-58},
    {0x1.c01cp-1, 0x1.10f8ec22539f1p-3, 0x1.8f7ae28f480d3p-58},
    {0x1.be952p-1, 0x1.17f664cfca9e2p-3, -0x1.c507afb004e3p-57},
    {0x1.bd11p-1, 0x1.1eed56e2dcfe7p-3, -0x1.4f45c19da840fp-57},
    {0x1.bb8f6p-1, 0x1.25ded36bc6ad9p-3, 0x1.4a9e35b73c1f9p-57},
    {0x1.ba106p-1, 0x1.2cca329f5f72bp-3, 0x1.7456a0e9f5ddbp-59},
    {0x1.b894p-1, 0x1.33af5f5770e8fp-3, 0x1.9946a78ff4495p-57},
    {0x1.b71a2p-1, 0x1.3a8ed9931a954p-3, -0x1.e3f58e28234c3p-57},
    {0x1.b5a2ep-1, 0x1.4167f7b72866ap-3, -0x1.f07705ee5c57ep-63},
    {0x1.b42ep-1, 0x1.483bd0ce6e3edp-3, 0x1.293935070a0f8p-57},
    {0x1.b2bbap-1, 0x1.4f09bb8a233dp-3, 0x1.689d76e2aac5fp-59},
    {0x1.b14bcp-1, 0x1.55d1a3c232dc9p-3, 0x1.4dd1762930909p-60},
    {0x1.afde4p-1, 0x1.5c940cf597355p-3, 0x1.d6e8e6a46a8bcp-57},
    {0x1.ae732p-1, 0x1.6350e44aab83bp-3, -0x1.fbc4c6e97aba4p-58},
    {0x1.ad0a8p-1, 0x1.6a077e0f7ae93p-3, -0x1.f3b6055f3b1b5p-62},
    {0x1.aba42p-1, 0x1.70b8f83a1aa77p-3, -0x1.ec255bdd9a57dp-58},
    {0x1.aa402p-1, 0x1.7764a768f23bep-3, 0x1.63f6e32fd4a2ap-57},
    {0x1.a8de6p-1, 0x1.7e0b12a30c437p-3, 0x1.7e1b4619881dep-57},
    {0x1.a77fp-1, 0x1.84ab8d586581dp-3, 0x1.53c1d753b1147p-58},
    {0x1.a621cp-1, 0x1.8b473aa2373a1p-3, 0x1.fa87017fe2808p-57},
    {0x1.a4c6ep-1, 0x1.91dcd28340c3dp-3, 0x1.157cf2f28ca68p-57},
    {0x1.a36e2p-1, 0x1.986d79e8194e6p-3, -0x1.4d5543b2c8d2bp-59},
    {0x1.a217ap-1, 0x1.9ef883676ad7bp-3, -0x1.d7c23c2edfc58p-59},
    {0x1.a0c36p-1, 0x1.a57ddcc244fa6p-3, -0x1.73c953f36f3c1p-60},
    {0x1.9f714p-1, 0x1.abfe116462766p-3, -0x1.d8ef82729d0bcp-58},
    {0x1.9e212p-1, 0x1.b279aea463af4p-3, -0x1.a9262e005913ap-58},
    {0x1.9cd34p-1, 0x1.b8ef678420c3bp-3, -0x1.3337a1c72a7bbp-58},
    {0x1.9b876p-1, 0x1.bf6067f0e5b98p-3, -0x1.1476fe6081a25p-57},
    {0x1.9a3dcp-1, 0x1.c5cb60c3af679p-3, -0x1.8ed73d5764f52p-59},
    {0x1.98f6p-1, 0x1.cc32200176692p-3, 0x1.03a4cfe251dbp-57},
    {0x1.97b06p-1, 0x1.d29355db6b3ecp-3, -0x1.404a32417ac74p-58},
    {0x1.966ccp-1, 0x1.d8ef922f31d5ep-3, 0x1.a03c9b4dd1ca3p-58},
    {0x1.952b2p-1, 0x1.df46c50722d41p-3, 0x1.456188b71ce35p-57},
    {0x1.93eb8p-1, 0x1.e598de5a87f1p-3, -0x1.a5f0594c44098p-58},
    {0x1.92adep-1, 0x1.ebe5ce0dd94d4p-3, 0x1.ea1499f925ef3p-57},
    {0x1.91722p-1, 0x1.f22e2732f1c4ap-3, -0x1.7c0f2729dea59p-59},
    {0x1.90384p-1, 0x1.f871db09556adp-3, 0x1.0581da834d207p-57},
    {0x1.8f006p-1, 0x1.feb0367e6093fp-3, -0x1.470f8141f628fp-59},
    {0x1.8dca6p-1, 0x1.0274e6f6c241cp-2, -0x1.d755a2162236ap-57},
    {0x1.8c964p-1, 0x1.058f49303ed0bp-2, 0x1.94df9596c5db3p-60},
    {0x1.8b64p-1, 0x1.08a73a67c57cfp-2, 0x1.d411af87e7c1cp-60},
    {0x1.8a33ap-1, 0x1.0bbcb310d2a47p-2, -0x1.b395efce19e49p-56},
    {0x1.8905p-1, 0x1.0ecffef657e06p-2, 0x1.c56a0956ab858p-56},
    {0x1.87d84p-1, 0x1.11e0c39ada458p-2, 0x1.06324eec37103p-57},
    {0x1.86ad4p-1, 0x1.14ef4d3886df1p-2, 0x1.b27ca35f6b589p-57},
    {0x1.8584p-1, 0x1.17fb94e15097dp-2, 0x1.7458608426948p-56},
    {0x1.845c8p-1, 0x1.1b05939f080c5p-2, 0x1.73e64ef213d2p-57},
    {0x1.8336ep-1, 0x1.1e0cedd371df4p-2, -0x1.ede8461a20bcap-56},
    {0x1.8212ep-1, 0x1.2112457861814p-2, -0x1.675bad04fa4abp-56},
    {0x1.80f0ap-1, 0x1.24153f1fd1925p-2, 0x1.1eda85c5a7835p-56},
    {0x1.7fdp-1, 0x1.27162913f873dp-2, 0x1.e416d57492163p-57},
    {0x1.7eb12p-1, 0x1.2a14a75762d2fp-2, -0x1.3e8afae6cf2f3p-57},
    {0x1.7d93ep-1, 0x1.2d1108a509336p-2, 0x1.06eaf25cc6f65p-57},
    {0x1.7c786p-1, 0x1.300af0706354bp-2, 0x1.da318d2ab2a8bp-58},
    {0x1.7b5e8p-1, 0x1.3302ade586881p-2, -0x1.04c7f53dd0563p-57},
    {0x1.7a464p-1, 0x1.35f83a89337dbp-2, 0x1.4018029ac8bd3p-57},
    {0x1.792f8p-1, 0x1.38ebe6b8ed429p-2, 0x1.82f654f76d31cp-57},
    {0x1.781a8p-1, 0x1.3bdcfe6b156ffp-2, -0x1.b5c0473bcd241p-56},
    {0x1.7707p-1, 0x1.3ecc290ef65e2p-2, -0x1.450ffb37e789dp-58},
    {0x1.75f5p-1, 0x1.41b960cce137p-2, 0x1.7087451912a5p-56},
    {0x1.74e4cp-1, 0x1.44a3f0063d319p-2, -0x1.58b1e0173f7bep-56},
    {0x1.73d5ep-1, 0x1.478cd7b59b3e2p-2, 0x1.b7e1c4ce851e3p-58},
    {0x1.72c8ap-1, 0x1.4a7361eecfc16p-2, 0x1.eaf64d8cc51afp-56},
    {0x1.71bcep-1, 0x1.4d57e09efe723p-2, 0x1.b2f47aa38cecdp-56},
    {0x1.70b2ap-1, 0x1.503a4dccb2222p-2, 0x1.764f71aeff01ap-57},
    {0x1.6fa9ep-1, 0x1.531aa377eeffp-2, -0x1.a53b7a75dfc46p-56},
    {0x1.6ea28p-1, 0x1.55f934fa4494ap-2, 0x1.bc7c317b5d5a1p-58},
    {0x1.6d9ccp-1, 0x1.58d549c6e0334p-2, 0x1.79843f2e60c1dp-56},
    {0x1.6c986p-1, 0x1.5baf8ecaa1bf1p-2, -0x1.c8f2a2f2e0324p-56},
    {0x1.6b958p-1, 0x1.5e87a48c296b6p-2, 0x1.d182a6b91a772p-56},
    {0x1.6a94p-1, 0x1.615ddf4bec15cp-2, 0x1.f2a4845682037p-56},
    {0x1.6993fp+0, -0x1.6196538b02b71p-2, -0x1.e14bad0d46cf5p-56},
    {0x1.68955p+0, -0x1.5ec43a05c3561p-2, -0x1.a426cb577afa4p-57},
    {0x1.67981p+0, -0x1.5bf40c4543d74p-2, -0x1.982cc4bd6f0dbp-58},
    {0x1.669c3p+0, -0x1.5925cfc112a48p-2, 0x1.fb4f8e763c9ebp-57},
    {0x1.65a1bp+0, -0x1.565989f695058p-2, 0x1.88bc21a4f1ba3p-56},
    {0x1.64a89p+0, -0x1.538f4068f721ep-2, -0x1.796c0769c5519p-56},
    {0x1.63b0dp+0, -0x1.50c6f8a11b92p-2, 0x1.b37cdced18d83p-56},
    {0x1.62ba6p+0, -0x1.4e0089fd8bab7p-2, 0x1.6543772dbb54ap-57},
    {0x1.61c54p+0, -0x1.4b3bf9b267d2p-2, -0x1.5ca4691f4026p-57},
    {0x1.60d18p+0, -0x1.48797b6958694p-2, 0x1.1ece6e36b2497p-58},
    {0x1.5fdfp+0, -0x1.45b8b7a17de71p-2, -0x1.dbdf39eaef39cp-56},
    {0x1.5eeddp+0, -0x1.42f9e1ef623b5p-2, -0x1.df865f56b7eb3p-59},
    {0x1.5dfdfp+0, -0x1.403cff9cea7p-2, -0x1.ad70b7f1424e9p-56},
    {0x1.5d0f5p+0, -0x1.3d81e70946a81p-2, -0x1.f37e15bce5448p-57},
    {0x1.5c22p+0, -0x1.3ac8cc38e5c57p-2, 0x1.f7ddf6b47a984p-56},
    {0x1.5b35fp+0, -0x1.38118555649eep-2, 0x1.d13917cbd46bbp-59},
    {0x1.5a4b1p+0, -0x1.355be80d82bcfp-2, -0x1.a8da455262d28p-58},
    {0x1.59618p+0, -0x1.32a857e511dfbp-2, -0x1.25236d88f30cp-56},
    {0x1.58792p+0, -0x1.2ff67b24ea7ccp-2, -0x1.0dc1b7e78fc34p-56},
    {0x1.5791fp+0, -0x1.2d46567adcc33p-2, 0x1.4ef326d3be23ap-56},
    {0x1.56acp+0, -0x1.2a981e69a3d9fp-2, -0x1.38d4f167c2fafp-56},
    {0x1.55c74p+0, -0x1.27eba818d8c34p-2, 0x1.4402567980c21p-56},
    {0x1.54e3bp+0, -0x1.2540f844e5598p-2, -0x1.656e6d7ae26cfp-57},
    {0x1.54015p+0, -0x1.229813aef7858p-2, 0x1.4b4dcd881ecf7p-59},
    {0x1.53202p+0, -0x1.1ff0ff1cf47a7p-2, 0x1.c4aebfbbe965bp-56},
    {0x1.52401p+0, -0x1.1d4b8ee96c061p-2, 0x1.535600190b5b7p-58},
    {0x1.51613p+0, -0x1.1aa7f8138d306p-2, -0x1.3d4a4392b9dep-56},
    {0x1.50837p+0, -0x1.18060ebf18a1p-2, 0x1.47cdeef885422p-56},
    {0x1.4fa6dp+0, -0x1.1565d76455b78p-2, -0x1.ca4d1685c82a6p-56},
    {0x1.4ecb6p+0, -0x1.12c7877007059p-2, -0x1.8528c3c68409dp-56},
    {0x1.4df1p+0, -0x1.102ac1a35cc1ap-2, -0x1.08808b509133ep-59},
    {0x1.4d17cp+0, -0x1.0d8fbb53eb1d9p-2, -0x1.b22202c3e27c2p-56},
    {0x1.4c3fap+0, -0x1.0af6790b9ddedp-2, 0x1.ede250a4da1d5p-59},
    {0x1.4b689p+0, -0x1.085ecde8ae42bp-2, 0x1.b690ebee5669ep-56},
    {0x1.4a929p+0, -0x1.05c8be1d9635ap-2, -0x1.c38ef997061ebp-58},
    {0x1.49bdbp+0, -0x1.03347f9105dfap-2, 0x1.885932f15c763p-56},
    {0x1.48e9dp+0, -0x1.00a1b33dda18p-2, 0x1.f57b6840bcd0cp-57},
    {0x1.48171p+0, -0x1.fc2181c6209f7p-3, -0x1.38dcdfefbdf3ap-57},
    {0x1.47456p+0, -0x1.f702f62777938p-3, -0x1.eb56dff3240efp-58},
    {0x1.4674bp+0, -0x1.f1e767cdf9b9cp-3, -0x1.c4dada8b67e6bp-57},
    {0x1.45a51p+0, -0x1.eccf432fe900ap-3, 0x1.5ce2e8a9d8736p-59},
    {0x1.44d67p+0, -0x1.e7ba2c0b77dc9p-3, 0x1.cb8a1f4abdfe4p-57},
    {0x1.4408ep+0, -0x1.e2a88f66b29dep-3, 0x1.3cff807148cd9p-57},
    {0x1.433c5p+0, -0x1.dd9a108f6d328p-3, -0x1.6363ac67f51f7p-57},
    {0x1.4270cp+0, -0x1.d88eb77b2ef64p-3, -0x1.606baeebe2fa7p-58},
    {0x1.41a63p+0, -0x1.d3868c271eeddp-3, -0x1.9dbc902f7be16p-58},
    {0x1.40dc9p+0, -0x1.ce813077f1033p-3, -0x1.0f17c5bc2023fp-59},
    {0x1.4014p+0, -0x1.c97f7879d44acp-3, -0x1.61a81c3c19c3dp-57},
    {0x1.3f4c6p+0, -0x1.c4809fc05c8c1p-3, -0x1.d30037e0d134ep-58},
    {0x1.3e85cp+0, -0x1.bf85148675527p-3, 0x1.1c989d4959735p-57},
    {0x1.3dc01p+0, -0x1.ba8c77ce4aaafp-3, 0x1.402b8233a53b9p-57},
    {0x1.3cfb6p+0, -0x1.b59738613a947p-3, -0x1.dd2b6004ac259p-57},
    {0x1.3c379p+0, -0x1.b0a48f2fc15d1p-3, -0x1.425fcb784f929p-57},
    {0x1.3b74cp+0, -0x1.abb552b169353p-3, 0x1.b59700645bffp-57},
    {0x1.3ab2ep+0, -0x1.a6c92304b6e75p-3, -0x1.40b3d94965698p-59},
    {0x1.39f1ep+0, -0x1.a1df9f4f1b2aap-3, -0x1.a1bec12c1fc78p-57},
    {0x1.3931ep+0, -0x1.9cf99f9ce0a0cp-3, 0x1.e1a7d43d95cbp-57},
    {0x1.3872cp+0, -0x1.98165a811a4abp-3, -0x1.770edd801a9afp-58},
    {0x1.37b48p+0, -0x1.9335d6d5948a8p-3, 0x1.478eea7052f97p-57},
    {0x1.36f73p+0, -0x1.8e5884dac2d5dp-3, -0x1.52aa324aa8761p-58},
    {0x1.363acp+0, -0x1.897e0297b133dp-3, 0x1.bc7460ff3150fp-60},
    {0x1.357f4p+0, -0x1.84a6c0d9f50d4p-3, -0x1.ffab5ebe97b85p-57},
    {0x1.34c4ap+0, -0x1.7fd25d359954fp-3, 0x1.ac0c3e649998bp-60},
    {0x1.340adp+0, -0x1.7b00744514f3cp-3, -0x1.824e3e212308bp-60},
    {0x1.3351fp+0, -0x1.7631e18935a2ep-3, -0x1.e47299693c19ep-58},
    {0x1.3299ep+0, -0x1.7165d70913985p-3, -0x1.70f90d2365fabp-57},
    {0x1.31e2cp+0, -0x1.6c9d31520390dp-3, 0x1.3ef5b8cb061a5p-58},
    {0x1.312c6p+0, -0x1.67d6b61784cfbp-3, 0x1.5115c2a511793p-57},
    {0x1.3076fp+0, -0x1.6313add335d0bp-3, 0x1.8aa61cb362974p-57},
    {0x1.2fc25p+0, -0x1.5e5348a4c14f7p-3, 0x1.a7d6c3d6cebf8p-57},
    {0x1.2f0e8p+0, -0x1.59958cf1d52e8p-3, -0x1.f4d1236bf5a5fp-57},
    {0x1.2e5b9p+0, -0x1.54daed860fc4cp-3, 0x1.20faf7284ff84p-58},
    {0x1.2da96p+0, -0x1.50229852f6794p-3, 0x1.a0c9003c182a3p-60},
    {0x1.2cf81p+0, -0x1.4b6d6ccfe229bp-3, 0x1.998552ef81d7cp-57},
    {0x1.2c479p+0, -0x1.46bb0519f5c22p-3, 0x1.ecf2568e97a09p-58},
    {0x1.2b97ep+0, -0x1.420b67b40f2cp-3, -0x1.fd81b8cfa15f3p-59},
    {0x1.2ae8fp+0, -0x1.3d5e2d86bc272p-3, -0x1.07c274d5502fep-57},
    {0x1.2a3adp+0, -0x1.38b3ca402709p-3, -0x1.8f2e18a9694f7p-57},
    {0x1.298d8p+0, -0x1.340c447411275p-3, -0x1.1810f5636dc6ep-59},
    {0x1.28e1p+0, -0x1.2f67a2bbc04f2p-3, 0x1.9f75cb6e39304p-57},
    {0x1.28354p+0, -0x1.2ac57d15f549dp-3, -0x1.9a14b49e45857p-58},
    {0x1.278a4p+0, -0x1.2625d966ddf1ep-3, -0x1.d3a278d84f5fcp-57},
    {0x1.26e01p+0, -0x1.21892cb8069b6p-3, -0x1.671345ecf203p-58},
    {0x1.26369p+0, -0x1.1cee9ef852db3p-3, -0x1.36eead78ff306p-57},
    {0x1.258dep+0, -0x1.1857149bec4f1p-3, -0x1.1f70d307c8a34p-59},
    {0x1.24e6p+0, -0x1.13c2945c38e33p-3, 0x1.fd223a132feb1p-57},
    {0x1.243edp+0, -0x1.0f3044b7ce8dap-3, 0x1.f807b2c6c519fp-57},
    {0x1.23986p+0, -0x1.0aa09b5266bf8p-3, -0x1.8cf73086a422cp-57},
    {0x1.22f2ap+0, -0x1.06132d94d4587p-3, -0x1.3029704e15831p-59},
    {0x1.224dbp+0, -0x1.0188e28cf604bp-3, -0x1.c94c37784d9eap-57},
    {0x1.21a97p+0, -0x1.fa01bd9b57c97p-4, 0x1.c8fdbd83edb7fp-58},
    {0x1.2105fp+0, -0x1.f0f7321d9902dp-4, -0x1.5dc16fea0473ap-58},
    {0x1.20632p+0, -0x1.e7f14b9a32b8bp-4, -0x1.a6221acae28fap-60},
    {0x1.1fc11p+0, -0x1.def0f89466bc1p-4, 0x1.60fa4f3f8c29ap-58},
    {0x1.1f1fbp+0, -0x1.d5f56119210a8p-4, -0x1.c730c8d7fa69p-58},
    {0x1.1e7fp+0, -0x1.ccfe8ffee086p-4, -0x1.18616de4085eep-59},
    {0x1.1ddf1p+0, -0x1.c40d7565a5c1cp-4, -0x1.2876108270d15p-58},
    {0x1.1d3fdp+0, -0x1.bb2137f6d5d58p-4, 0x1.c0361caf8253bp-58},
    {0x1.1ca13p+0, -0x1.b238fc652e95ep-4, 0x1.eb58c9e9b4ee6p-58},
    {0x1.1c035p+0, -0x1.a95699acad7c3p-4, 0x1.d8825b5ce807dp-61},
    {0x1.1b662p+0, -0x1.a079351277c97p-4, -0x1.0c9b4039cb001p-58},
    {0x1.1ac9ap+0, -0x1.97a0d9a4ca8b7p-4, -0x1.4485d51952ff5p-60},
    {0x1.1a2dcp+0, -0x1.8eccaa3aeb5ep-4, 0x1.cde36812ba12cp-60},
    {0x1.19929p+0, -0x1.85fd993506a31p-4, -0x1.fe66f5c23872cp-60},
    {0x1.18f81p+0, -0x1.7d33b1bc2894ep-4, 0x1.dd0c9c37e74d6p-59},
    {0x1.185e3p+0, -0x1.746e154226ecbp-4, -0x1.9a479387b6717p-58},
    {0x1.17c5p+0, -0x1.6badb7c187e6ep-4, 0x1.85c7d85f0de99p-60},
    {0x1.172c7p+0, -0x1.62f1b9bd77738p-4, 0x1.2bf6d59bc438bp-60},
    {0x1.16949p+0, -0x1.5a3b1041acff4p-4, 0x1.4cbca6211b982p-58},
    {0x1.15fd5p+0, -0x1.5188dae25fe6bp-4, -0x1.57b9b54751637p-58},
    {0x1.1566bp+0, -0x1.48db237c30868p-4, 0x1.b32d615512401p-58},
    {0x1.14d0bp+0, -0x1.4031f3f414abcp-4, 0x1.16ad7f4ad7c06p-58},
    {0x1.143b6p+0, -0x1.378e437748082p-4, 0x1.ce3e9afbc2194p-61},
    {0x1.13a6ap+0, -0x1.2eee41fb40298p-4, 0x1.c24908a498ad9p-60},
    {0x1.13129p+0, -0x1.2653d47d8ae2fp-4, -0x1.b7758e71c7255p-58},
    {0x1.127f1p+0, -0x1.1dbd2903d1907p-4, -0x1.7365e0cdfa8abp-58},
    {0x1.11ec3p+0, -0x1.152b375bb3436p-4, -0x1.2c775cc9c0c4dp-60},
    {0x1.1159fp+0, -0x1.0c9e099ac3f0dp-4, 0x1.a192120b38d61p-59},
    {0x1.10c85p+0, -0x1.0415a9de74p-4, 0x1.5fc450bf4ad62p-58},
    {0x1.10375p+0, -0x1.f7244497fb107p-5, 0x1.c5fa364a6905dp-59},
    {0x1.0fa6ep+0, -0x1.e62517a0b5761p-5, -0x1.c8b4d0609ac81p-63},
    {0x1.0f171p+0, -0x1.d52fc1c05a246p-5, -0x1.b5ab2fc8c3b3bp-60},
    {0x1.0e87dp+0, -0x1.c44272ef715a9p-5, 0x1.44b3f7076ee87p-59},
    {0x1.0df92p+0, -0x1.b35d3cb58a29bp-5, 0x1.5a84741d6a178p-59},
    {0x1.0d6b1p+0, -0x1.a2821729347f8p-5, -0x1.6295d3c03b489p-61},
    {0x1.0cddap+0, -0x1.91b116efd5922p-5, 0x1.123cfb6a30ee2p-60},
    {0x1.0c50bp+0, -0x1.80e67fbd8bc23p-5, 0x1.30b88be941425p-61},
    {0x1.0bc46p+0, -0x1.702633550e5fbp-5, 0x1.f133250e84da8p-61},
    {0x1.0b38ap+0, -0x1.5f6e5c078ef33p-5, -0x1.95feb96026b13p-59},
    {0x1.0aad7p+0, -0x1.4ebf0bb49df6dp-5, 0x1.83ead927dfc77p-59},
    {0x1.0a22dp+0, -0x1.3e18544a0a2dcp-5, -0x1.299098f9600bep-59},
    {0x1.0998cp+0, -0x1.2d7a47c3c434dp-5, 0x1.cb6dea62b793bp-59},
    {0x1.090f4p+0, -0x1.1ce4f82bc17a9p-5, 0x1.c54046ba0fba2p-59},
    {0x1.08865p+0, -0x1.0c587799dea08p-5, 0x1.20d8e793c204ap-63},
    {0x1.07fdfp+0, -0x1.f7a9b06782856p-6, 0x1.b6c720c29ccabp-60},
    {0x1.07762p+0, -0x1.d6b45859724aep-6, 0x1.abedac977b591p-60},
    {0x1.06eedp+0, -0x1.b5cd268b6f8a6p-6, 0x1.be1f3d6e283e2p-63},
    {0x1.06681p+0, -0x1.94f8209a20587p-6, -0x1.7344240e83d77p-60},
    {0x1.05e1dp+0, -0x1.7431823cffb17p-6, -0x1.e8c4261843f88p-60},
    {0x1.055c2p+0, -0x1.537d5545f1aa8p-6, -0x1.9b24235f9d091p-61},
    {0x1.04d7p+0, -0x1.32dbbea131f02p-6, 0x1.a6f8d0a65c38ap-60},
    {0x1.04526p+0, -0x1.1248f4550782bp-6, -0x1.8048f30e77d0bp-62},
    {0x1.03ce4p+0, -0x1.e38a2b032bac8p-7, 0x1.1b2e1f1e8f7cap-61},
    {0x1.034abp+0, -0x1.a2a868c16e67ap-7, 0x1.150f72c558366p-62},
    {0x1.02c7ap+0, -0x1.61e5028b4dd05p-7, -0x1.d84654e8a555bp-65},
    {0x1.02452p+0, -0x1.21482539ea208p-7, 0x1.b52f7ee1d5393p-61},
    {0x1.01c31p+0, -0x1.c1846fb0d4232p-8, -0x1.5d2bc49e0eb4bp-63},
    {0x1.01419p+0, -0x1.40c6b34785a5dp-8, -0x1.1d517de48513ap-62},
    {0x1.00c09p+0, -0x1.808f7028982e7p-9, -0x1.a5a68ee312f7ep-63},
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

// log(x) for a positive finite x, quickly: hi + lo within 2^-66 of it,
// relative (2^-68.8 the worst measured against MPFR in 10^7 points). Only
// the leading terms are exact sums; the rest is added in double.
[[gnu::always_inline]] inline DoubleDouble logQuick(double x) {
    const Reduced r = reduce(x);
    const double p = r.z * r.entry->c;
    const double pe = std::fma(r.z, r.entry->c, -p);
    const double t = p - 1.0;  // exact; z c - 1 = t + pe
    // e ln(2): the high part has 42 bits, so e times it is exact.
    constexpr double kLn2Hi42 = 0x1.62e42fefa3800p-1;
    constexpr double kLn2Lo42 = 0x1.ef35793c76730p-45;
    const double de = r.e;
    // Each sum's first term is zero or larger than its second.
    const DoubleDouble a = fastTwoSum(de * kLn2Hi42, r.entry->minusLogHi);
    const DoubleDouble b = fastTwoSum(a.hi, t);
    const double t2 = t * t;
    const DoubleDouble c = fastTwoSum(b.hi, -0.5 * t2);
    // log1p(t) - t + t^2/2 = t^3 (1/3 - t/4 + ... + t^6/9), to 2^-75.
    const double t4 = t2 * t2;
    const double q01 = std::fma(t, -0.25, 1.0 / 3);
    const double q23 = std::fma(t, -1.0 / 6, 0.2);
    const double q45 = std::fma(t, -0.125, 1.0 / 7);
    const double q03 = std::fma(t2, q23, q01);
    const double q46 = std::fma(t2, 1.0 / 9, q45);
    const double cubic = t2 * t * std::fma(t4, q46, q03);
    // pe enters through log1p's slope 1 / (1 + t).
    const double slope = 1.0 - t + t2 * (1.0 - t);
    const double lo = (a.lo + b.lo + c.lo) + (de * kLn2Lo42 + r.entry->minusLogLo) +
                      (pe * slope - 0.5 * std::fma(t, t, -t2) + cubic);
    return fastTwoSum(c.hi, lo);
}

// log(x) for a positive finite x, more slowly: a double-double within
// 2^-72 of it, relative.
[[gnu::always_inline]] inline DoubleDouble logFast(double x) {
    const Reduced reduced = reduce(x);
    const int e = reduced.e;
    const double z = reduced.z;
    const LogEntry& entry = *reduced.entry;

    // t = z * c - 1 exactly: z * c is p + pe, and p - 1 is exact (p near 1).
    const double p = z * entry.c;
    const double pe = std::fma(z, entry.c, -p);
    const DoubleDouble t = twoSum(p - 1.0, pe);  // |t| < 2^-8

    // log1p(t) = t + t^2 * Q(t), Q(t) = -1/2 + t/3 - t^2/4 + ... - t^8/10;
    // truncation below 2^-80 relative. The first two terms of Q in
    // double-double, the rest (at most 2^-18 of Q) in double.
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
