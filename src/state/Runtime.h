// The running program: its platform, its windows and the one safe way into a game handler.
#pragma once
#include <memory>
#include <stdexcept>
#include <vector>

#include "state/Platform.h"

namespace quobel {

class Window;

// A window as open() hands it back: it never dangles, and reads as empty once the window is
// destroyed (an unloaded window lives until the outermost handler returns).
template <class W>
class WindowHandle {
public:
    WindowHandle() = default;
    explicit WindowHandle(std::weak_ptr<W> w) : w_(std::move(w)) {}
    template <class U>
    WindowHandle(const WindowHandle<U>& other) : w_(other.weak()) {}  // NOLINT: as a base
    std::weak_ptr<W> weak() const { return w_; }
    W* get() const { return w_.lock().get(); }
    explicit operator bool() const { return get() != nullptr; }
    W& operator*() const {
        W* w = get();
        if (!w) throw std::logic_error("the window is gone");
        return *w;
    }
    W* operator->() const { return &**this; }

private:
    std::weak_ptr<W> w_;
};

class Runtime {
public:
    static Runtime& get();

    void install(Platform* platform);  // also forgets every window (tests start afresh)
    Platform& platform() { return *platform_; }
    bool hasPlatform() const { return platform_ != nullptr; }

    // Every entry into game code (a press, a tick, a load) goes through here. Windows unloaded
    // meanwhile are destroyed once the outermost handler has returned. Nothing runs once the
    // program is ending.
    template <class F>
    void dispatch(F&& handler) {
        if (ending_) return;
        ++depth_;
        struct Leave {
            Runtime& rt;
            ~Leave() {
                if (rt.platform_) rt.platform_->modelsMayHaveChanged();
                if (--rt.depth_ == 0) rt.reap();
            }
        } leave{*this};
        handler();
    }
    int depth() const { return depth_; }

    // Takes ownership of a new window and runs its load handler, which may end with the window
    // already unloaded (or destroyed, at depth 0): hence a handle, not a reference.
    template <class W, class... Args>
    WindowHandle<W> open(Args&&... args) {
        // Not make_shared: a window's memory is freed when it is destroyed, handles or not.
        std::shared_ptr<W> window(new W(std::forward<Args>(args)...));
        WindowHandle<W> handle{window};
        W* raw = window.get();
        windows_.push_back(std::move(window));
        dispatch([raw] { raw->load(); });
        return handle;
    }
    const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }
    // The open (not unloaded) window of a type, or null.
    template <class W>
    W* find() const {
        for (auto& w : windows_)
            if (auto* p = dynamic_cast<W*>(w.get()); p && !isClosed(*p)) return p;
        return nullptr;
    }
    // The same as a handle: the newest open window of a type, or an empty handle.
    template <class W>
    WindowHandle<W> findHandle() const {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
            if (auto p = std::dynamic_pointer_cast<W>(*it); p && !isClosed(*p)) return WindowHandle<W>{p};
        return {};
    }
    bool anyVisibleWindow() const;

    // Ends the program at once from any depth: sounds stop, every window is unloaded, every
    // event loop is left and no further handler runs.
    void endProgram();
    bool ending() const { return ending_; }

    // While a question is open no timer tick is delivered.
    bool questionOpen() const { return questionDepth_ > 0; }
    bool ask(const std::string& text, const std::string& title);

    double random();
    // Where the game reseeds its generator from the clock before a group of draws. The
    // generator is seeded once for the run instead: reseeding from a clock of whole seconds
    // would repeat the same draws within one second and adds nothing otherwise.
    void reseedFromClock() {}

private:
    static bool isClosed(const Window& w);
    void reap();

    Platform* platform_ = nullptr;
    std::vector<std::shared_ptr<Window>> windows_;
    int depth_ = 0;
    int questionDepth_ = 0;
    bool ending_ = false;
};

}  // namespace quobel
