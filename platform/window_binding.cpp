#include "platform/window_binding.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace quorvane::win {

namespace {
constexpr wchar_t kChainProperty[] = L"Quorvane.WindowBindings";
LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM w, LPARAM l);
}  // namespace

// The bindings of one window, front first, and the procedure the window had before the
// first of them. It lives from the first binding until the window's WM_NCDESTROY, or
// until its last binding ends while no message is being handled and the window's
// procedure can be given back.
class BindingChain {
public:
    static BindingChain* of(HWND window) {
        return static_cast<BindingChain*>(GetPropW(window, kChainProperty));
    }

    // The window's chain, made and put in front of its procedure when it has none.
    static BindingChain* attach(HWND window) {
        if (BindingChain* chain = of(window)) return chain;
        auto made = std::make_unique<BindingChain>();
        if (!SetPropW(window, kChainProperty, made.get())) return nullptr;
        SetLastError(ERROR_SUCCESS);
        made->behind_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dispatch)));
        if (!made->behind_ && GetLastError() != ERROR_SUCCESS) {
            RemovePropW(window, kChainProperty);
            return nullptr;
        }
        return made.release();  // owned by the window from here on; see release()
    }

    void add_in_front(WindowBinding* binding) {
        bindings_.insert(bindings_.begin(), binding);
        // Messages in hand go on with the bindings they were at.
        for (size_t& at : calls_) ++at;
        ++added_in_front_;
    }

    void remove(HWND window, WindowBinding* binding) {
        // While messages are in hand the entry is only cleared, so that every message's
        // place in the chain stays where it is.
        std::replace(bindings_.begin(), bindings_.end(), binding, static_cast<WindowBinding*>(nullptr));
        tidy(window);
    }

    // One message through the chain from its front.
    static LRESULT handle(HWND window, UINT message, WPARAM w, LPARAM l) {
        BindingChain* chain = of(window);
        if (!chain) return DefWindowProcW(window, message, w, l);
        chain->calls_.push_back(0);
        const LRESULT result = chain->from(window, 0, message, w, l);
        chain->calls_.pop_back();
        // The window's last message ends every binding, once each has seen it.
        if (message == WM_NCDESTROY) chain->end_with_window(window);
        chain->tidy(window);
        return result;
    }

    // The message in hand, passed on behind the binding handling it.
    static LRESULT pass_on(HWND window, UINT message, WPARAM w, LPARAM l) {
        BindingChain* chain = of(window);
        if (!chain || chain->calls_.empty()) return DefWindowProcW(window, message, w, l);
        return chain->from(window, chain->calls_.back() + 1, message, w, l);
    }

private:
    // The message to the first binding still bound at or behind the place given, or past
    // the last of them to the window's own procedure.
    LRESULT from(HWND window, size_t place, UINT message, WPARAM w, LPARAM l) {
        while (place < bindings_.size() && !bindings_[place]) ++place;
        if (place == bindings_.size()) return CallWindowProcW(behind_, window, message, w, l);
        const size_t was = calls_.back();
        const size_t added_before = added_in_front_;
        calls_.back() = place;
        const LRESULT result = bindings_[place]->procedure_(window, message, w, l);
        // The same slot (messages sent meanwhile pushed and popped their own), moved back
        // by as many places as bindings were put in front in the meantime.
        calls_.back() = was + (added_in_front_ - added_before);
        return result;
    }

    void end_with_window(HWND window) {
        for (WindowBinding*& binding : bindings_) {
            if (binding) binding->window_ = nullptr;
            binding = nullptr;
        }
        RemovePropW(window, kChainProperty);
        gone_ = true;
    }

    // Once no message is in hand: cleared entries go, and a chain left with no binding
    // gives the window its procedure back, unless someone has put a procedure of their
    // own in front of ours since, which must go on calling through us.
    void tidy(HWND window) {
        if (!calls_.empty()) return;
        bindings_.erase(std::remove(bindings_.begin(), bindings_.end(), nullptr), bindings_.end());
        if (!gone_) {
            if (!bindings_.empty()) return;
            if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&dispatch))
                return;
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(behind_));
            RemovePropW(window, kChainProperty);
        }
        std::unique_ptr<BindingChain> release(this);
    }

    WNDPROC behind_ = nullptr;
    std::vector<WindowBinding*> bindings_;  // front first; null where one has ended
    std::vector<size_t> calls_;             // per message in hand, the binding it is at
    size_t added_in_front_ = 0;             // bindings put in front so far
    bool gone_ = false;                     // the window has had its WM_NCDESTROY
};

namespace {
LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM w, LPARAM l) {
    return BindingChain::handle(window, message, w, l);
}
}  // namespace

bool WindowBinding::bind(HWND window) {
    if (window_ || !window) return false;
    BindingChain* chain = BindingChain::attach(window);
    if (!chain) return false;
    chain->add_in_front(this);
    window_ = window;
    return true;
}

void WindowBinding::unbind() {
    if (!window_) return;
    HWND window = window_;
    window_ = nullptr;
    if (BindingChain* chain = BindingChain::of(window)) chain->remove(window, this);
}

LRESULT WindowBinding::pass_on(HWND window, UINT message, WPARAM w, LPARAM l) {
    return BindingChain::pass_on(window, message, w, l);
}

LRESULT CALLBACK WindowBinding::binding_at_creation(HWND window, UINT message, WPARAM w,
                                                    LPARAM l) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
        auto* binding = static_cast<WindowBinding*>(creation->lpCreateParams);
        // This first message, too, goes through the binding now in front of this
        // procedure, and comes back here behind it, bound by then.
        if (binding && !binding->window_ && binding->bind(window))
            return BindingChain::handle(window, message, w, l);
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace quorvane::win
