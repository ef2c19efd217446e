// Where the vector routines exist. KESTRO_X86 is set on x86 processors, where SSE2 is the
// baseline and AVX2 regions (functions between KESTRO_AVX2_BEGIN and KESTRO_AVX2_END, compiled for
// AVX2) run only where KESTRO_CpuHasAvx2() says so. Elsewhere, or with KESTRO_NO_X86_SIMD defined
// (a check of that build on x86), only the scalar routines are built.
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && !defined(KESTRO_NO_X86_SIMD)
#define KESTRO_X86 1

#if defined(__clang__)
#define KESTRO_AVX2_BEGIN                                                                          \
    _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define KESTRO_AVX2_END _Pragma("clang attribute pop")
#else
#define KESTRO_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define KESTRO_AVX2_END _Pragma("GCC pop_options")
#endif

// Safe before static constructors have run.
inline bool KESTRO_CpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
#define KESTRO_X86 0
#endif
