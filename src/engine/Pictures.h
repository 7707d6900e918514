// Picture codes (layer ZCHR) and which picture each stage window draws for them.
#pragma once
#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "state/Window.h"

namespace quobel {

// Pieces are 10 x the kind; 1xx the player, 2xx the boss, 3xx enemies, 4xx-9xx effects.
namespace chr {
inline constexpr int16_t EMPTY = 0;
inline constexpr int16_t KING = 10, CRSS = 20, XNGT = 30, GOLD = 40, SLVR = 50, HRSE = 60, ARRW = 70, POHN = 80;
inline constexpr int16_t JBN = 100;        // base form
inline constexpr int16_t JBN_READY = 101;  // end of the intro
inline constexpr int16_t JBN_WIN = 105;    // stage clear
inline constexpr int16_t JBN_HIT = 109;    // pushed back, game over
inline constexpr int16_t PHNX = 110, DRGN = 120, PGSS = 130;
inline constexpr int16_t BSS = 200;
inline constexpr int16_t BSS_CAST = 201;
inline constexpr int16_t BSS_WHIP = 203;     // stage 3
inline constexpr int16_t BSS_TRIUMPH = 205;  // stage 3 game over
inline constexpr int16_t BSS_DEFEATED = 209;
inline constexpr int16_t UO = 300;
inline constexpr int16_t UO_SLEEP = 301;
inline constexpr int16_t UO_302 = 302, UO_303 = 303, UO_304 = 304;
inline constexpr int16_t UO_SHARK_SLEEP = 305;     // stage 2
inline constexpr int16_t UO_SHARK_ATTACK_R = 308;  // stage 2, current to the right
inline constexpr int16_t UO_ATTACK = 309;
inline constexpr int16_t FIRE = 401;
inline constexpr int16_t HUE = 500;
inline constexpr int16_t TEAR = 900;
// The same codes as they read in the sea (stage 2) and the desert (stage 3).
inline constexpr int16_t BSS_LEFT = BSS, BSS_RIGHT = BSS_CAST;
inline constexpr int16_t UO_SHARK_RIGHT = UO, UO_SHARK_LEFT = UO_SLEEP, UO_SHARK_ATTACK_L = UO_ATTACK;
inline constexpr int16_t UO_WHIP1 = UO_SLEEP, UO_WHIP2 = UO_302;
inline constexpr int16_t BLANK = 999;
}  // namespace chr

struct PictureBinding {
    int16_t code;
    std::string_view source;  // the picture's name in the art
};

// Codes every stage window knows.
inline constexpr PictureBinding kCommonPictures[] = {
    {chr::KING, "KING10"},     {chr::CRSS, "CRSS20"},         {chr::XNGT, "XNGT30"},    {chr::GOLD, "GOLD40"},
    {chr::SLVR, "SLVR50"},     {chr::HRSE, "HRSE60"},         {chr::ARRW, "ARRW70"},    {chr::POHN, "POHN80"},
    {chr::JBN, "JBN100"},      {chr::JBN_READY, "JBN101"},    {chr::JBN_WIN, "JBN105"}, {chr::JBN_HIT, "JBN109"},
    {chr::PHNX, "PHNX110"},    {chr::DRGN, "drgn120"},        {chr::PGSS, "pgss130"},   {chr::BSS, "BSS200"},
    {chr::BSS_CAST, "BSS201"}, {chr::BSS_DEFEATED, "BSS209"}, {chr::UO, "UO300"},       {chr::UO_SLEEP, "UO301"},
    {chr::UO_ATTACK, "UO309"}, {chr::FIRE, "FIRE1"},          {chr::HUE, "HUE500"},     {chr::TEAR, "TEAR900"},
};
static_assert(std::size(kCommonPictures) == 24);

// Codes that only some windows know, by stage.
struct StagePicture {
    int stage;
    PictureBinding binding;
};
// clang-format off
inline constexpr StagePicture kStagePictures[] = {
    {2, {chr::UO_SHARK_SLEEP, "UO305"}},
    {2, {chr::UO_SHARK_ATTACK_R, "UO308"}},
    {3, {chr::BSS_WHIP, "BSS203"}},
    {3, {chr::BSS_TRIUMPH, "BSS205"}},
    {3, {chr::UO_302, "UO309"}},  // a column whipped twice shows the attacker's picture
    {5, {chr::UO_302, "UO302"}},
    {5, {chr::UO_303, "UO303"}},
    {5, {chr::UO_304, "UO304"}},
};
// clang-format on

// The picture that window `stage` draws for `code`; empty when the window does not know it.
std::string_view pictureSource(int stage, int16_t code);

// Every picture code lies below this.
inline constexpr int16_t kCodeLimit = 1000;

// What pictureSource gives for each code in one stage window, made into pictures once: a cell
// is drawn with a look-up by its code, not a scan of the tables and a new name each time.
class PictureTable {
public:
    explicit PictureTable(int stage);
    // The picture for `code`; the empty picture when the window does not know it.
    const Picture& operator[](int16_t code) const {
        return code >= 0 && code < kCodeLimit ? pictures_[slots_[static_cast<size_t>(code)]] : pictures_.front();
    }

private:
    std::array<uint8_t, kCodeLimit> slots_{};  // 0: no picture
    std::vector<Picture> pictures_;            // the empty picture first
};

// The table of stage window `stage` (1 to 5), shared by every window of that stage.
const PictureTable& stagePictures(int stage);

}  // namespace quobel
