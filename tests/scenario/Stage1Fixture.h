// A stage-1 window on the virtual clock, with a board set from a picture and a record of
// every cell drawing.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/StageWindow.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {

// The stage window with its protected steps reachable and its drawings recorded.
struct Stage1Probe : StageWindow {
    Stage1Probe() : StageWindow(1) {}
    using StageWindow::dropNewEnemies;
    using StageWindow::spawnColumn;
    struct Drawn {
        int16_t cell, code;
        double at;
    };
    std::vector<Drawn> drawn;
    void CHARSET(int16_t ZIDX, int16_t ZCHR) override {
        if (!closed()) drawn.push_back({ZIDX, ZCHR, Runtime::get().platform().now()});
        StageWindow::CHARSET(ZIDX, ZCHR);
    }
    // Codes drawn into one cell, in order.
    std::vector<int16_t> drawnAt(int row, int column) const {
        std::vector<int16_t> out;
        for (const auto& d : drawn)
            if (d.cell == row * kBoardColumns + column) out.push_back(d.code);
        return out;
    }
};

inline constexpr double kNoSpawnDraw = 0.995;  // a = 100: no spawn at any bias

class Stage1Test : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = mediaFolder();
    }

    Stage1Probe& open() {
        w = &Runtime::get().open<Stage1Probe>();
        return *w;
    }
    void runIntro() {
        for (int i = 0; i < 1000 && w->TMODE != TMODE_CLOCK && !Runtime::get().ending(); ++i) vp.runFor(0.1);
        ASSERT_EQ(w->TMODE, TMODE_CLOCK);
    }
    // Opened, intro played, records cleared.
    Stage1Probe& play() {
        open();
        runIntro();
        vp.clearRecords();
        w->drawn.clear();
        return *w;
    }
    // Replaces the board by a picture of 14 rows ('P' player, 'B' boss, 'e' awake, 'z' asleep)
    // and draws it as the game would: sleepers with the sleeping picture.
    void setBoard(const std::vector<std::string>& rows) {
        Board b = Board::parse(rows);
        for (int y = 0; y < b.rows(); ++y)
            for (int x = 0; x < b.columns(); ++x) {
                for (Layer l : {ZKOMA, ZCHR, ZGEN, ZIDO}) w->BAN(x, y, l) = b(x, y, l);
                if (b(x, y, ZKOMA) == KOMA_JBN) {
                    w->JBNX = static_cast<int16_t>(x);
                    w->JBNY = static_cast<int16_t>(y);
                }
                const bool asleep = b(x, y, ZKOMA) == KOMA_UO && b(x, y, ZIDO) == 0;
                w->StageWindow::CHARSET(static_cast<int16_t>(b.index(x, y)), asleep ? chr::UO_SLEEP : b(x, y, ZCHR));
            }
        ASSERT_EQ(w->boardProblem(), "");
    }
    // Draws for the next phases' spawners that spawn nothing.
    void noSpawns(int phases = 1) {
        for (int i = 0; i < phases * kBoardColumns; ++i) vp.queueDraw(kNoSpawnDraw);
    }
    void left(int row, int column) { vp.press(*w, "Image1", row * kBoardColumns + column, kLeftButton); }
    void right(int row, int column) { vp.press(*w, "Image1", row * kBoardColumns + column, kRightButton); }
    void emblem(int slot, int button = kLeftButton) { vp.press(*w, "Image2", slot, button); }
    // The same presses made from inside the running program, when the window may close.
    void leftLater(double t, int row, int column) {
        vp.pressAt(t, *w, "Image1", row * kBoardColumns + column, kLeftButton);
    }
    std::string picture(int row, int column) const {
        return w->at(w->cellControl(row * kBoardColumns + column)).picture.name;
    }
    Color box(int slot) const { return w->at(w->emblemBox(slot)).backColor; }
    int icons() const {
        int n = 0;
        for (int i = 1; i <= kWhistleIcons; ++i) n += !w->at(w->whistleIcon(i)).picture.empty();
        return n;
    }

    VirtualPlatform vp;
    Stage1Probe* w = nullptr;
};

// Board pictures: row 0 with the boss, twelve empty rows, the given rows last.
inline std::vector<std::string> boardWith(std::vector<std::pair<int, std::string>> rowsSet) {
    std::vector<std::string> rows(kBoardRows, std::string(kBoardColumns, '.'));
    rows[0][kBossColumn] = 'B';
    for (auto& [r, text] : rowsSet) rows[static_cast<size_t>(r)] = text;
    return rows;
}

}  // namespace quobel::test
