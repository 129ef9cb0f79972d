// The wall-row dialog's point rows: the texts of a typed point and the rows
// of a polyline picked in a CAD drawing.
#include <gtest/gtest.h>

#include "dialogs/core/wall_row.h"

namespace orvia::dialogs {
namespace {

TEST(WallRowTest, PointTextsFollowTheUnit) {
    EXPECT_EQ(PointCoordinateText(1234.4, true), "1234");
    EXPECT_EQ(PointCoordinateText(1.2344, false), "1.234");
    EXPECT_EQ(PointCoordinateText(-0.5, false), "-0.500");
}

TEST(WallRowTest, PickedPolylineRowsLessTheRoomOrigin) {
    // Four vertices of a millimetre drawing; the room stands at (1, 2, 0) m.
    const std::vector<model::CVector> vertices = {{1000, 2000, 0}, {5000, 2000, 0}, {5000, 5000, 0}, {1000, 5000, 7}};
    const model::CVector origin{1, 2, 0};
    const auto rows = PolylineRows(vertices, origin, false, 300, true);
    const std::vector<PointTexts> expected = {
        {"0", "0", "300"}, {"4000", "0", "300"}, {"4000", "3000", "300"}, {"0", "3000", "300"}};
    EXPECT_EQ(rows, expected);
    // The irregular outline keeps the drawing's coordinates.
    const auto absolute = PolylineRows(vertices, origin, true, 0, true);
    EXPECT_EQ(absolute[1], (PointTexts{"5000", "2000", "0"}));
    // In metres the vertices are metres already.
    const auto metres = PolylineRows({{1.5, 2.25, 0}}, origin, false, 0.2, false);
    EXPECT_EQ(metres[0], (PointTexts{"0.500", "0.250", "0.200"}));
}

// What OK of the L-corner and wall-row dialogs takes: sizes above zero,
// coordinates any number; a refusal names the field.
TEST(GeneratorRules, OkRefusesASizeThatCannotBeWithTheFieldNamed) {
    const struct {
        std::string length, width;
        std::string refusal;  // empty: taken
    } corners[] = {
        {"2000", "1500,5", ""},
        {"0", "1500", "Chybná hodnota: Délka !"},
        {"2000", "-1", "Chybná hodnota: Šířka !"},
        {"1e400", "1", "Chybná hodnota: Délka !"},
        {"2000", "", "Chybná hodnota: Šířka !"},
    };
    for (const auto& c : corners)
        EXPECT_EQ(CheckCornerTexts(c.length, c.width).Message(), c.refusal) << c.length << " " << c.width;

    const std::vector<PointTexts> points = {{"0", "0", "0"}, {"4000", "-250,5", "0"}};
    const struct {
        std::string thickness, height;
        std::vector<PointTexts> points;
        std::string refusal;
    } rows[] = {
        {"100", "3000", points, ""},
        {"100", "3000", {}, ""},
        {"0", "3000", points, "Chybná hodnota: Tloušťka !"},
        {"100", "-3000", points, "Chybná hodnota: Výška !"},
        {"100", "3000", {points[0], {"4000", "abc", "0"}}, "Chybná hodnota: Bod 2 Y !"},
        {"100", "3000", {{"", "0", "0"}}, "Chybná hodnota: Bod 1 X !"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CheckWallRowTexts(r.thickness, r.height, r.points).Message(), r.refusal) << r.thickness << " " << r.height;
}

}  // namespace
}  // namespace orvia::dialogs
