// The running program: its platform, its windows and the one safe way into a game handler.
#pragma once
#include <memory>
#include <vector>

#include "state/Platform.h"

namespace quobel {

class Window;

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
                if (--rt.depth_ == 0) rt.reap();
            }
        } leave{*this};
        handler();
    }
    int depth() const { return depth_; }

    // Takes ownership of a new window and runs its load handler.
    template <class W, class... Args>
    W& open(Args&&... args) {
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        W& ref = *window;
        windows_.push_back(std::move(window));
        dispatch([&ref] { ref.load(); });
        return ref;
    }
    const std::vector<std::unique_ptr<Window>>& windows() const { return windows_; }
    // The open (not unloaded) window of a type, or null.
    template <class W>
    W* find() const {
        for (auto& w : windows_)
            if (auto* p = dynamic_cast<W*>(w.get()); p && !isClosed(*p)) return p;
        return nullptr;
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

private:
    static bool isClosed(const Window& w);
    void reap();

    Platform* platform_ = nullptr;
    std::vector<std::unique_ptr<Window>> windows_;
    int depth_ = 0;
    int questionDepth_ = 0;
    bool ending_ = false;
};

}  // namespace quobel
