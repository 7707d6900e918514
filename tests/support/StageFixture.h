// Stage windows on the virtual clock: a probe that records every cell drawing and a fixture
// with a board set from a picture, presses and queued draws, for any stage's window class.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/StageWindow.h"
#include "stages/Stage2Window.h"
#include "stages/Stage3Window.h"
#include "state/GameData.h"
#include "support/VirtualPlatform.h"

namespace quobel::test {

// A stage window with its drawings recorded.
template <class W>
struct StageProbe : W {
    using W::W;
    struct Drawn {
        int16_t cell, code;
        double at;
    };
    std::vector<Drawn> drawn;
    void CHARSET(int16_t ZIDX, int16_t ZCHR) override {
        if (!this->closed()) drawn.push_back({ZIDX, ZCHR, Runtime::get().platform().now()});
        W::CHARSET(ZIDX, ZCHR);
    }
    // Codes drawn into one cell, in order.
    std::vector<int16_t> drawnAt(int row, int column) const {
        std::vector<int16_t> out;
        for (const auto& d : drawn)
            if (d.cell == row * this->BAN.columns() + column) out.push_back(d.code);
        return out;
    }
    bool everDrawn(int row, int column, int16_t code) const {
        for (int16_t c : drawnAt(row, column))
            if (c == code) return true;
        return false;
    }
};

// The probes with the protected steps their tests call.
struct Stage1Probe : StageProbe<StageWindow> {
    Stage1Probe() : StageProbe(1) {}
    using StageWindow::dropNewEnemies;
    using StageWindow::spawnColumn;
};
struct Stage2Probe : StageProbe<Stage2Window> {};
struct Stage3Probe : StageProbe<Stage3Window> {
    using Stage3Window::spawnColumns;
};

inline constexpr double kNoSpawnDraw = 0.995;  // a = 100: no spawn at any bias

template <class P>
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA.setDefaults();
        GAMEDATA.MEDIADIR = mediaFolder();
    }

    P& open() {
        w = &*Runtime::get().open<P>();
        return *w;
    }
    void runIntro() {
        for (int i = 0; i < 1000 && w->TMODE != TMODE_CLOCK && !Runtime::get().ending(); ++i) vp.runFor(0.1);
        ASSERT_EQ(w->TMODE, TMODE_CLOCK);
    }
    // Opened, intro played, records cleared.
    P& play() {
        open();
        runIntro();
        vp.clearRecords();
        w->drawn.clear();
        return *w;
    }
    // Replaces the board by a picture of 14 rows ('P' player, 'B' boss, 'e' awake, 'z' asleep)
    // and draws it as the game would: enemies get `enemy` as their code and sleepers show
    // `sleeping`; the defaults are stage 1's pictures.
    void setBoard(const std::vector<std::string>& rows, int16_t enemy = chr::UO, int16_t sleeping = chr::UO_SLEEP) {
        Board b = Board::parse(rows);
        for (int y = 0; y < b.rows(); ++y)
            for (int x = 0; x < b.columns(); ++x) {
                for (Layer l : {ZKOMA, ZCHR, ZGEN, ZIDO}) w->BAN(x, y, l) = b(x, y, l);
                const bool isEnemy = b(x, y, ZKOMA) == KOMA_UO;
                if (isEnemy) w->BAN(x, y, ZCHR) = enemy;
                if (b(x, y, ZKOMA) == KOMA_JBN) {
                    w->JBNX = static_cast<int16_t>(x);
                    w->JBNY = static_cast<int16_t>(y);
                }
                const bool asleep = isEnemy && b(x, y, ZIDO) == 0;
                w->StageWindow::CHARSET(static_cast<int16_t>(b.index(x, y)), asleep ? sleeping : w->BAN(x, y, ZCHR));
            }
        ASSERT_EQ(w->boardProblem(), "");
    }
    // Draws for the next phases' spawners that spawn nothing.
    void noSpawns(int phases = 1) { draws(phases * w->BAN.columns()); }
    void draws(int n, double d = kNoSpawnDraw) {
        for (int i = 0; i < n; ++i) vp.queueDraw(d);
    }
    // Thirteen spawn draws with a spawn in the listed columns only.
    void spawnsIn(std::initializer_list<int> columns) {
        for (int x = 0; x < w->BAN.columns(); ++x) {
            bool spawn = false;
            for (int c : columns) spawn |= c == x;
            vp.queueDraw(spawn ? 0.0 : kNoSpawnDraw);
        }
    }
    int cell(int row, int column) const { return row * w->BAN.columns() + column; }
    void left(int row, int column) { vp.press(*w, "Image1", cell(row, column), kLeftButton); }
    void right(int row, int column) { vp.press(*w, "Image1", cell(row, column), kRightButton); }
    void pass() { right(w->JBNY, w->JBNX); }
    void emblem(int slot, int button = kLeftButton) { vp.press(*w, "Image2", slot, button); }
    // The same presses made from inside the running program, when the window may close.
    void leftLater(double t, int row, int column) { vp.pressAt(t, *w, "Image1", cell(row, column), kLeftButton); }
    std::string picture(int row, int column) const { return w->at(w->cellControl(cell(row, column))).picture.name; }
    Color box(int slot) const { return w->at(w->emblemBox(slot)).backColor; }
    int icons() const {
        int n = 0;
        for (int i = 1; i <= kWhistleIcons; ++i) n += !w->at(w->whistleIcon(i)).picture.empty();
        return n;
    }
    int enemies() const {
        int n = 0;
        for (int y = 0; y < w->BAN.rows(); ++y)
            for (int x = 0; x < w->BAN.columns(); ++x) n += w->BAN(x, y, ZKOMA) == KOMA_UO;
        return n;
    }

    VirtualPlatform vp;
    P* w = nullptr;
};

class Stage1Test : public StageTest<Stage1Probe> {};
template <class P>
using StageRulesTest = StageTest<P>;

// Board pictures: row 0 with the boss, the given rows, the rest empty.
inline std::vector<std::string> boardWith(std::vector<std::pair<int, std::string>> rowsSet) {
    std::vector<std::string> rows(kBoardRows, std::string(kBoardColumns, '.'));
    rows[0][kBossColumn] = 'B';
    for (auto& [r, text] : rowsSet) rows[static_cast<size_t>(r)] = text;
    return rows;
}
// The same, by the name the tests of stages 2 and 3 use.
inline constexpr auto& seaWith = boardWith;

}  // namespace quobel::test
