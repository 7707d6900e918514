// Stage 5, the throne room: the boss casts its techniques once a second while the player
// takes the eight ring slots around the throne, each with the emblem of its number, and
// then steps onto the lit centre.
#pragma once
#include <string>

#include "engine/StageWindow.h"
#include "stages/Throne.h"

namespace quobel {

class Stage5Window : public StageWindow {
public:
    Stage5Window() : StageWindow(5) {}

    ThroneSlots TKOMAPOS = kThroneSlots;
    int16_t TKOMAALL = 0;               // 1 once the ring is complete and the centre lit
    int16_t MOTOKOMA = 0;               // the emblem slot in use before the turn end's advance
    int16_t ENDCOLOR = 0, ENDTICK = 0;  // the ending's palette index and ticks, never reset
    BossTechniques waza;

    void INITGAME() override;
    void INITKOMA() override;
    void EGENERATE() override;
    void NARU(int16_t Index) override;
    void TURNEND() override;
    void GAMECLEAR() override;
    void SLEEP(int16_t, int16_t, int16_t) override {}  // no whistle in the throne room
    // Takes the ring slot under the player, or begins the ending on the lit centre.
    void GETKOMA();
    void CURRENTKOMA2(int16_t MOTOIDX);

    std::string restingProblem() const override;

protected:
    void placeBoss() override;
    bool targetAllowed(int16_t /*c*/, int16_t r) const override { return r != kBossRow; }
    void placePlayer(int16_t c, int16_t r, int16_t Index) override;
    void afterPlayerDrawn(int16_t /*Index*/) override { GETKOMA(); }
    bool goalReached() const override { return false; }
    bool inPromotionZone(int16_t) const override { return false; }  // promotion comes with the slots
    void afterEmblemChanged() override { GETKOMA(); }
    std::string_view phaseSound() const override { return ""; }
    // Contact comes in real time: a push at once, showing the kind the player is; the phoenix
    // burns without a pause except on the bottom row.
    bool strike(int16_t, int16_t) override { return true; }
    int16_t pushedCode() const override { return kindCode(); }
    void afterPush() override {}
    bool burnAttacker(int16_t X, int16_t Y, int16_t ZX, int16_t Z, int16_t NX, int16_t N) override;
    int16_t bossHomeCode() const override { return waza.bossHomeCode(); }
    void beforeGameOver() override { Timer1.setEnabled(false); }
    void introTick() override;
    void clockTick() override;
    void endingTick() override;
    void clearTick() override { GAMECLEAR(); }

private:
    Control& slotBox(int slot) { return ctl("TKOMA", slot); }
    // The window goes white for a moment and back to black, with a thunderclap before.
    bool thunder();
    void openThrone();
    bool takeSlot(int16_t slot);
    bool completeRing();
    void beginEnding();
};

using Form5 = Stage5Window;

}  // namespace quobel
