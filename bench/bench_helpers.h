#pragma once
// Small pieces the Windows-side benchmarks share.
#include <algorithm>
#include <string>
#include <vector>

namespace quorvane::bench {

// The median of the runs; -1 when there were none.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// A command-line argument (ASCII) as the wide text the system's functions take.
inline std::wstring wide(const char* s) {
    std::wstring w;
    for (; *s; ++s) w += static_cast<wchar_t>(*s);
    return w;
}

}  // namespace quorvane::bench
