#pragma once
// Which vector paths this build compiles. On x86 the SSE2 path is the baseline: every
// processor that runs Windows 8 or later has SSE2, and the 32-bit build is compiled with
// -msse2 so that its own code uses it (this check makes a build without it fail). The
// AVX2 path is compiled for a function at a time (a target attribute), and only called
// after best_simd_level() has found AVX2 at run time.
#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#if !defined(__SSE2__)
#error "x86 builds need SSE2: compile with -msse2"
#endif
#define QUORVANE_X86 1
#define QUORVANE_AVX2_FUNCTION __attribute__((target("avx2")))
#else
#define QUORVANE_X86 0
#endif
