// The copy file holds one system as the project stores it; what the project
// loader would refuse is not pasted either.
#include "app/core/copy_paste_file.h"

#include <gtest/gtest.h>

#include "platform/tests/temp_folder.h"

namespace orvia::shell {
namespace {

// Count1 x Count2 luminaires are laid out here, so Lamps(200, 100) carries a list of 20000 and the
// refusal concerns a system that is consistent in itself.
CopiedElement Lamps(std::int32_t count1, std::int32_t count2) {
    CopiedElement e;
    e.kind = -101;
    e.lampSystem.Name = "Řada";
    e.lampSystem.Count1 = count1;
    e.lampSystem.Count2 = count2;
    e.lampSystem.ExpandToLuminaires();
    return e;
}

CopiedElement Grid(std::int32_t count1, std::int32_t count2, std::size_t points) {
    CopiedElement e;
    e.kind = -102;
    e.workSystem.Name = "Stůl";
    e.workSystem.Count1 = count1;
    e.workSystem.Count2 = count2;
    // The number of points is set apart from the counts, so a list that does not fit its grid can
    // be built: Grid(2, 2, 3) has three points for four places.
    e.workSystem.Points.resize(points);
    return e;
}

CopiedElement Obstacles(std::int32_t count1) {
    CopiedElement e;
    e.kind = -103;
    e.xSystem.Count1 = count1;
    return e;
}

TEST(CopyPasteFile, ElementsTheLoaderWouldRefuseAreNotPasted) {
    testing::TempFolder folder;
    const std::string path = folder.Path() + "/copy.orv";
    const struct {
        const char* what;
        CopiedElement element;
        std::string named;
    } cases[] = {
        {"20 000 luminaires", Lamps(200, 100), "\"Řada\" místnosti \"Místnost\" má 20000 svítidel, program dovoluje nejvýše 10000."},
        {"negative count", Lamps(-3, 2), "je poškozen: neplatná hodnota."},
        {"1024 points along an edge", Grid(1024, 1, 1024), "má 1024 x 1 bodů, program dovoluje nejvýše 1023 v každém směru."},
        {"points off the grid", Grid(2, 2, 3), "má 3 bodů místo 2 x 2."},
        {"negative obstacle count", Obstacles(-1), "je poškozen: neplatná hodnota."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing must succeed even for a bad element. The limits are checked on reading, so the
        // refusal below has to come from ReadCopyFile.
        ASSERT_TRUE(WriteCopyFile(path, c.element).ok());
        CopiedElement read;
        const Status status = ReadCopyFile(path, read);
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.Message().find("Soubor " + path), std::string::npos) << status.Message();
        EXPECT_NE(status.Message().find(c.named), std::string::npos) << status.Message();
        // A refused read leaves kind at 0, which none of the three element kinds uses, so a caller
        // cannot take it for something to paste.
        EXPECT_EQ(read.kind, 0);
    }
    // At the limits the element is pasted as it was copied.
    CopiedElement unlaid = Lamps(3, 4);  // a regular system not laid out yet
    // An empty list beside counts of 3 x 4 is accepted.
    unlaid.lampSystem.Luminaires.clear();
    // The largest accepted sizes: 100 x 100 is exactly 10000 luminaires, and 1023 is the most
    // along one edge.
    for (const CopiedElement& fits : {Lamps(100, 100), unlaid, Grid(1023, 2, 2046), Obstacles(1023)}) {
        ASSERT_TRUE(WriteCopyFile(path, fits).ok());
        CopiedElement read;
        ASSERT_TRUE(ReadCopyFile(path, read).ok());
        EXPECT_EQ(read.kind, fits.kind);
        EXPECT_TRUE(read.lampSystem == fits.lampSystem && read.workSystem == fits.workSystem &&
                    read.xSystem == fits.xSystem);
    }
}

}  // namespace
}  // namespace orvia::shell
