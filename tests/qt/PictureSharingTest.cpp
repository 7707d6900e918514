// Which stage windows share a picture and which have one of their own, as the art draws them.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "qt/art.h"

namespace quobel {
namespace {

using Stages = std::vector<int>;

// The groups also say what is missing: a stage from 1 to 5 that is in no group must have no
// picture.
struct Sharing {
    const char* name;
    std::vector<Stages> groups;  // each group of stage windows shows one picture; groups differ
};

const Stages kEveryStage = {1, 2, 3, 4, 5};

// clang-format off
const Sharing kSharing[] = {
    {"KING10", {kEveryStage}},  {"CRSS20", {kEveryStage}},  {"XNGT30", {kEveryStage}},
    {"GOLD40", {kEveryStage}},  {"SLVR50", {kEveryStage}},  {"HRSE60", {kEveryStage}},
    {"ARRW70", {kEveryStage}},  {"POHN80", {kEveryStage}},  {"PHNX110", {kEveryStage}},
    {"drgn120", {kEveryStage}}, {"pgss130", {kEveryStage}}, {"JBN100", {kEveryStage}},
    {"JBN101", {kEveryStage}},  {"JBN105", {kEveryStage}},  {"JBN109", {kEveryStage}},
    {"KOMA1", {kEveryStage}},   {"KOMA8", {kEveryStage}},   {"NKOMA2", {kEveryStage}},
    {"NKOMA8", {kEveryStage}},  {"QUBL1", {kEveryStage}},   {"QUBL3", {kEveryStage}},
    {"HEN1", {kEveryStage}},    {"HEN4", {kEveryStage}},    {"HIKARI1", {kEveryStage}},
    {"FIRE1", {kEveryStage}},   {"TEAR900", {kEveryStage}},
    {"BSS200", {{1}, {2}, {3}, {4}, {5}}},
    {"BSS201", {{1, 4}, {2}, {3}, {5}}},
    {"BSS209", {{1, 4, 5}, {2}, {3}}},
    {"UO300", {{1}, {2}, {3}, {4}, {5}}},
    {"UO301", {{1}, {2}, {3}, {4}, {5}}},
    {"UO309", {{1, 4, 5}, {2}, {3}}},
    {"HUE500", {{1, 2, 3, 4}, {5}}},
    // Pictures of one stage only: the other stage windows have none.
    {"BSS203", {{3}}}, {"BSS205", {{3}}}, {"UO305", {{2}}}, {"UO308", {{2}}},
    {"UO302", {{5}}},  {"UO303", {{5}}},  {"UO304", {{5}}},
};
// clang-format on

TEST(PictureSharing, StageWindowsShareExactlyThePicturesTheyShare) {
    for (const Sharing& s : kSharing) {
        SCOPED_TRACE(s.name);
        std::vector<QImage> groupPictures;
        // Six entries let stage numbers 1 to 5 index directly; entry 0 stays unused.
        std::vector<bool> has(6, false);
        for (const Stages& group : s.groups) {
            const QImage first = art::picture(s.name, group.front(), 32);
            // Two null images compare equal, so without this check a missing picture would pass as
            // shared. A failure here ends the test and leaves the later names unchecked.
            ASSERT_FALSE(first.isNull()) << "stage " << group.front();
            for (int stage : group) {
                has[static_cast<size_t>(stage)] = true;
                // The comparison is of image content, so equal pixels pass even when they come
                // from separate files. The front stage is compared too, which shows that asking
                // twice gives the same picture.
                EXPECT_EQ(art::picture(s.name, stage, 32), first) << "stage " << stage << " and " << group.front();
            }
            // Looking back at earlier groups covers each pair once. BSS201 has four groups, so it
            // makes 0 + 1 + 2 + 3 = 6 comparisons.
            for (size_t other = 0; other < groupPictures.size(); ++other)
                EXPECT_NE(first, groupPictures[other]) << "stage " << group.front() << " and group " << other;
            groupPictures.push_back(first);
        }
        // For UO302, whose one group is {5}, stages 1 to 4 must come back null.
        for (int stage = 1; stage <= 5; ++stage) {
            if (!has[static_cast<size_t>(stage)]) {
                EXPECT_TRUE(art::picture(s.name, stage, 32).isNull()) << "stage " << stage;
            }
        }
    }
}

}  // namespace
}  // namespace quobel
