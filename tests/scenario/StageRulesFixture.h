// Stage windows of stages 2 and 3 on the virtual clock: the stage-1 fixture's helpers for
// any window class, with the drawings recorded.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/StageWindow.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {

// Drives a stage window on a virtual platform and lets a test see what it drew. The probe
// intercepts the virtual CHARSET, notes the cell, the code and the virtual time, then passes the
// call on to the stage. A test calls play() to open the window, run the intro and drop the intro's
// records; it then places a board, queues random draws and presses cells. Draws must be queued
// before the press that uses them.
template <class W>
struct RulesProbe : W {
    struct Drawn {
        int16_t cell, code;
        double at;
    };
    std::vector<Drawn> drawn;
    void CHARSET(int16_t ZIDX, int16_t ZCHR) override {
        // Noted before the stage draws, so a CHARSET call made from inside W::CHARSET comes later
        // in the list. A closed window's calls are forwarded but not noted.
        if (!this->closed()) drawn.push_back({ZIDX, ZCHR, Runtime::get().platform().now()});
        W::CHARSET(ZIDX, ZCHR);
    }
    std::vector<int16_t> drawnAt(int row, int column) const {
        std::vector<int16_t> out;
        for (const auto& d : drawn)
            if (d.cell == row * kBoardColumns + column) out.push_back(d.code);
        return out;
    }
    bool everDrawn(int row, int column, int16_t code) const {
        for (int16_t c : drawnAt(row, column))
            if (c == code) return true;
        return false;
    }
};

struct Stage2Probe : RulesProbe<Stage2Window> {};
struct Stage3Probe : RulesProbe<Stage3Window> {
    using Stage3Window::spawnColumns;
};

inline constexpr double kNoSpawn = 0.995;  // a = 100: no spawn at any bias

template <class P>
class StageRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = mediaFolder();
    }
    P& open() {
        w = &Runtime::get().open<P>();
        return *w;
    }
    void runIntro() {
        // At most 1000 steps of 0.1 s, so an intro that does not reach the clock fails after 100
        // virtual seconds instead of hanging. The ASSERT returns from runIntro alone; play() still
        // goes on.
        for (int i = 0; i < 1000 && w->TMODE != TMODE_CLOCK && !Runtime::get().ending(); ++i) vp.runFor(0.1);
        ASSERT_EQ(w->TMODE, TMODE_CLOCK);
    }
    P& play() {
        open();
        runIntro();
        vp.clearRecords();
        w->drawn.clear();
        return *w;
    }
    // The board from a picture ('P', 'B', 'e' awake, 'z' asleep); enemies get `enemy` as their
    // code and sleepers show `sleeping`.
    void setBoard(const std::vector<std::string>& rows, int16_t enemy, int16_t sleeping) {
        Board b = Board::parse(rows);
        for (int y = 0; y < b.rows(); ++y)
            for (int x = 0; x < b.columns(); ++x) {
                for (Layer l : {ZKOMA, ZCHR, ZGEN, ZIDO}) w->BAN(x, y, l) = b(x, y, l);
                const bool isEnemy = b(x, y, ZKOMA) == KOMA_UO;
                if (isEnemy) w->BAN(x, y, ZCHR) = enemy;
                // pass() aims at JBNX and JBNY, so they must follow the 'P'; a picture without one
                // leaves the old position.
                if (b(x, y, ZKOMA) == KOMA_JBN) {
                    w->JBNX = static_cast<int16_t>(x);
                    w->JBNY = static_cast<int16_t>(y);
                }
                const bool asleep = isEnemy && b(x, y, ZIDO) == 0;
                // The qualified call bypasses the virtual override, so laying out a board adds
                // nothing to drawn.
                w->StageWindow::CHARSET(static_cast<int16_t>(b.index(x, y)),
                                        asleep ? sleeping : w->BAN(x, y, ZCHR));
            }
        ASSERT_EQ(w->boardProblem(), "");
    }
    // With 13 columns, row 3 and column 2 become index 3 * 13 + 2 = 41.
    void left(int row, int column) { vp.press(*w, "Image1", row * kBoardColumns + column, kLeftButton); }
    void right(int row, int column) { vp.press(*w, "Image1", row * kBoardColumns + column, kRightButton); }
    void leftLater(double t, int row, int column) {
        vp.pressAt(t, *w, "Image1", row * kBoardColumns + column, kLeftButton);
    }
    void pass() { right(w->JBNY, w->JBNX); }
    void draws(int n, double d = kNoSpawn) {
        for (int i = 0; i < n; ++i) vp.queueDraw(d);
    }
    // Thirteen spawn draws with a spawn in the listed columns only.
    void spawnsIn(std::initializer_list<int> columns) {
        // spawnsIn({2, 5}) queues 0.0 as the third and sixth draws and 0.995 for the other eleven.
        for (int x = 0; x < kBoardColumns; ++x) {
            bool spawn = false;
            for (int c : columns) spawn |= c == x;
            vp.queueDraw(spawn ? 0.0 : kNoSpawn);
        }
    }
    std::string picture(int row, int column) const {
        return w->at(w->cellControl(row * kBoardColumns + column)).picture.name;
    }
    int icons() const {
        int n = 0;
        for (int i = 1; i <= kWhistleIcons; ++i) n += !w->at(w->whistleIcon(i)).picture.empty();
        return n;
    }
    int enemies() const {
        int n = 0;
        for (int y = 0; y < kBoardRows; ++y)
            for (int x = 0; x < kBoardColumns; ++x) n += w->BAN(x, y, ZKOMA) == KOMA_UO;
        return n;
    }

    VirtualPlatform vp;
    P* w = nullptr;
};

// Board pictures: row 0 with the boss, the given rows, the rest empty.
inline std::vector<std::string> seaWith(std::vector<std::pair<int, std::string>> rowsSet) {
    std::vector<std::string> rows(kBoardRows, std::string(kBoardColumns, '.'));
    rows[0][kBossColumn] = 'B';
    // The text replaces the whole row, so passing row 0 drops the boss unless the text holds a
    // 'B'.
    for (auto& [r, text] : rowsSet) rows[static_cast<size_t>(r)] = text;
    return rows;
}

}  // namespace quobel::test
