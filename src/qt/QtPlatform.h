// The platform of the real program: Qt for windows, clock, timers and questions, SDL2_mixer
// for the two sound channels.
#pragma once
#include <QObject>
#include <QPointer>
#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "state/Platform.h"

class QTimer;

namespace quobel {

class ModelView;
class SoundPlayer;

class QtPlatform : public QObject, public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    double now() override;
    void processPendingEvents() override;
    void waitUntil(double deadline, bool processEvents) override;
    void timerChanged(Timer& timer) override;
    void timerGone(Timer& timer) override;
    void windowShown(Window& window) override;
    void windowHidden(Window& window) override;
    void windowGone(Window& window) override;
    void windowMoved(Window& window) override;
    void repaintNow() override;
    void modelsMayHaveChanged() override;
    bool askYesNo(const std::string& text, const std::string& title) override;
    double randomDraw() override;
    std::string workingDirectory() override;
    int screenWidthTwips() override;
    int screenHeightTwips() override;
    bool playSound(SoundChannel channel, const std::filesystem::path& file, bool loop) override;
    void stopSound(SoundChannel channel) override;
    bool soundPlaying(SoundChannel channel) override;
    void quit() override;

    ModelView* viewOf(Window& window) const;
    // Another client destroyed a native window: its view hears it as its close box.
    void nativeWindowDestroyed(quintptr id);

private:
    // Waits, processing no input and delivering no tick, until a newly shown view has been
    // painted on the screen, or for a short bound.
    void waitUntilDrawn(ModelView& view);
    void deliverLost(QPointer<ModelView> view);

    std::chrono::steady_clock::time_point origin_;
    std::map<Timer*, QTimer*> timers_;
    std::map<Window*, QPointer<ModelView>> views_;
    std::mt19937 random_;
    std::unique_ptr<SoundPlayer> sound_;
    bool quitting_ = false;
    bool holding_ = false;  // while a shown window waits for its first frame
    std::vector<QPointer<ModelView>> lostWhileHolding_;
    class NativeWatch;
    std::unique_ptr<NativeWatch> nativeWatch_;
};

// Japanese Windows font names and the Times New Roman / MS Serif family to fonts Debian has.
void installFontSubstitutes();

}  // namespace quobel
