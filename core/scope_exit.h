#pragma once
// The one scope guard: runs its action when the scope ends, however it is left (an
// exception included). The action must not throw.
#include <utility>

namespace quorvane {

template <typename Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

// A flag set for the length of a scope and cleared at its end: "this is under way".
[[nodiscard]] inline auto flag_for_scope(bool& flag) {
    flag = true;
    return ScopeExit([&flag] { flag = false; });
}

}  // namespace quorvane
