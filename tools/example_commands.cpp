// orvia-tool gen-example OUT_DIR: writes the example project shipped in
// examples/ ("office-and-outdoor.orv"): an office with recessed LED
// louvre luminaires, a working plane and a UGR grid, and a car park lit by
// asymmetric floodlights on four masts with an illuminance and a GR grid.
// The luminaires refer to records of the sample manufacturer workbooks in
// data/ (makers 12 and 27), so that the project calculates as shipped.
// The file is the same on every run: fixed date, no editing time.
#include <filesystem>
#include <iostream>

#include "document/document.h"
#include "model/aiming_agreement.h"
#include "model/geometry.h"
#include "model/new_project.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "platform/settings_store.h"
#include "tools/tool_command.h"
#include "tools/tool_document.h"

namespace orvia::tool {
namespace {

// The sample workbooks: the interior maker and the exterior maker.
constexpr int kInteriorMaker = 12;
constexpr int kLouvreLed = 7;     // "MŘÍŽKA 600 LED"
constexpr int kLedModule = 6;     // "LED 3500/840", its light source
constexpr int kExteriorMaker = 27;
constexpr int kAreaFlood = 10;    // "AREÁL 250 A"
constexpr int kHalide250 = 5;     // "HIT 250W/740", its light source

constexpr int kHorizontalIlluminance = 94;

constexpr const char* kExampleFile = "office-and-outdoor.orv";
// A fixed session time: the stored editing time is then 0 on every run.
constexpr std::int64_t kFixedTime = 1'797'500'000;

model::CWorkSystem Grid(const char* name, model::CVector origin, double step1, double step2, int count1,
                        int count2, int quantity) {
    model::CWorkSystem area;
    area.Name = name;
    area.Origin = origin;
    area.Edge1 = {step1, 0, 0};
    area.Edge2 = {0, step2, 0};
    area.Count1 = count1;
    area.Count2 = count2;
    area.NormalFromEdges = 1;
    area.QuantityCode = quantity;
    area.Points.assign(static_cast<std::size_t>(count1 * count2), model::CPointCalc{});
    return area;
}

model::CLampSystem Array(const char* name, int maker, int luminaire, int lamp, model::CVector origin,
                         model::CVector spacing1, int count1, model::CVector spacing2, int count2) {
    model::CLampSystem system;
    system.Name = name;
    system.LuminaireDatabase = maker;
    system.LuminaireRecord = luminaire;
    system.LampDatabase = maker;
    system.LampRecord = lamp;
    system.Origin = origin;
    system.Spacing1 = spacing1;
    system.Spacing2 = spacing2;
    system.Count1 = count1;
    system.Count2 = count2;
    model::AimStraightDown(system);
    system.LuminaireCount = count1 * count2;
    system.ExpandToLuminaires();
    return system;
}

// 8 m x 6 m x 3 m, twelve recessed 600 x 600 luminaires in the ceiling.
void MakeOffice(model::CRoom& room) {
    room.Name = "Kancelář";
    room.RoomNumber = "1.01";
    room.Length = 8;
    room.Width = 6;
    room.Height = 3;
    room.Maxdel = 1.0;
    room.Numiter = 3;
    room.LampSystems = {Array("MŘÍŽKA 600 LED", kInteriorMaker, kLouvreLed, kLedModule, {1, 1, 3}, {2, 0, 0}, 4,
                              {0, 2, 0}, 3)};
    room.LampSystems[0].RequiredIlluminance = 500;
    // The plan shows the isolines of the working plane once calculated.
    room.ViewSettings.ShowIsolines = 1;
    model::CWorkSystem plane = Grid("Pracovní rovina", {0.5, 0.5, 0.85}, 0.5, 0.5, 15, 11, kHorizontalIlluminance);
    plane.ViewSettings.ShowE = 1;
    plane.ViewSettings.ShowIsolines = 1;
    model::CWorkSystem ugr = Grid("UGR", {1.0, 1.0, 1.2}, 2.0, 2.0, 4, 3, model::quantity::kUGR);
    ugr.ViewSettings.ShowIsolines = 1;
    ugr.ViewCount = 4;
    ugr.ViewStep = 90;
    room.WorkSystems = {plane, ugr};
}

// A 40 m x 25 m car park, floodlights 8 m up on four masts.
void MakeCarPark(model::CRoom& room) {
    model::ProjectHeader scratch;
    model::ApplyProjectType(model::kProjectOutdoor, scratch, room);
    room.Name = "Parkoviště";
    room.RoomNumber = "V.01";
    room.Length = 40;
    room.Width = 25;
    room.Height = 10;
    room.LampSystems = {Array("Stožáry AREÁL 250 A", kExteriorMaker, kAreaFlood, kHalide250, {5, 3, 8}, {30, 0, 0},
                              2, {0, 19, 0}, 2)};
    room.LampSystems[0].RequiredIlluminance = 20;
    // Every printed view of the car park shows its isolines once calculated.
    room.ViewSettings.ShowIsolines = 1;
    model::CWorkSystem surface =
        Grid("Plocha parkoviště", {1, 0.5, 0}, 2.0, 2.0, 20, 13, kHorizontalIlluminance);
    surface.ViewSettings.ShowIsolines = 1;
    model::CWorkSystem gr = Grid("GR", {5, 5, 1.5}, 10.0, 7.5, 4, 3, model::quantity::kGR);
    gr.ViewSettings.ShowIsolines = 1;
    gr.ViewCount = 4;
    gr.ViewStep = 90;
    room.WorkSystems = {surface, gr};
}

int RunGenExample(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: orvia-tool gen-example OUT_DIR\n";
        return 2;
    }
    // A new project made as the program makes one with default settings,
    // so that every field the example does not set has its usual value.
    ToolDocument tool(kFixedTime);
    document::COrviaDoc& doc = tool.Doc();
    if (!doc.NewDocument(model::kProjectInterior)) return 1;

    model::ProjectHeader& header = doc.Header();
    header.ProjectName = "Ukázkový projekt – kancelář a parkoviště";
    header.ProjectDate = "17.12.2026";
    model::CRoom carPark = doc.Rooms().front();
    MakeOffice(doc.Rooms().front());
    MakeCarPark(carPark);
    doc.Rooms().push_back(std::move(carPark));
    doc.RebuildLuminaireLampList();

    std::error_code ec;
    std::filesystem::create_directories(args[0], ec);
    const std::string path = (std::filesystem::path(args[0]) / kExampleFile).string();
    if (const Status saved = doc.Project.Save(path, kFixedTime); !saved) {
        std::cerr << saved.Message() << "\n";
        return 1;
    }
    std::cout << path << "\n";
    return 0;
}

}  // namespace

std::vector<ToolCommand> ExampleCommands() {
    return {{"gen-example", "gen-example OUT_DIR",
             "write the example project office-and-outdoor.orv (office and car park) into OUT_DIR", RunGenExample}};
}

}  // namespace orvia::tool
