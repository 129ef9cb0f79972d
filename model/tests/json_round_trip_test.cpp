/*
 * Checks that a project file keeps its contents when its bytes are turned into JSON and back.
 * ThroughJson loads binary bytes, writes them as JSON text, parses that text into a second
 * ProjectFile and stores it again. The tests feed it current bytes, which must come back
 * identical, and older bytes, which must come back in the current layout. The last test alters
 * good JSON and expects ProjectFromJson to name the place and leave its target as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/project_json.h"
#include "model/tests/test_project.h"

namespace orvia::model {
namespace {

// What orvia-tool's dump and load-json do, in memory.
std::vector<std::uint8_t> ThroughJson(const std::vector<std::uint8_t>& file, std::string* json) {
    ProjectFile dumped;
    Status status;
    LoadOptions options;
    // An ordinary load sets LuminanceLimitMethod to 0, so the 1 set in the first test would be
    // lost without this option and the bytes would differ.
    options.asStored = true;
    EXPECT_TRUE((status = dumped.LoadBytes(file, "x", options))) << status.Message();
    *json = ProjectToJson(dumped);
    ProjectFile back;
    EXPECT_TRUE((status = ProjectFromJson(*json, back))) << status.Message();
    // Storing at OpenTime makes the elapsed time zero, so EditingTime stays as loaded and the
    // result does not depend on the clock.
    return back.Store(back.OpenTime);
}

TEST(JsonRoundTrip, RichProjectGivesTheSameBytes) {
    ProjectFile project = test::RichProject();
    project.Header.LuminanceLimitMethod = 1;
    // JSON numbers cannot spell NaN or infinity, and -0.0 and 0.1 + 0.2 (0.30000000000000004) are
    // easily changed by careless formatting.
    project.Rooms[0].LampSystems[0].Luminaires[0].Position.x = std::nan("");
    project.Rooms[0].WorkSystems[1].Points[3].Eh = -std::numeric_limits<double>::infinity();
    project.Rooms[0].WorkSystems[1].Points[4].Eh = -0.0;
    project.Rooms[1].Uncertainty = 0.1 + 0.2;
    const auto file = project.Store(project.OpenTime);
    std::string json;
    // Bytes are compared, not objects, because a NaN is unequal even to itself.
    EXPECT_EQ(ThroughJson(file, &json), file);

    // Members by name, each once, in file order.
    EXPECT_NE(json.find("\"ProjectName\": \"Administrativní budova\""), std::string::npos);
    EXPECT_LT(json.find("\"ProjectName\""), json.find("\"BaseFont\""));
    EXPECT_LT(json.find("\"LuminaireLamps\""), json.find("\"DwgFile\""));
    EXPECT_LT(json.find("\"Luminaires\""), json.find("\"AxisInputMode\""));
    // The binary file holds a second copy of DxfScale; equal first and last positions show that
    // the JSON has the name once.
    EXPECT_EQ(json.find("\"DxfScale\""), json.rfind("\"DxfScale\""));
    EXPECT_NE(json.find("bits:"), std::string::npos);
}

TEST(JsonRoundTrip, OlderFileComesBackInTheCurrentLayout) {
    const ProjectFile project = test::RichProject();
    const auto old = test::ProjectBytes(project, kFileVersion1022);
    std::string json;
    const auto current = ThroughJson(old, &json);
    ProjectFile loaded;
    Status status;
    ASSERT_TRUE((status = loaded.LoadBytes(current, "x"))) << status.Message();
    EXPECT_EQ(loaded.FileVersion, kCurrentFileVersion);
    EXPECT_EQ(loaded.Rooms[1].WallsCalc, 1);  // interior project
}

TEST(JsonRoundTrip, JsonThatDoesNotFitIsRefusedWithItsPlace) {
    const ProjectFile project = test::RichProject();
    const std::string json = ProjectToJson(project);
    ProjectFile out = test::RichProject();
    // Dropping a room makes the target differ from the JSON, so a refused parse that had already
    // assigned rooms would show in the last comparison.
    out.Rooms.pop_back();
    const ProjectFile before = out;
    Status status;

    std::string missing = json;
    // The first match lies in the first room, hence the path Rooms[0].Numiter. The 9 counts the
    // seven letters and both quotes.
    missing.replace(missing.find("\"Numiter\""), 9, "\"Numiterx\"");
    EXPECT_FALSE((status = ProjectFromJson(missing, out)));
    EXPECT_NE(status.Message().find("Rooms[0].Numiter"), std::string::npos) << status.Message();

    std::string wrongType = json;
    wrongType.replace(wrongType.find("\"HeightFont\": 9"), 15, "\"HeightFont\": \"9\"");
    EXPECT_FALSE((status = ProjectFromJson(wrongType, out)));
    EXPECT_NE(status.Message().find("HeightFont"), std::string::npos) << status.Message();

    EXPECT_FALSE((status = ProjectFromJson("{", out)));
    EXPECT_FALSE((status = ProjectFromJson("[]", out)));
    EXPECT_EQ(out, before);
}

}  // namespace
}  // namespace orvia::model
