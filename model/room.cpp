/*
 * Builds a new room with one luminaire system, one task area and one mode, picks the view settings
 * in force, converts the tree label and moves the room through a RecordIO. Serialize and its three
 * private helpers run the same calls for loading and storing, so the order of those calls is the
 * record's layout. Has(n) is true from file version n on, and a member whose call is skipped keeps
 * the value it had. Fields marked Copy::Again repeat a value that has its own place elsewhere in
 * the record.
 */
#include "model/room.h"

#include "model/model_strings.h"
#include "model/record_io.h"
#include "platform/string_table.h"
#include "platform/text.h"

namespace orvia::model {
namespace {

// White surfaces; the isolines take the task areas' colours (green below
// the limit, blue at it, red above), so that they show on the white and grey
// of the room and look alike whichever settings draw them.
using RoomColours = std::uint32_t[8];
const RoomColours& NewRoomColours() {
    // Both statics are built once, on the first call, so the returned reference stays valid after
    // the call. The default-made area serves only as the source of the four isoline colours.
    static const CViewSettings area;
    static const RoomColours colours = {0xFFFFFF,       0xFFFFFF,       0xFFFFFF,       0xFFFFFF,
                                        area.ColorIzo1, area.ColorIzo2, area.ColorIzo3, area.ColorIzo4};
    return colours;
}

}  // namespace

CRoom::CRoom() : CRoom(NewRoomColours()) {}

// Name and ViewSettings come from the arguments and string table, all other members start from the
// defaults in room.h, and the body then adds the first element of three lists. XSystems stays
// empty.
CRoom::CRoom(const std::uint32_t (&colours)[8]) : Name(LoadString(kIdsRoomName)), ViewSettings(colours) {
    LampSystems.emplace_back();
    CWorkSystem area(0xFFFFFF);
    area.Name = NumberedName(kIdsTaskAreaName, 1);
    area.NormalFromEdges = 1;
    // Of these four quantities a first task area shows E alone; the area's own settings are
    // changed here, not the room's.
    area.ViewSettings.ShowE = 1;
    area.ViewSettings.ShowRoadLuminance = 0;
    area.ViewSettings.ShowUGR = 0;
    area.ViewSettings.ShowGR = 0;
    WorkSystems.push_back(std::move(area));
    Modes.emplace_back();
}

// An index outside WorkSystems falls back to the room's own settings: with one area, 0 gives that
// area's, while -1 and 1 both give ViewSettings. The reference may point into the vector, so
// adding or removing areas can leave it dangling.
CViewSettings& CRoom::CurrentViewSettings() {
    if (CurrentViewSettingsIndex >= 0 &&
        static_cast<std::size_t>(CurrentViewSettingsIndex) < WorkSystems.size()) {
        return WorkSystems[CurrentViewSettingsIndex].ViewSettings;
    }
    return ViewSettings;
}

const CViewSettings& CRoom::CurrentViewSettings() const {
    // The cast lets both overloads share one rule. The non-const overload must go on changing
    // nothing, because the room behind this call may be a const object.
    return const_cast<CRoom*>(this)->CurrentViewSettings();
}

std::string CRoom::GetLabel() {
    // The explicit std::string gives the trimmed text its own storage before RoomNumber is
    // overwritten. A number made of blanks becomes empty here, so the label is then Name alone.
    RoomNumber = std::string(TrimRight(RoomNumber, " "));
    if (RoomNumber.empty()) return Name;
    return RoomNumber + " : " + Name;
}

// For "12 : Hala" the colon is at 3, so "12 " is trimmed to "12" and " Hala" to "Hala". Later
// colons stay in the name, and only the blanks beside the first colon are removed. Without a colon
// the whole label becomes the name and the old number is cleared.
void CRoom::SetLabel(const std::string& label) {
    const auto colon = label.find(':');
    if (colon == std::string::npos) {
        Name = label;
        RoomNumber.clear();
        return;
    }
    RoomNumber = TrimRight(std::string_view(label).substr(0, colon), " ");
    Name = TrimLeft(std::string_view(label).substr(colon + 1), " ");
}

// With system 1 derived from system 0, (1, 1) gives 1, (0, 1) gives 0 and (0, 0) gives 1. An index
// out of range counts as not linked.
int CRoom::IsSystemLinked(int i, int derivedOnly) const {
    if (i < 0 || static_cast<std::size_t>(i) >= LampSystems.size()) return 0;
    if (LampSystems[i].LinkSource >= 0) return 1;
    if (derivedOnly == 1) return 0;
    // A source keeps no list of the systems derived from it, so they are found by searching every
    // LinkSource.
    for (std::size_t j = 0; j < LampSystems.size(); ++j) {
        if (static_cast<int>(j) != i && LampSystems[j].LinkSource == i) return 1;
    }
    return 0;
}

void CRoom::Serialize(RecordIO& io) {
    io.Text("Name", Name);
    io.Int("Excluded", Excluded);
    io.Double("Length", Length);
    io.Double("Width", Width);
    io.Double("Height", Height);
    io.Double("DelPom", DelPom);
    io.Double("UpwardFluxRatio", UpwardFluxRatio);
    io.Int("GlareLimitClass", GlareLimitClass);
    io.Int("RoadSurfaceClass", RoadSurfaceClass);
    ViewSettingsFields(io);
    CalculationFields(io);
    // Must stay between CalculationFields and Origin, since each helper carries on where the one
    // before it stopped.
    OwnedRecords(io);
    RecordObject(io, "Origin", Origin);
    // Lost on every save before 1023; the project fills them for old files.
    if (io.Has(1023)) {
        io.Int("WallsCalc", WallsCalc);
        io.Double("MinDimArray", MinDimArray);
    }
}

// Rows 7 to 17: older layouts kept most view settings among the room's own
// values. They are copies of the ViewSettings record that follows (the later
// record wins), so JSON holds them there only.
void CRoom::ViewSettingsFields(RecordIO& io) {
    CViewSettings& vs = ViewSettings;
    const Copy again = Copy::Again;
    io.Int("Draw3D", vs.Draw3D, again);
    io.Double("VanishingPointX", vs.VanishingPointX, again);
    io.Double("VanishingPointY", vs.VanishingPointY, again);
    io.Int("ViewCode", vs.ViewCode, again);
    io.Int("ShowRoom", vs.ShowRoom, again);
    io.Int("ShowObstacles", vs.ShowObstacles, again);
    io.Int("ShowPoints", vs.ShowPoints, again);
    io.Int("FillAreas", vs.FillAreas, again);
    io.Int("ShowSurfaceLabels", vs.ShowSurfaceLabels, again);
    io.Int("ShowPointValues", vs.ShowPointValues, again);
    io.Int("ShowRelief", vs.ShowRelief, again);
    io.Int("ShowIsolines", vs.ShowIsolines, again);
    io.Int("ShowLuminaires", vs.ShowLuminaires, again);
    // AuxText, like CalcGR, Uncertainty, CurrentMode, the room numbers and the lanes below,
    // belongs to the room itself, so it is not marked as a copy.
    if (io.Has(1021)) io.Text("AuxText", AuxText);
    // The version checks follow the place in the record, not the age of the fields. Joining this
    // block with the second 1015 block would move ColorIzo2 to ColorIzo4 ahead of the 1013 fields
    // and misread existing files.
    if (io.Has(1015)) {
        io.Int("ShowGR", vs.ShowGR, again);
        io.Int("ShowGlareMarks", vs.ShowGlareMarks, again);
        io.Double("LimitE", vs.LimitE, again);
        io.Double("LimitL", vs.LimitL, again);
        io.Double("LimitUGR", vs.LimitUGR, again);
        io.Double("LimitGR", vs.LimitGR, again);
        io.Int("CalcGR", CalcGR);
    }
    if (io.Has(1013)) {
        io.Int("ShowE", vs.ShowE, again);
        io.Int("ShowUGR", vs.ShowUGR, again);
        io.Int("ShowRoadLuminance", vs.ShowRoadLuminance, again);
        io.Double("Uncertainty", Uncertainty);
        io.Colour("Color1", vs.Color1, again);
        io.Colour("Color2", vs.Color2, again);
        io.Colour("Color3", vs.Color3, again);
        io.Colour("Color4", vs.Color4, again);
        io.Colour("ColorIzo1", vs.ColorIzo1, again);
    }
    if (io.Has(1015)) {
        io.Colour("ColorIzo2", vs.ColorIzo2, again);
        io.Colour("ColorIzo3", vs.ColorIzo3, again);
        io.Colour("ColorIzo4", vs.ColorIzo4, again);
    }
    if (io.Has(1016)) {
        io.Int("DrawOgl", vs.DrawOgl, again);
        io.Int("CurrentMode", CurrentMode);
    }
    if (io.Has(1018)) {
        io.Text("RoomNumberSuffix", RoomNumberSuffix);
        io.Text("RoomNumber", RoomNumber);
    }
    if (io.Has(1019)) {
        io.Int("LanesA", LanesA);
        io.Int("LanesB", LanesB);
    }
}

// Rows 18 to 27.
void CRoom::CalculationFields(RecordIO& io) {
    CViewSettings& vs = ViewSettings;
    const Copy again = Copy::Again;
    // Keeps a place in the layout that no member fills; without it the fields after it would
    // shift.
    io.ReservedInt(0);
    io.Int("IndirectCalculation", IndirectCalculation);
    io.Double("Maxdel", Maxdel);
    // Second place of DelPom, which Serialize has already passed once; both calls use the same
    // member.
    io.Double("DelPom", DelPom, again);
    io.Int("Numiter", Numiter);
    io.Int("CalcE", CalcE);
    io.Int("CalcJ", CalcJ);
    io.Int("CalcO", CalcO);
    io.Int("ShowSystemLabels", vs.ShowSystemLabels, again);
    if (io.Has(1008)) io.Int("ShowAxes", vs.ShowAxes, again);
    if (io.Has(1010)) {
        io.Int("ShowCoordinates", vs.ShowCoordinates, again);
        io.Int("SurfaceLuminances", SurfaceLuminances);
        io.Double("OutdoorIlluminance", vs.OutdoorIlluminance, again);
        io.Int("DaylightOnly", vs.DaylightOnly, again);
        io.Int("AddDaylight", vs.AddDaylight, again);
        io.Int("HasDaylight", vs.HasDaylight, again);
    }
    if (io.Has(1012)) {
        io.Double("AuxFactor", AuxFactor);
        io.Int("ShowCharacteristics", vs.ShowCharacteristics, again);
    }
    io.Int("SurfaceResultsValid", SurfaceResultsValid);
    io.Int("ResultsValid", ResultsValid);
    // A record older than 1003 leaves these members alone, so a newly made room keeps its
    // defaults, such as 0.7 for the ceiling.
    if (io.Has(1003)) {
        io.Double("CeilingReflectance", CeilingReflectance);
        io.Double("WallReflectance1", WallReflectance1);
        io.Double("WallReflectance2", WallReflectance2);
        io.Double("WallReflectance3", WallReflectance3);
        io.Double("WallReflectance4", WallReflectance4);
        io.Double("FloorReflectance", FloorReflectance);
        io.Int("LampReplacementInterval", LampReplacementInterval);
        io.Int("CleaningInterval", CleaningInterval);
        io.Int("SurfaceRenewalInterval", SurfaceRenewalInterval);
        io.Double("LampSurvivalFactor", LampSurvivalFactor);
        io.Double("DirectMaintenanceFactor", DirectMaintenanceFactor);
        io.Double("ReflectanceReduction", ReflectanceReduction);
        io.Int("MaintenanceMethod", MaintenanceMethod);
        io.Int("LampReplacementMode", LampReplacementMode);
        io.Int("EnvironmentClass", EnvironmentClass);
    }
}

// Rows 28 to 35: the view settings, the four owned arrays and the isoline
// lists, with the layouts older files used for the first two.
void CRoom::OwnedRecords(RecordIO& io) {
    // Before 1021 no such record is read, so the copies passed in ViewSettingsFields are what the
    // room's settings keep.
    if (io.Has(1021)) {
        RecordObject(io, "ViewSettings", ViewSettings);
    } else if (io.Has(1017)) {
        // 1017..1020 held a list of view settings here that nothing used.
        std::vector<CViewSettings> dropped;
        // The list has to be read through, though its content is discarded, because LampSystems
        // starts right after it.
        RecordArray(io, nullptr, dropped, kViewSettingsMinRecord);
    }
    RecordArray(io, "LampSystems", LampSystems, kLampSystemMinRecord);
    RecordArray(io, "WorkSystems", WorkSystems, kWorkSystemMinRecord);
    if (io.Has(1016)) {
        RecordArray(io, "Modes", Modes, kLampStateMinRecord);
    } else {
        // One mode only, whose surface grids stand here.
        if (io.Loading()) Modes.assign(1, CLampState());
        std::vector<CWorkSystem> none;
        // Storing a room without modes passes the empty list instead of indexing Modes[0].
        RecordArray(io, nullptr, Modes.empty() ? none : Modes[0].Surfaces, kWorkSystemMinRecord);
    }
    RecordArray(io, "XSystems", XSystems, kXSystemMinRecord);
    io.TextList("IzoE", ViewSettings.IzoE, Copy::Again);
    io.TextList("IzoO", ViewSettings.IzoO, Copy::Again);
    // Stands between IzoO and IzoJ, so a record older than 1015 goes straight from one to the
    // other and leaves IzoG as it was.
    if (io.Has(1015)) io.TextList("IzoG", ViewSettings.IzoG, Copy::Again);
    io.TextList("IzoJ", ViewSettings.IzoJ, Copy::Again);
}

}  // namespace orvia::model
