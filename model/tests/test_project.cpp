/*
 * Builds the sample projects and raw bytes shared by the model tests. GridWithPoints and the
 * system helpers make the parts, three room builders combine them, and RichProject puts the rooms
 * under a filled header. The values are fixed, so two calls give equal projects, and many differ
 * from the defaults so that a field lost in storing is noticed. ProjectBytes writes a project at a
 * chosen version, and RepairBomb builds a file whose luminaires have no mode factors.
 */
#include "model/tests/test_project.h"

namespace orvia::model::test {

// Makes a grid of count1 * count2 points whose values follow from the seed, so grids with
// different seeds can be told apart. Tests rely on the number of points matching the two counts.
CWorkSystem GridWithPoints(int count1, int count2, double seed) {
    CWorkSystem grid(0x123456);
    grid.Name = "Síť " + std::to_string(count1) + "x" + std::to_string(count2);
    grid.Count1 = count1;
    grid.Count2 = count2;
    grid.Origin = {0.5, 0.25, 0.85};
    grid.Edge1 = {0.5, 0, 0};
    grid.Edge2 = {0, 0.5, 0};
    for (int i = 0; i < count1 * count2; ++i) {
        CPointCalc p;
        // Excludes every seventh point from the first on: in a 4 x 5 grid these are points 0, 7
        // and 14.
        p.Excluded = i % 7 == 0;
        p.Eh = seed + i * 1.25;
        // Thirds mostly have no exact decimal or binary form, so these values show whether full
        // precision is kept.
        p.Ecyl = seed / 3 + i;
        p.Ecamera = 0.1 * i;
        p.EnDirectInitial = seed * 0.9;
        p.EnteredValue = -i;
        // The three lists have different lengths (2, 1 and 4), so arrays read in the wrong order
        // cannot pass as equal.
        p.UGRByDirection = {19.5 + i, 17.25};
        p.GRByDirection = {40.0 + i};
        p.EvByDirection = {1.0 / 3, 2.0 / 3, 1.0, 4.0 / 3};
        grid.Points.push_back(p);
    }
    for (std::size_t k = 0; k < kStatisticsSlots; ++k) {
        // With seed 10, slot 3 gets 13, 113 and 63.5, so neither slots nor blocks can be exchanged
        // unnoticed.
        grid.MinValues[k] = seed + k;
        grid.MaxValues[k] = seed + 100 + k;
        grid.MeanValues[k] = seed + 50.5 + k;
    }
    // A value left here would come back as something else after loading and break the tests that
    // compare whole projects.
    grid.MinValues[7] = grid.MaxValues[7] = grid.MeanValues[7] = 0;  // never stored
    grid.GRMax = 45.5;
    grid.TI = 8.125;
    grid.AuxText = "pomocný text";
    grid.ViewCount = 3;
    grid.ViewStep = 120;
    grid.Mode = 1;
    grid.ViewSettings.Name = "Pohled plochy";
    grid.ViewSettings.IzoE = {"100", "300", "500"};
    return grid;
}

namespace {

CLampSystem RegularSystem(int modes) {
    CLampSystem s;
    s.Name = "Řada A";
    s.LuminaireRecord = 17;
    s.LuminaireDatabase = 3;
    s.LampRecord = 5;
    s.LampDatabase = 4;
    s.Count1 = 3;
    s.Count2 = 2;
    s.Origin = {1, 1, 2.8};
    s.Spacing1 = {2.5, 0, 0};
    s.Spacing2 = {0, 3, 0};
    s.Tilt = 15;
    s.Heading = 30;
    s.Rotation = 45;
    // The axes are computed from the three angles, so the two descriptions of the same aim agree
    // in the stored system.
    const AimingAxes axes = AxesFromAngles(s.Tilt, s.Heading, s.Rotation);
    s.OpticalAxis = axes.OpticalAxis;
    s.C0Axis = axes.C0Axis;
    s.MaintenanceFactor = 0.67;
    s.LimitLuminances[3] = 1500;
    s.LimitPassFlags[9] = 1;
    s.UncertaintyFactor = 0.95;
    for (int i = 0; i < s.Count1; ++i) {
        for (int j = 0; j < s.Count2; ++j) {
            COneLampSystem l;
            // Places luminaire i * Count2 + j at (1 + 2.5i, 1 + 3j, 2.8). The last one, i = 2 and
            // j = 1, has index 5 and stands at (6, 4, 2.8).
            l.Position = VectorSum(s.Origin, VectorSum(VectorScale(i, s.Spacing1), VectorScale(j, s.Spacing2)));
            l.OpticalAxis = s.OpticalAxis;
            l.C0Axis = s.C0Axis;
            l.ModeFactors.assign(modes, 1.0);
            // With a single mode there is no element 1, so the guard keeps the write inside the
            // vector.
            if (modes > 1) l.ModeFactors[1] = 0.5;
            s.Luminaires.push_back(l);
        }
    }
    // Must equal Count1 * Count2, here 3 * 2; change it together with the counts.
    s.LuminaireCount = 6;
    return s;
}

CLampSystem IrregularSystem(int modes) {
    CLampSystem s;
    s.Name = "Nepravidelná";
    s.Irregular = 1;
    s.OwnFlux = 3450;
    s.UseOwnFlux = 1;
    for (int i = 0; i < 4; ++i) {
        COneLampSystem l;
        l.Position = {1.0 + i * 1.7, 4.0 - i * 0.3, 2.5};
        l.Off = i == 2;
        // The factors rise from 0.25 to 1.0 over the four luminaires, the same for each mode, so a
        // mix-up between luminaires is visible.
        l.ModeFactors.assign(modes, 0.25 * (i + 1));
        s.Luminaires.push_back(l);
    }
    s.SelectedLuminaire = 3;
    s.LinkSource = 0;
    s.LinkKind = 3;
    s.LinkShift = {0, 0.5, 0};
    // Four luminaires are placed and the one with index 2 is off, which leaves three.
    s.LuminaireCount = 3;
    return s;
}

CXSystem Obstacles() {
    CXSystem x(0x00808080);
    x.Name = "Regály";
    x.Origin = {2, 2, 0};
    x.LengthVector = {1.2, 0, 0};
    x.WidthVector = {0, 0.4, 0};
    x.HeightVector = {0, 0, 1.8};
    x.Spacing1 = {3, 0, 0};
    x.Count1 = 2;
    x.Transmittance = 0.1;
    x.AuxVector = {1, 2, 3};
    // Loading an older record without this field gives 1, so 0 shows that the stored value was
    // really read.
    x.InCalculation = 0;
    return x;
}

CRoom InteriorRoom() {
    CRoom room;
    room.Name = "Kancelář";
    room.RoomNumber = "1.02";
    room.RoomNumberSuffix = "b";
    room.Origin = {10, 0, 0};
    // The second mode has to exist before Modes[1] is used below, and it is why both lamp systems
    // are built with two factors per luminaire.
    room.Modes.push_back(CLampState());
    room.Modes[1].Name = "Noční";
    room.Modes[0].Surfaces = {GridWithPoints(2, 3, 10), GridWithPoints(1, 4, 20)};
    room.Modes[1].Surfaces = {GridWithPoints(3, 1, 30)};
    room.LampSystems = {RegularSystem(2), IrregularSystem(2)};
    // Added behind the default task area, so it becomes WorkSystems[1] with 20 points; the JSON
    // test changes points 3 and 4 of it.
    room.WorkSystems.push_back(GridWithPoints(4, 5, 300));
    room.WorkSystems[0].Count1 = 2;
    room.WorkSystems[0].Count2 = 2;
    // Four points match the 2 x 2 counts just set.
    room.WorkSystems[0].Points.assign(4, CPointCalc());
    room.XSystems = {Obstacles()};
    room.CurrentMode = 1;
    room.Uncertainty = 2.5;
    room.CalcGR = 1;
    // Deliberately unlike what a 1022 file would give in an interior project (1, and 0.05 for
    // MinDimArray), so the current format must carry both fields itself.
    room.WallsCalc = 0;
    room.MinDimArray = 0.02;
    room.AuxText = "poznámka";
    room.ResultsValid = 1;
    room.SurfaceResultsValid = 1;
    room.ViewSettings.Color1 = 0x00C0FFEE;
    room.ViewSettings.LimitE = 750;
    // An empty list is a case of its own in the format: only its count is stored.
    room.ViewSettings.IzoG = {};
    return room;
}

CRoom OutdoorRoom() {
    CRoom room;
    room.Name = "Prostor";
    room.CeilingReflectance = 0.01;
    room.LampSystems = {RegularSystem(1)};
    room.WorkSystems = {GridWithPoints(6, 6, 5)};
    // GridWithPoints sets Mode to 1, but this room does not add a second mode as InteriorRoom
    // does.
    room.WorkSystems[0].Mode = 0;
    room.XSystems = {Obstacles(), Obstacles()};
    room.XSystems[1].Raster = 1;
    room.IndirectCalculation = 0;
    room.UpwardFluxRatio = 0.031;
    return room;
}

CRoom RoadRoom() {
    CRoom room;
    room.Name = "Silnice";
    room.Excluded = 1;
    room.CalcJ = 1;
    room.LanesA = 2;
    room.LanesB = 1;
    room.RoadSurfaceClass = 2;
    room.XSystems.clear();
    room.WorkSystems = {GridWithPoints(10, 3, 1), GridWithPoints(10, 3, 2)};
    for (auto& area : room.WorkSystems) {
        area.Mode = 0;
        area.CalcTI = 1;
        area.RoadDirection = 0;
        area.QuantityCode = 101;
    }
    return room;
}

}  // namespace

// Writes the version first, since SerializeProject begins with the header. The project is copied
// because the serializer takes its arguments as changeable references. Unlike Store, no time is
// passed in, so EditingTime is written as it stands.
std::vector<std::uint8_t> ProjectBytes(const ProjectFile& project, int version) {
    ProjectFile copy = project;
    ArchiveWriter writer;
    writer.WriteInt(version);
    ArchiveStoreIO io(writer, version);
    SerializeProject(io, copy.Header, copy.LuminaireLamps, copy.Rooms);
    return writer.Take();
}

// Makes a small file with many modes and many luminaires but no factors. An unnamed mode takes 5
// bytes and a luminaire without factors 78, so 1000 of each need about 83,000 bytes, while one
// factor for each pair would be a million doubles, 8 MB.
std::vector<std::uint8_t> RepairBomb(std::size_t modes, std::size_t luminaires) {
    ProjectFile p;
    p.Rooms.emplace_back();
    CRoom& room = p.Rooms[0];
    room.Name = "Hala";
    room.Modes.assign(modes, CLampState());
    for (auto& mode : room.Modes) mode.Name.clear();
    room.LampSystems[0].Luminaires.assign(luminaires, COneLampSystem());
    for (auto& luminaire : room.LampSystems[0].Luminaires) luminaire.ModeFactors.clear();
    return p.Store(p.OpenTime);
}

// Tests depend on this order of rooms: Rooms[0] is the interior one with two modes, Rooms[1] the
// outdoor one and Rooms[2] the road.
ProjectFile RichProject() {
    ProjectFile p;
    p.Header.ProjectName = "Administrativní budova";
    p.Header.ProjectType = kProjectInterior;
    p.Header.ProjectCompany = "Světlo s.r.o.";
    p.Header.ProjectDesigner = "Ing. Novák";
    p.Header.ProjectDate = "1. 2. 2024";
    p.Header.BuildingName = "Budova C";
    p.Header.DwgFile = "C:\\výkresy\\patro1.dwg";
    p.Header.OutScale = 200;
    p.Header.DxfScale = 20;
    p.Header.PrintRoomext = 1;
    p.Header.ImmediateCalc = 1;
    p.Header.EditingTime = 3600;
    CLuminaireLamp lamp;
    lamp.Name = "Svítidlo LED";
    lamp.Type = "X-120";
    lamp.Manufacturer = "Výrobce";
    lamp.LampText = "LED 40 W";
    lamp.Protection = "IP44";
    lamp.Marking = "A";
    // These four numbers are the same as in RegularSystem, so the lamp entry and the lamp system
    // name the same records.
    lamp.LuminaireRecord = 17;
    lamp.LuminaireDatabase = 3;
    lamp.LampRecord = 5;
    lamp.LampDatabase = 4;
    lamp.Flux = 4200;
    // The second entry stays at its defaults, so a filled and an empty record are stored side by
    // side.
    p.LuminaireLamps = {lamp, CLuminaireLamp()};
    p.Rooms = {InteriorRoom(), OutdoorRoom(), RoadRoom()};
    return p;
}

}  // namespace orvia::model::test
