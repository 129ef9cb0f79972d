/*
 * Writes the input half of a room's report: dimensions, reflectances, maintenance, task areas,
 * luminaire systems, the luminaires and lamps in use, and obstacles. The function at the end tests
 * the print flags of the document header and calls one section writer after another. They all
 * append to the writer held in the shared context, so the order of the calls is the order on the
 * page. Room data comes from the room itself, while product data is looked up in the document's
 * caches, by index or by used flag.
 */
#include "calc/data/road_table.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/html_sections.h"
#include "report/core/report_ids.h"

namespace orvia::report {

namespace {

// Rows without a unit still pass this id, so that the unit cell is written and the row keeps its
// three columns.
constexpr int kNone = ids::kUnitNone;

std::string Counts(long a, long b) { return Format("%ld  %ld", a, b); }
// For directions: three decimals whatever length unit the project uses. One component that is not
// finite turns the whole text into the dash.
std::string Vector3(const model::CVector& v) { return HtmlNumbers("%1.3lf  %1.3lf  %1.3lf", v.x, v.y, v.z); }

void WriteInput(HtmlRoomContext& c) {
    const model::CRoom& room = c.room;
    c.w.Heading(ids::kInput);
    c.w.TableStart(100);
    c.w.TextRow(ids::kSpace, room.RoomNumber + " " + room.Name, kNone, 1);
    c.w.LengthRow(ids::kLength, room.Length);
    c.w.LengthRow(ids::kWidth, room.Width);
    c.w.LengthRow(ids::kHeight, room.Height);
    c.w.TableEnd();
}

void WriteReflectances(HtmlRoomContext& c) {
    const auto& h = c.doc.Header();
    const model::CRoom& room = c.room;
    // Decided once, so that the table start and the table end below stay paired.
    const bool table = h.PrintRoomext == 1 || h.PrintRoomro == 1;
    if (table) {
        c.w.Spacer();
        c.w.TableStart(100);
    }
    // Reflectances are listed only for a room with IndirectCalculation set.
    if (h.PrintRoomro != 0 && room.IndirectCalculation != 0) {
        c.w.ValueRow(ids::kCeilingReflectance, room.CeilingReflectance, ids::kFmt2, kNone);
        c.w.TextRow(ids::kWallReflectances,
                    HtmlNumbers("%1.2lf  %1.2lf  %1.2lf  %1.2lf", room.WallReflectance1, room.WallReflectance2,
                           room.WallReflectance3, room.WallReflectance4),
                    kNone, 0);
        c.w.ValueRow(ids::kFloorReflectance, room.FloorReflectance, ids::kFmt2, kNone);
    }
    if (h.PrintRoomext != 0) {
        // The glare class belongs to luminance limit method 1 and the road surface class to a road
        // luminance calculation; without these the rows are left out.
        if (h.LuminanceLimitMethod == 1) c.w.IntegerRow(ids::kGlareClass, room.GlareLimitClass, kNone);
        if (room.CalcJ == 1)
            c.w.TextRow(ids::kRoadSurfaceClass, calc::GetRoadTableFileName(c.dataFolder, room.RoadSurfaceClass), kNone,
                        0);
    }
    if (table) c.w.TableEnd();
}

void WriteMaintenance(HtmlRoomContext& c) {
    const model::CRoom& room = c.room;
    // Method 1 lists the parameters from which the factor is computed; any other value lists the
    // two factors as entered.
    const bool computed = room.MaintenanceMethod == 1;
    c.w.Spacer();
    c.w.TableStart(100);
    c.w.TextRow(ids::kMaintenanceFactor, LoadString(computed ? ids::kComputed : ids::kEntered), kNone, 1);
    if (computed) {
        const int cls = room.EnvironmentClass;
        // The class is added to a string id, so the five environment texts must keep the ids
        // directly after kReliability: class 3 loads kReliability + 3. A class outside 1 to 5
        // gives an empty cell instead of an unrelated string.
        c.w.TextRow(ids::kEnvironment, cls >= 1 && cls <= 5 ? LoadString(ids::kReliability + cls) : std::string(),
                    kNone, 0);
        c.w.IntegerRow(ids::kCleaningInterval, room.CleaningInterval, ids::kUnitMonths);
        c.w.IntegerRow(ids::kRenewalInterval, room.SurfaceRenewalInterval, ids::kUnitMonths);
        // With individual replacement there is no interval to show, so the survival factor is
        // printed in its place; otherwise the interval is given in hours.
        if (room.LampReplacementMode == 1) {
            c.w.TextRow(ids::kReplacementInterval, LoadString(ids::kIndividual), kNone, 0);
            c.w.ValueRow(ids::kReliability, room.LampSurvivalFactor, ids::kFmt2, kNone);
        } else {
            c.w.IntegerRow(ids::kReplacementInterval, room.LampReplacementInterval, ids::kUnitHours);
        }
    } else {
        c.w.ValueRow(ids::kDirectMaintenance, room.DirectMaintenanceFactor, ids::kFmt3, kNone);
        c.w.ValueRow(ids::kReflectanceReduction, room.ReflectanceReduction, ids::kFmt3, kNone);
    }
    c.w.TableEnd();
}

void WriteTaskAreas(HtmlRoomContext& c) {
    c.w.Heading(ids::kTaskAreas);
    for (std::size_t k = 0; k < c.room.WorkSystems.size(); ++k) {
        // The spacer comes before the exclusion test, so an excluded area still leaves its empty
        // paragraph: with the second of three areas excluded, two spacers stand between the two
        // tables.
        if (k > 0) c.w.Spacer();
        const model::CWorkSystem& a = c.room.WorkSystems[k];
        if (a.Excluded == 1) continue;
        c.w.TableStart(100);
        c.w.TextRow(ids::kTaskArea, a.Name, kNone, 1);
        c.w.VectorRow(ids::kFirstPoint, a.Origin);
        c.w.VectorRow(ids::kPointSpacing1, a.Edge1);
        c.w.VectorRow(ids::kPointSpacing2, a.Edge2);
        c.w.TextRow(ids::kCounts, Counts(a.Count1, a.Count2), kNone, 0);
        // The view direction matters only for the UGR rating, which CalcO switches on.
        if (c.room.CalcO == 1) c.w.TextRow(ids::kViewDirection, Vector3(a.ViewDirection), kNone, 0);
        c.w.TableEnd();
    }
}

// Returns the "not given" text for an index outside the cache, negative ones included, so a system
// without a luminaire still gets its row.
std::string CachedLuminaireType(const document::COrviaDoc& doc, int index) {
    if (index < 0 || index >= static_cast<int>(doc.LuminaireCache.size())) return LoadString(ids::kNotGiven);
    return doc.LuminaireCache[static_cast<std::size_t>(index)].Type;
}

// The lamp type by the same index rule as the luminaire type. A system with its own flux adds it,
// as in "T5 - 3350 lm". The type is passed as an argument and not as part of the format, so a
// percent sign in it does no harm. A flux that is not finite replaces the whole text, type
// included, by the dash.
std::string CachedLampText(const document::COrviaDoc& doc, const model::CLampSystem& s) {
    if (s.LampIndex < 0 || s.LampIndex >= static_cast<int>(doc.LampCache.size())) return LoadString(ids::kNotGiven);
    const std::string& type = doc.LampCache[static_cast<std::size_t>(s.LampIndex)].LampType;
    return s.UseOwnFlux == 1 ? HtmlNumbers("%s - %1.0lf lm", type.c_str(), s.OwnFlux) : type;
}

// Lists the luminaires of one system in four columns. Only the position follows the millimetre
// setting; the two axes are directions and are never scaled.
void WriteSingleLuminaires(HtmlRoomContext& c, const model::CLampSystem& s) {
    const bool mm = c.doc.Settings.Unitmm == 1;
    const std::string mFormat = LoadString(ids::kPositionM);
    c.w.TableStart(100);
    c.w.RowStart();
    for (int id : {ids::kLuminaire, ids::kCoordinates, ids::kOpticalAxisHead, ids::kC0AxisHead}) c.w.StringCell(id);
    c.w.RowEnd();
    for (std::size_t j = 0; j < s.Luminaires.size(); ++j) {
        const model::COneLampSystem& l = s.Luminaires[j];
        if (l.Off == 1) continue;
        const model::CVector& p = l.Position;
        c.w.RowStart();
        // The number is the place in the system's list, not a count of printed rows: with the
        // second luminaire off, the rows are numbered 1 and 3.
        c.w.TextCell(Format(LoadString(ids::kSingleLuminaire).c_str(), static_cast<int>(j + 1)));
        c.w.TextCell(mm ? HtmlNumbers(LoadString(ids::kPositionMm).c_str(), p.x * 1000, p.y * 1000, p.z * 1000)
                        : HtmlNumbers(mFormat.c_str(), p.x, p.y, p.z));
        c.w.TextCell(HtmlNumbers(mFormat.c_str(), l.OpticalAxis.x, l.OpticalAxis.y, l.OpticalAxis.z));
        c.w.TextCell(HtmlNumbers(mFormat.c_str(), l.C0Axis.x, l.C0Axis.y, l.C0Axis.z));
        c.w.RowEnd();
    }
    c.w.TableEnd();
}

void WriteLampSystems(HtmlRoomContext& c) {
    c.w.Heading(ids::kLampSystems);
    for (std::size_t k = 0; k < c.room.LampSystems.size(); ++k) {
        // As with the task areas, an excluded system keeps its spacer.
        if (k > 0) c.w.Spacer();
        const model::CLampSystem& s = c.room.LampSystems[k];
        if (s.Excluded == 1) continue;
        c.w.TableStart(100);
        c.w.TextRow(ids::kLampSystemLabel, s.Name, kNone, 1);
        c.w.TextRow(ids::kLuminaire, CachedLuminaireType(c.doc, s.LuminaireIndex), kNone, 0);
        c.w.TextRow(ids::kLamp, CachedLampText(c.doc, s), kNone, 0);
        c.w.VectorRow(ids::kFirstLuminaire, s.Origin);
        c.w.VectorRow(ids::kLampSpacing1, s.Spacing1);
        c.w.VectorRow(ids::kLampSpacing2, s.Spacing2);
        c.w.TextRow(ids::kCounts, Counts(s.Count1, s.Count2), kNone, 0);
        c.w.TextRow(ids::kOpticalAxis, Vector3(s.OpticalAxis), kNone, 0);
        c.w.TextRow(ids::kC0Axis, Vector3(s.C0Axis), kNone, 0);
        c.w.ValueRow(ids::kRotation, s.Rotation, ids::kFmt0, ids::kUnitDegrees);
        c.w.ValueRow(ids::kTilt, s.Tilt, ids::kFmt0, ids::kUnitDegrees);
        c.w.ValueRow(ids::kAzimuth, s.Heading, ids::kFmt0, ids::kUnitDegrees);
        c.w.TableEnd();
        // An irregular system is not fully described by origin, spacings and counts, so its
        // luminaires follow one by one in a second table.
        if (s.Irregular != 0) WriteSingleLuminaires(c, s);
    }
}

// Goes by the Used flags in the document's caches. The rooms share these caches, so the flags must
// describe this room when the function is called.
void WriteUsedLuminaires(HtmlRoomContext& c) {
    const document::COrviaDoc& doc = c.doc;
    c.w.Heading(ids::kUsedLuminaires);
    for (std::size_t i = 0; i < doc.LuminaireCache.size(); ++i) {
        const luminaires::CLuminaire& l = doc.LuminaireCache[i];
        if (l.Used == 0) continue;
        // The test is on the cache position, not on the number of tables written: if the first
        // entry is unused, the first table printed still has a spacer above it.
        if (i > 0) c.w.Spacer();
        c.w.TableStart(100);
        c.w.TextRow(ids::kHtmlType, l.Type, kNone, 1);
        c.w.TextRow(ids::kManufacturer, doc.GetDatabaseName(l.WorkbookNo), kNone, 0);
        c.w.TextRow(ids::kHtmlName, l.Name, kNone, 0);
        c.w.TextRow(ids::kHtmlProtection, l.Protection, kNone, 0);
        // Product dimensions are in millimetres whatever the project's length unit: 0.6, 0.6 and
        // 0.08 m give "600 x 600 x 80".
        c.w.TextRow(ids::kDimensions, HtmlNumbers("%1.0lf x %1.0lf x %1.0lf", l.Length * 1000, l.Width * 1000, l.Height * 1000),
                    ids::kUnitMm, 0);
        // The cast drops any fraction instead of rounding it.
        c.w.TextRow(ids::kEfficiency, Format("%ld", static_cast<long>(l.Efficiency)), ids::kUnitPercent, 0);
        c.w.TableEnd();
    }
    c.w.Heading(ids::kUsedLamps);
    for (std::size_t i = 0; i < doc.LampCache.size(); ++i) {
        const luminaires::CLamp& l = doc.LampCache[i];
        if (l.Used == 0) continue;
        if (i > 0) c.w.Spacer();
        c.w.TableStart(100);
        c.w.TextRow(ids::kHtmlType, l.LampType, kNone, 1);
        c.w.TextRow(ids::kManufacturer, doc.GetDatabaseName(l.LampWorkbookNo), kNone, 0);
        c.w.TextRow(ids::kHtmlName, l.LampName, kNone, 0);
        c.w.TextRow(ids::kPower, Format("%ld", static_cast<long>(l.LampPower)), ids::kUnitWatt, 0);
        c.w.TextRow(ids::kFlux, HtmlNumbers("%1.0lf", l.Flux), ids::kUnitLumen, 0);
        c.w.TextRow(ids::kLife, Format("%ld", static_cast<long>(l.Life)), ids::kUnitHours, 0);
        // A colour rendering of practically zero counts as not given and has no row. The label is
        // a literal, not a string id, hence the pair row.
        if (l.ColourRendering > 0.01) c.w.TextPairRow("Ra", HtmlNumbers("%1.0lf", l.ColourRendering), kNone, 0);
        c.w.TableEnd();
    }
}

void WriteObstacles(HtmlRoomContext& c) {
    // Without obstacle systems even the heading is left out, unlike the task areas and luminaire
    // systems, whose headings are written for empty lists too.
    if (c.room.XSystems.empty()) return;
    c.w.Heading(ids::kObstacles);
    for (std::size_t k = 0; k < c.room.XSystems.size(); ++k) {
        if (k > 0) c.w.Spacer();
        const model::CXSystem& x = c.room.XSystems[k];
        // Raster systems are passed over like excluded ones; both leave their spacer behind.
        if (x.Excluded == 1 || x.Raster == 1) continue;
        c.w.TableStart(100);
        c.w.TextRow(ids::kObstacleSystem, x.Name, kNone, 1);
        c.w.VectorRow(ids::kFirstObstacle, x.Origin);
        c.w.VectorRow(ids::kObstacleSpacing1, x.Spacing1);
        c.w.VectorRow(ids::kObstacleSpacing2, x.Spacing2);
        c.w.TextRow(ids::kCounts, Counts(x.Count1, x.Count2), kNone, 0);
        c.w.VectorRow(ids::kObstacleLength, x.LengthVector);
        c.w.VectorRow(ids::kObstacleWidth, x.WidthVector);
        c.w.VectorRow(ids::kObstacleHeight, x.HeightVector);
        c.w.ValueRow(ids::kObstacleReflectance, x.Reflectance, ids::kFmt3, kNone);
        c.w.TableEnd();
    }
}

}  // namespace

void WriteHtmlRoomInput(HtmlRoomContext& c) {
    const auto& h = c.doc.Header();
    if (h.PrintRoomdim != 0) WriteInput(c);
    // Called without a test because it checks its own two print flags.
    WriteReflectances(c);
    if (h.PrintRoomz != 0) WriteMaintenance(c);
    if (h.PrintWork != 0) WriteTaskAreas(c);
    if (h.PrintLamps != 0) WriteLampSystems(c);
    if (h.PrintLuminaires != 0) WriteUsedLuminaires(c);
    if (h.PrintX != 0) WriteObstacles(c);
}

}  // namespace orvia::report
