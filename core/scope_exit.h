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

}  // namespace quorvane
