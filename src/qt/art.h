// The game's pictures, drawn with QPainter at any size: pieces, player, bosses, enemies, effects and tiles.
#pragma once
#include <QImage>
#include <string_view>

// Picture names and the windows that have them (stage 0 is the front end: title, settings dialog, finale).
// A name asked of a window that lacks it gives a null image.
//
// Shared by every window, stages 0-5:
//   KING10 CRSS20 XNGT30 GOLD40 SLVR50 HRSE60 ARRW70 POHN80   pieces 王 飛 角 金 銀 桂 香 歩
//   PHNX110 drgn120 pgss130                                    promoted pieces 鳳 龍 馬 (red)
//   JBN100 JBN101 JBN105 JBN109                                the player: base, ready, winning, hit
//   QUBL1 QUBL2 QUBL3                                          level badges; QUBL1 is also every window's icon
// Shared by the stage windows, stages 1-5:
//   KOMA1..KOMA8                       emblems: the piece with dots for its steps and bars for its slides
//   NKOMA1 NKOMA2 NKOMA3 NKOMA5..NKOMA8   promoted emblems 鳳 龍 馬 成銀 成桂 成香 と (red)
//   HEN1..HEN4                         promotion frames, shown HEN4 first
//   HIKARI1 (flash)  FIRE1 (fire)  TEAR900 (spawn effect, a tear)
// Per stage (a number list is the stages that share one picture):
//   BSS200   differs in 1 2 3 4 5                 the boss at rest
//   BSS201   1=4, 2, 3, 5                         the boss casting (stage 2: facing the right-hand current)
//   BSS209   1=4=5, 2, 3                          the boss defeated
//   UO300    differs in 1 2 3 4; 5 = TEAR900      an enemy (stage 2: shark drifting right)
//   UO301    differs in 1 2 3 4; 5 = TEAR900      1 asleep, 2 shark drifting left, 3 whipped once, 4 trap flash
//   UO309    1=4=5, 2, 3                          the attacking enemy
//   HUE500   1=2=3=4, 5                           the whistle
//   BSS203 BSS205                        stage 3 only: the boss whipping, the boss at a game over
//   UO305 UO308                          stage 2 only: a sleeping shark, an attacking shark (current right)
//   UO302 UO303 UO304                    stage 5 only: enemies of "DEAD LINE", "KAOS WAVE", "GALAXY"
//   KOMA0                                stage 5 only: the throne, the centre slot's picture
//   YUKA1 YUKA2 YUKA3 YUKA4 KAIDAN1 ANA1 stage 4 only, opaque tiles: untouched, stepped once, fragile
//                                        stepped twice, solid stepped twice, stairs (also the KAIDAN boxes), hole
// Front end only, stage 0:
//   START         the title's start button Image2, the settings dialog's Image1, the finale's first Image1(97)
//   STARTPRESSED  the title's Image3, the start button's pressed look
//   TIMELIMIT     the time-limit symbol: the settings dialog's Image2 and the finale's Image2
//   FINALE20      the finale's own picture at cell (1, 7), Image1(20): 玉, the other king
namespace quobel::art {
// Draws the picture named `name` as window `stage` shows it (1..5 stage windows; 0 = front end: title,
// settings dialog, finale), `sizePx` square pixels (pictures are 32x32 art at 96 dpi; callers pass
// 32 * devicePixelRatio or larger, e.g. 49 for a 735-twip emblem box). Unknown names give a null QImage.
QImage picture(std::string_view name, int stage, int sizePx);
// The stage-4 window's own background (676 x 869 px), drawn once.
QImage stage4Background();
}  // namespace quobel::art
