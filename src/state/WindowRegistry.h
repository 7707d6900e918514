// Which window each stage opens and what follows the last stage. Filled at start by the
// program (and by the tests), so that no window has to name the class of the next one.
#pragma once
#include <array>
#include <functional>

namespace quobel {

inline constexpr int kFirstStage = 1;
inline constexpr int kLastStage = 5;

class WindowRegistry {
public:
    using Opener = std::function<void()>;

    void setStage(int stage, Opener open);  // stage 1 to 5
    void setFinale(Opener open);
    void clear();

    static bool validStage(int stage) { return stage >= kFirstStage && stage <= kLastStage; }
    // Opens the window of a stage; false, with nothing opened, for a stage outside 1 to 5 or
    // one that nobody registered.
    bool openStage(int stage) const;
    // What follows a cleared stage: the next stage, or the finale after the last one.
    bool openAfter(int stage) const;

private:
    std::array<Opener, kLastStage + 1> stages_{};
    Opener finale_;
};

WindowRegistry& windowRegistry();

}  // namespace quobel
