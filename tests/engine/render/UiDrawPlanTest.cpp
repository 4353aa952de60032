/*
 * Checks how UI draw commands turn into screen rectangles, without a GL context. Each test adds
 * commands in drawing order, asks for the plan and looks at the pieces, each of which carries the
 * index of its command, a rectangle and a blend flag. The first test compares areas per command
 * and blend mode and then looks for overlaps; the second checks order and clipping.
 */
#include "engine/render/UiDrawPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PixelRect;
using engine::UiDrawPlan;

// Sums pixels rather than comparing rectangles, so a plan may cut a region into pieces in whatever
// way it likes and still pass.
long Area(const std::vector<UiDrawPlan::Piece>& pieces, int command, bool blend) {
    long area = 0;
    for (const auto& p : pieces)
        if (p.command == command && p.blend == blend) area += p.rect.Area();
    return area;
}

// Needed beside the area sums, where a pixel drawn twice could make up for a gap. Pieces of
// different commands may overlap, as a later picture blends over an earlier one.
bool Overlap(const std::vector<UiDrawPlan::Piece>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (pieces[i].command == pieces[j].command && !pieces[i].rect.Intersect(pieces[j].rect).Empty()) return true;
    return false;
}

const PixelRect kScreen{0, 0, 1280, 720};
const PixelRect kPanelBody{20, 20, 1260, 700};  // a full-screen panel inside its soft rim
// 1280 * 720 - 1240 * 680 = 921600 - 843200 = 78400 pixels.
const long kRim = kScreen.Area() - kPanelBody.Area();

// Each case: the commands in drawing order; what each draws, blended and unblended.
struct Case {
    const char* what;
    std::vector<UiDrawPlan::Command> commands;
    // Indexed like commands, so both lists need one entry for each command, 0 where nothing is
    // drawn.
    std::vector<long> unblended, blended;  // per command
};

TEST(UiDrawPlanTest, DrawsOnlyWhatLaterOpaquePicturesLeaveOpen) {
    const std::vector<Case> cases = {
        {"an opaque background under a panel keeps only the panel's rim; the panel's body is unblended",
         {{kScreen, kScreen, false}, {kScreen, kPanelBody, true}},
         {kRim, kPanelBody.Area()},
         {0, kRim}},
        {"a button under the panel's body is not drawn at all",
         {{{300, 400, 620, 480}, {}, true}, {kScreen, kPanelBody, true}},
         {0, kPanelBody.Area()},
         {0, kRim}},
        {"a label over the panel is drawn whole, blended",
         {{kScreen, kPanelBody, true}, {{500, 100, 780, 150}, {}, true}},
         {kPanelBody.Area(), 0},
         {kRim, 280 * 50}},
        {"a small opaque picture does not cut a large one under it",
         {{kScreen, kScreen, false}, {{600, 300, 640, 340}, {600, 300, 640, 340}, false}},
         {kScreen.Area(), 1600},
         {0, 0}},
        {"an empty region draws nothing",
         {{{10, 10, 10, 50}, {}, true}},
         {0},
         {0}},
    };
    for (const Case& c : cases) {
        UiDrawPlan plan;
        plan.Reserve(8);
        for (const auto& command : c.commands) plan.Add(command);
        const auto& pieces = plan.Plan();
        for (size_t i = 0; i < c.commands.size(); ++i) {
            EXPECT_EQ(Area(pieces, static_cast<int>(i), false), c.unblended[i]) << c.what << ", command " << i;
            EXPECT_EQ(Area(pieces, static_cast<int>(i), true), c.blended[i]) << c.what << ", command " << i;
        }
        EXPECT_FALSE(Overlap(pieces)) << c.what;
    }
}

TEST(UiDrawPlanTest, PiecesFollowTheCommandsOrderAndStayInsideTheirRegion) {
    UiDrawPlan plan;
    plan.Reserve(8);
    const PixelRect clipped{100, 50, 900, 600};
    plan.Add({kScreen, kScreen, false});
    plan.Add({clipped, {150, 100, 850, 550}, true});
    plan.Add({kScreen, {}, true});
    // One command may yield several pieces, so the index may repeat but must not fall back. Ending
    // at 2 shows that the last command was drawn.
    int last = 0;
    for (const auto& piece : plan.Plan()) {
        EXPECT_GE(piece.command, last);
        last = piece.command;
        EXPECT_TRUE((piece.command == 1 ? clipped : kScreen).Contains(piece.rect));
    }
    EXPECT_EQ(last, 2);
}

}  // namespace
