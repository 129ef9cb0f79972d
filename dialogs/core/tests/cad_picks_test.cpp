// The pick buttons of the room-dimension and wall-row dialogs name the
// project's drawing file after the drawing a pick was made in.
#include "dialogs/core/cad_picks.h"

#include <gtest/gtest.h>

#include "dialogs/core/cad_link_fakes.h"
#include "document/fake_document.h"

namespace orvia::dialogs {
namespace {

using model::CVector;

// The tests hand this link to the pick functions directly, so the shared current link plays no
// part.
class CadPicks : public ::testing::Test, protected document::FakeDocument {
protected:
    void SetUp() override { Reset(); }
    // A saved project that names its drawing.
    void Reset() {
        // From this start, a case that ends with plan.dwg and a flag of 0 has written nothing to
        // the project.
        doc_->Header().DwgFile = "plan.dwg";
        doc_->SetModifiedFlag(0);
    }
    RecordingCadLink link;
};

enum class Pick { Corners, Distance, Polyline };

// Whether the pick gave something.
bool RunPick(Pick pick, CadLink& link, document::COrviaDoc* doc) {
    // The three picks return different optional types. Reducing them to a bool lets one table
    // drive them all.
    switch (pick) {
        case Pick::Corners:
            return PickRoomCorners(link, doc).has_value();
        case Pick::Distance:
            return PickRoomDistance(link, doc).has_value();
        case Pick::Polyline:
            return PickWallRowPolyline(link, "Obrys", doc).has_value();
    }
    // Reached only by a value outside the enumeration, but the function must still return
    // something there.
    return false;
}

// The project takes over the drawing's name when the pick succeeded, the link can name the drawing
// and that name differs from the stored one. If one of these fails, both the name and the modified
// flag stay as they were, so picking in plan.dwg again asks for no save.
TEST_F(CadPicks, ASuccessfulPickNamesTheDrawingAndAsksForASave) {
    const std::vector<CVector> polyline{{0, 0, 0}, {4, 0, 0}};
    const struct {
        const char* what;
        Pick pick;
        std::vector<RecordingCadLink::Answer> answers;
        const char* drawing;  // "": the LT command window, which cannot tell it
        bool picked;
        const char* dwgFile;
        int modified;
    } cases[] = {
        {"corners by automation", Pick::Corners, {CVector{1, 2, 0}, CVector{5, 6, 0}}, "Hala.dwg", true, "Hala.dwg", 1},
        {"distance by automation", Pick::Distance, {2.5}, "C:\\Výkresy\\Patro 2.dwg", true, "C:\\Výkresy\\Patro 2.dwg", 1},
        {"polyline by automation", Pick::Polyline, {polyline}, "Hala.dwg", true, "Hala.dwg", 1},
        {"the same drawing again", Pick::Distance, {2.5}, "plan.dwg", true, "plan.dwg", 0},
        {"corners through LT", Pick::Corners, {CVector{1, 2, 0}, CVector{5, 6, 0}}, "", true, "plan.dwg", 0},
        {"polyline through LT", Pick::Polyline, {polyline}, "", true, "plan.dwg", 0},
        {"second corner cancelled", Pick::Corners, {CVector{1, 2, 0}, std::monostate{}}, "Hala.dwg", false, "plan.dwg", 0},
        {"distance cancelled", Pick::Distance, {std::monostate{}}, "Hala.dwg", false, "plan.dwg", 0},
        {"polyline failed", Pick::Polyline, {}, "Hala.dwg", false, "plan.dwg", 0},
    };
    for (const auto& c : cases) {
        // The document is shared by all rows, so a name or flag written by one row would otherwise
        // leak into the next.
        Reset();
        // Assigning replaces the whole script, so answers left over from an earlier row cannot be
        // picked up here.
        link.answers.assign(c.answers.begin(), c.answers.end());
        link.drawingName = c.drawing;
        EXPECT_EQ(RunPick(c.pick, link, doc_.get()), c.picked) << c.what;
        EXPECT_EQ(doc_->Header().DwgFile, c.dwgFile) << c.what;
        EXPECT_EQ(doc_->IsModified(), c.modified) << c.what;
    }
}

TEST_F(CadPicks, CornersComeInTheOrderPickedAndWithoutAProjectNothingIsNamed) {
    link.answers = {CVector{1, 2, 0}, CVector{5, 6, 0}};
    link.drawingName = "Hala.dwg";
    // With a null document the pick still returns both corners and just skips the naming.
    const auto corners = PickRoomCorners(link, nullptr);
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->first, (CVector{1, 2, 0}));
    EXPECT_EQ(corners->second, (CVector{5, 6, 0}));
    EXPECT_EQ(link.calls, (std::vector<std::string>{"point:Určete první bod:", "point:Určete pravý bod:"}));
    // The fixture's document was not passed to the pick, so it must keep its own drawing name.
    EXPECT_EQ(doc_->Header().DwgFile, "plan.dwg");
}

}  // namespace
}  // namespace orvia::dialogs
