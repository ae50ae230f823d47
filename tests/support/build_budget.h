// Long statistical runs are cut down in instrumented builds (sanitizers, no
// optimisation), which run the same paths many times slower; their
// confidence intervals widen to match.
#pragma once

namespace stickworth::testing {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr int kBudgetDivisor = 16;
#else
constexpr int kBudgetDivisor = 1;
#endif

}  // namespace stickworth::testing
