// The AVX2 regions of the blend routines: functions between KESTRO_AVX2_BEGIN and
// KESTRO_AVX2_END are compiled for AVX2 and run only where KESTRO_CpuHasAvx2() says so; the rest
// of the file stays at the SSE2 baseline.
#pragma once

#if defined(__clang__)
#define KESTRO_AVX2_BEGIN                                                                          \
    _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define KESTRO_AVX2_END _Pragma("clang attribute pop")
#else
#define KESTRO_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define KESTRO_AVX2_END _Pragma("GCC pop_options")
#endif

// Safe before static constructors have run, where a routine is chosen for a global.
inline bool KESTRO_CpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
