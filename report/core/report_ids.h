/*
 * Names the string-table numbers that the report code hands to the context, which either returns
 * the text (c.Str) or draws it at once (c.TextId). Wording and number patterns therefore live in
 * the string table, while the code decides position, order and alignment. Some entries are printf
 * patterns, and the conversion in the table must match the argument type its caller passes. A
 * number may appear under two names, so changing one text can alter two labels.
 */
#pragma once
// String-table ids of the printed report, the HTML export and the
// catalogue sheet (texts in platform/strings/report.inc and, for the few
// shared with other subsystems, in theirs).
namespace orvia::report::ids {

// Number formats.
inline constexpr int kFmtMillimetres = 61460;  // "%1.0lf"
// Lengths in metres have their own id although the pattern equals kFmt3, just as kFmtMillimetres
// equals kFmt0. The precision of lengths can thus be changed in the string table without touching
// other numbers. The pattern turns 2.4996 into 2.500.
inline constexpr int kFmtMetres = 61461;       // "%1.3lf"
inline constexpr int kFmt2 = 61462;            // "%1.2lf"
inline constexpr int kFmt0 = 61463;            // "%1.0lf"
// The argument must be a long; an int has to be cast first, because the two differ in size on some
// platforms.
inline constexpr int kFmtLong = 61464;         // "%ld"
inline constexpr int kFmt3 = 61465;            // "%1.3lf"
// PrintValueTables uses this pattern for the cells of the point tables: 312.46 prints as 312.5.
// The width of 1 adds no padding, so the columns line up through right alignment alone.
inline constexpr int kFmt1 = 61493;            // "%1.1lf"
inline constexpr int kCannotWrite = 61495;
inline constexpr int kCannotOpenPage = 61854;
// A report without a page; a room whose point results are not current.
inline constexpr int kNothingToPrint = 63500;
// Printed in bold in place of the tables when ResultsMissing holds for the room.
inline constexpr int kResultsNotValid = 63501;

// Units.
inline constexpr int kUnitMm = 61749;
inline constexpr int kUnitM = 61750;
// Serves two purposes in the point sections: the unit shown after glare ratings, which have no
// dimension, and the mark in a table cell whose point is excluded or absent.
inline constexpr int kUnitNone = 61767;  // "-"
inline constexpr int kUnitMonths = 61768;
inline constexpr int kUnitDegrees = 61772;
// The illuminance statistics print this unit whatever quantity code the area carries; road
// luminance takes kUnitCdM2 instead.
inline constexpr int kUnitLux = 61805;
inline constexpr int kUnitCdM2 = 61812;
inline constexpr int kUnitWatt = 61872;
inline constexpr int kUnitLumen = 61876;
inline constexpr int kUnitHours = 61877;
inline constexpr int kUnitPercent = 61879;

// Project and title.
inline constexpr int kProgramLine = 61735;
// The title page picks this heading for project type 0 and kTitleRoads for type 2; every other
// type number falls through to kTitleOther.
inline constexpr int kTitleInterior = 61736;
inline constexpr int kTitleRoads = 61985;
inline constexpr int kTitleOther = 62024;
inline constexpr int kFirm = 61737;
inline constexpr int kDesigner = 61738;
inline constexpr int kFile = 61739;
inline constexpr int kDateTime = 61740;
inline constexpr int kDate = 61915;
// The title page draws these labels without punctuation and puts " : " in front of the value, so a
// colon in the text would be printed twice.
inline constexpr int kBuilding = 62017;
inline constexpr int kProject = 61932;
inline constexpr int kDrawing = 62025;
inline constexpr int kContents = 62021;
// A pattern, not a finished text: PrintPageFrame fills in the requested page number as an int, so
// a translation must keep exactly one %d.
inline constexpr int kPage = 61793;  // "Stránka %d"
// Used twice by PrintLuminairesUsed, as the heading of the section and as its line in the table of
// contents, so both stay worded alike.
inline constexpr int kUsedLuminaires = 61871;
inline constexpr int kUsedLamps = 61874;

// Room data.
inline constexpr int kInput = 61741;
inline constexpr int kSpace = 61742;
inline constexpr int kStandard = 62008;
inline constexpr int kLength = 61743;
inline constexpr int kWidth = 61744;
inline constexpr int kHeight = 61745;
inline constexpr int kCeilingReflectance = 61746;
inline constexpr int kWallReflectances = 61747;
inline constexpr int kFloorReflectance = 61748;
inline constexpr int kComputed = 61751;
inline constexpr int kEntered = 61752;
// Forms an extra row above the illuminance statistics, with its value in the same right-aligned
// column.
inline constexpr int kMaintenanceFactor = 61753;
inline constexpr int kDirectMaintenance = 61754;
inline constexpr int kReflectanceReduction = 61755;
inline constexpr int kEnvironment = 61756;
inline constexpr int kCleaningInterval = 61757;
inline constexpr int kReplacementInterval = 61758;
inline constexpr int kRenewalInterval = 61759;
// The five numbers that follow are taken by the class names, which are addressed relative to this
// one. The block has to stay contiguous and must not be given to other texts.
inline constexpr int kReliability = 61760;  // also the base of the class names 61761..61765
inline constexpr int kIndividual = 61766;
inline constexpr int kGlareClass = 61769;
inline constexpr int kRoadSurfaceClass = 61770;
inline constexpr int kUncertainty = 62020;

// Task areas.
inline constexpr int kTaskAreas = 61773;
inline constexpr int kTaskArea = 61774;
inline constexpr int kFirstPoint = 61778;
inline constexpr int kPointSpacing1 = 61779;
inline constexpr int kPointSpacing2 = 61780;
inline constexpr int kViewDirection = 61781;
inline constexpr int kCounts = 61782;
// The same number as kTilt below, so one table entry labels both the task areas and the
// luminaires. Rewording it for one changes the other.
inline constexpr int kInclination = 61792;
inline constexpr int kObserver = 61963;

// Luminaire and obstacle systems.
inline constexpr int kLampSystems = 61783;
inline constexpr int kLampSystemNumbered = 61784;
inline constexpr int kLampSystemLabel = 61892;
inline constexpr int kFirstLuminaire = 61785;
inline constexpr int kLampSpacing1 = 61786;
inline constexpr int kLampSpacing2 = 61787;
inline constexpr int kC0Axis = 61788;
inline constexpr int kOpticalAxis = 61789;
inline constexpr int kRotation = 61790;
inline constexpr int kAzimuth = 61791;
inline constexpr int kTilt = 61792;
inline constexpr int kLuminaire = 61816;
inline constexpr int kLamp = 61817;
inline constexpr int kNotGiven = 61818;
inline constexpr int kLuminaireCount = 61880;
inline constexpr int kSingleLuminaire = 61943;
inline constexpr int kPositionMm = 61942;
inline constexpr int kPositionM = 61944;
inline constexpr int kCoordinates = 61945;
inline constexpr int kOpticalAxisHead = 61946;
inline constexpr int kC0AxisHead = 61947;
inline constexpr int kObstacles = 61794;
inline constexpr int kObstacleSystem = 61795;
inline constexpr int kFirstObstacle = 61796;
inline constexpr int kObstacleSpacing1 = 61797;
inline constexpr int kObstacleSpacing2 = 61798;
inline constexpr int kObstacleLength = 61799;
inline constexpr int kObstacleWidth = 61800;
inline constexpr int kObstacleHeight = 61801;
inline constexpr int kObstacleReflectance = 61802;
inline constexpr int kObstacleTransmittance = 61938;

// Luminaires used.
inline constexpr int kType = 61922;
// PrintLuminaireEntry adds ": " after this and the neighbouring labels itself, so the texts carry
// no colon of their own.
inline constexpr int kMarking = 61891;
inline constexpr int kName = 61923;
inline constexpr int kProtection = 61928;
// The width of this label plus ": " sets the indent of a second line when the lamp text is split,
// so a longer translation moves that line to the right.
inline constexpr int kLampLabel = 61929;
inline constexpr int kHtmlType = 61689;
inline constexpr int kHtmlName = 61690;
inline constexpr int kHtmlProtection = 61697;
// Lies far outside the report's own range of numbers, because the text is shared with another
// subsystem.
inline constexpr int kManufacturer = 4493;
inline constexpr int kDimensions = 61873;
inline constexpr int kEfficiency = 61855;
inline constexpr int kPower = 61896;
inline constexpr int kFlux = 61875;
inline constexpr int kLife = 61878;

// Point results.
inline constexpr int kMaintainedTitle = 61819;
// Replaces kMaintainedTitle for horizontal illuminance that includes daylight. It is printed as it
// stands, whereas kMaintainedTitle is a pattern that receives the quantity name as a string.
inline constexpr int kCombinedTitle = 61962;
inline constexpr int kRoadTitle = 61831;
inline constexpr int kUgrTitle = 61869;
inline constexpr int kGrTitle = 61996;
// Also sets the width of the statistics table: StatisticsWidth measures this text plus a reserve
// and places the value column there. A much longer translation of one of the neighbouring row
// labels could run into the values.
inline constexpr int kMinimum = 61881;
inline constexpr int kMaximum = 61882;
inline constexpr int kMean = 61883;
// The ratio behind this label depends on the area: minimum to mean normally, minimum to maximum
// with daylight, and for road luminance the value stored in the area.
inline constexpr int kUniformity = 61889;
inline constexpr int kMinimumValue = 61897;
inline constexpr int kMaximumValue = 61898;
inline constexpr int kMeanValue = 61899;
inline constexpr int kUniformityValue = 61900;
inline constexpr int kLongitudinalUniformity = 64440;       // road lanes: lowest / highest on the centre line
inline constexpr int kLongitudinalUniformityValue = 64441;
inline constexpr int kThresholdIncrementValue = 64795;  // road lanes: TI in %

// Graphics pages.
inline constexpr int kLegendUgr = 61867;
inline constexpr int kLegendGr = 62022;
inline constexpr int kLegendMaintained = 61982;

// HTML results.
inline constexpr int kLumenResults = 61803;
inline constexpr int kMeanIlluminance = 61804;
inline constexpr int kReflectedIlluminance = 61806;
inline constexpr int kInitial = 61807;
inline constexpr int kMaintained = 61808;
inline constexpr int kCeilingLuminance = 61809;
inline constexpr int kWallLuminance = 61810;
inline constexpr int kFloorLuminance = 61811;
inline constexpr int kCeilingIlluminance = 61813;
inline constexpr int kWallIlluminance = 61814;
inline constexpr int kAllSystems = 61893;
inline constexpr int kLimitResults = 61844;
inline constexpr int kAngle = 61845;
inline constexpr int kLuminanceC0 = 61846;
inline constexpr int kLimitLuminance = 61847;
inline constexpr int kLuminanceC90 = 61848;
inline constexpr int kMaxAngle = 61849;
inline constexpr int kVerdict = 61850;
inline constexpr int kDegreesFormat = 61851;
inline constexpr int kFails = 61721;
inline constexpr int kNotApplicable = 61722;
inline constexpr int kHtmlFilter = 61870;

// Catalogue sheet.
inline constexpr int kCatalogueTitle = 61905;
inline constexpr int kCatalogueCaption = 61906;
inline constexpr int kCatalogueEfficiency = 61927;
inline constexpr int kSupplierFirm = 61907;
inline constexpr int kSupplierStreet = 61908;
inline constexpr int kSupplierTown = 61909;
inline constexpr int kSupplierPhone = 61934;
inline constexpr int kSupplierFax = 61935;
inline constexpr int kSupplierMail = 61936;

}  // namespace orvia::report::ids
