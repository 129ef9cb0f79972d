/*
 * Builds the project the report tests print and turns a canvas recording back into something a
 * test can compare. SetUp creates a new document with a constant clock for each test and fills it
 * through BuildProject, which registers the luminaire and the lamp with the fake loader before it
 * looks them up for the rooms' systems. A test then takes a context on the shared canvas, prints,
 * and reads the recorded lines back as texts with position and style, or counts them by prefix.
 * The canvas keeps its lines until it is cleared, so a test that prints repeatedly has to clear it
 * in between.
 */
#include "report/core/tests/report_fixture.h"

#include <regex>

#include "report/core/report_fonts.h"

namespace orvia::report::testing {

// Font lines set a style that holds for the texts after them until the next font line; texts
// before the first one count as neither bold nor italic.
std::vector<Written> WrittenTexts(const view::RecordingCanvas& canvas) {
    // The last group is greedy up to the line's final quote, so a text that itself contains quotes
    // comes back whole.
    static const std::regex text(R"re(^text (-?[0-9.]+),(-?[0-9.]+) "(.*)"$)re");
    static const std::regex font(R"re(^font ".*" [0-9.]+( bold)?( italic)?$)re");
    std::vector<Written> out;
    bool bold = false, italic = false;
    for (const std::string& line : canvas.Lines()) {
        std::smatch m;
        if (std::regex_match(line, m, font)) {
            bold = m[1].matched;
            italic = m[2].matched;
        } else if (std::regex_match(line, m, text)) {
            out.push_back({std::stod(m[1]), std::stod(m[2]), m[3], bold, italic});
        }
    }
    return out;
}

std::vector<std::string> Texts(const view::RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const Written& w : WrittenTexts(canvas)) out.push_back(w.text);
    return out;
}

int CountLines(const view::RecordingCanvas& canvas, const std::string& prefix) {
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (const std::string& line : canvas.Lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

void ReportFixture::SetUp() {
    doc = std::make_unique<document::COrviaDoc>(store, loader, recording.host(), docHost,
                                                [] { return std::int64_t{1236416700}; });
    BuildProject();
}

namespace {

model::CRoom Room(const std::string& number, const std::string& name) {
    model::CRoom room;
    room.RoomNumber = number;
    room.Name = name;
    room.Length = 10;
    room.Width = 6;
    room.Height = 3;
    room.Modes.resize(1);
    room.Modes[0].Name = "Režim 1";
    room.ViewSettings.bPrintViewRoom = 0;
    room.LampSystems.clear();
    room.WorkSystems.clear();
    room.XSystems.clear();
    return room;
}

// The record numbers must match those BuildProject registers with the loader: luminaire (1, 5) and
// lamp (2, 7).
model::CLampSystem System(const std::string& name) {
    model::CLampSystem s;
    s.Name = name;
    s.LuminaireDatabase = 1;
    s.LuminaireRecord = 5;
    s.LampDatabase = 2;
    s.LampRecord = 7;
    s.Count1 = 2;
    s.Count2 = 1;
    s.Spacing1 = {2, 0, 0};
    s.Origin = {1, 1, 2.8};
    s.MountingHeight = 2.8;
    s.ExpandToLuminaires();
    return s;
}

}  // namespace

void ReportFixture::BuildProject() {
    auto& lum = loader.AddLuminaire(1, 5);
    lum.Type = "X";
    lum.MaxIntensity = 300;
    // Every plane c gets the same curve: 300 straight down, 30 at g = 90, and 0 from 91 upwards.
    for (int g = 0; g <= 180; ++g)
        for (int c = 0; c <= 360; ++c) lum.Intensity[c][g] = g <= 90 ? 300 - 3 * g : 0;
    auto& lamp = loader.AddLamp(2, 7, 3350);
    lamp.LampName = "T8 36W";

    auto& h = doc->Header();
    h.LeftMargin = 20;
    h.TopMargin = 10;
    h.RightMargin = 10;
    h.BottomMargin = 15;
    h.OutScale = 100;
    h.ProjectName = "Sídlo";
    h.BuildingName = "Budova A";

    model::CRoom office = Room("1", "Kancelář");
    office.Modes.resize(2);
    office.Modes[1].Name = "Režim 2";
    office.ViewSettings.bPrintViewRoom = 1;
    office.ResultsValid = 1;
    model::CLampSystem irregular = System("Řada");
    irregular.Irregular = 1;
    // Three luminaires with the middle one off let tests tell a luminaire's position from a
    // running count: the numbers listed are 1 and 3.
    irregular.Luminaires.resize(3);
    irregular.Luminaires[1].Off = 1;
    office.LampSystems.push_back(irregular);
    model::CWorkSystem desk;
    desk.Name = "Stůl";
    desk.QuantityCode = 166;
    desk.Reflectance = 0.5;
    desk.Count1 = 25;
    desk.Count2 = 10;
    desk.Edge1 = {0.4, 0, 0};
    desk.Edge2 = {0, 0.5, 0};
    desk.Points.resize(250);
    // The points run from 100 to 349, so the minimum, mean and maximum entered by hand below (100,
    // 224.5, 349) agree with them.
    for (std::size_t i = 0; i < desk.Points.size(); ++i) desk.Points[i].EnPlus = 100 + static_cast<double>(i);
    desk.MinValues[9] = 100;
    desk.MeanValues[9] = 224.5;
    desk.MaxValues[9] = 349;
    desk.ViewSettings.bPrintViewRoom = 1;
    desk.ViewSettings.DrawOgl = 1;
    office.WorkSystems.push_back(desk);
    doc->Rooms().clear();
    doc->Rooms().push_back(office);

    model::CRoom store2 = Room("2", "Sklad");
    store2.LampSystems.push_back(System("Hlavní"));
    doc->Rooms().push_back(store2);

    model::CRoom corridor = Room("3", "Chodba");
    corridor.Excluded = 1;
    corridor.LampSystems.push_back(System("Chodba"));
    doc->Rooms().push_back(corridor);
    for (auto& room : doc->Rooms())
        for (auto& s : room.LampSystems) {
            doc->GetSystemLuminaire(s, 0);
            doc->GetSystemLamp(s, 0);
        }
}

std::unique_ptr<ReportContext> ReportFixture::Context(int fontHeight, int width, int height) {
    return std::make_unique<ReportContext>(canvas, *doc, services, contents,
                                           ReportFontsOfHeight("Arial", fontHeight), width, height);
}

}  // namespace orvia::report::testing
