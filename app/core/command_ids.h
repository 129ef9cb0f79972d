#pragma once
// The command ids of the main window, each declared once: the command
// table, the toolbar pictures, the handlers and the tests name them here.
// The numbers are those of the program's resources (menu and accelerator
// ids keep their values in stored toolbar layouts).

namespace orvia::shell::cmd {

// &Soubor
inline constexpr int kFileNew = 57600, kFileOpen = 57601, kFileSave = 57603, kFileSaveAs = 57604;
inline constexpr int kImportPredecessor = 32855;  // "&Import z Orvia 5.x"
inline constexpr int kImportBelvan3Room = 32875, kImportBelvan4 = 32878;
inline constexpr int kImportCadLuminaires = 32861;  // "Import svítidel z výkresu"
inline constexpr int kSaveExtractionTemplate = 32958;  // "Uložit šablonu pro extrakci"
inline constexpr int kExportDxf = 32857, kExportScript = 32856, kDrawInCad = 32860, kExportHtml = 32862;
inline constexpr int kProjectProperties = 32892, kFolderSettings = 32920;
inline constexpr int kPrint = 57607, kPrintPreview = 57609, kPrintSetup = 57606;
inline constexpr int kPrintDataProperties = 32839;  // "Vlastnosti tisku a dat"
inline constexpr int kRecentFile1 = 57616;          // 57616..57619
inline constexpr int kExit = 57665;

// Úpr&avy
inline constexpr int kNewRoom = 32818, kNewRoad = 32882, kNewLampSystem = 32819;
inline constexpr int kNewDerivedSystem = 32900, kCancelLink = 32913;
inline constexpr int kNewMode = 32902, kNewWorkSystem = 32820, kNewSurroundings = 32887;
inline constexpr int kCopyResultsTable = 32898;
inline constexpr int kNewXSystem = 32821;
inline constexpr int kCornerObstacleL1 = 32864, kCornerObstacleL2 = 32865, kCornerObstacleL3 = 32866,
                     kCornerObstacleL4 = 32867;
inline constexpr int kObstacleWallRow = 32877, kNewRaster = 32901;
inline constexpr int kCopySystem = 32889, kPasteSystem = 32890;
inline constexpr int kDelete = 32823, kProperties = 32822;
inline constexpr int kSplitRows = 32868, kSplitColumns = 32869;
inline constexpr int kCopyDisplay = 57634;
// Derived systems of a preset kind, routed from the link dialog's owner.
inline constexpr int kDeriveShift = 32879, kDeriveMirrorY = 32880, kDeriveMirrorX = 32881;
inline constexpr int kOptimiseLayout = 32886, kLayoutVariants = 32891;

// &Výpočet
inline constexpr int kStartCalc = 32834, kCalcSettings = 32836, kStopCalc = 32852;

// &Zobrazení
inline constexpr int kStatusBar = 59393;
inline constexpr int kViewFloor = 32826, kViewCeiling = 32825, kViewWall1 = 32830, kViewWall2 = 32827,
                     kViewWall3 = 32831, kViewWall4 = 32829;
inline constexpr int kViewProperties = 32835, kShownValues = 32837;
inline constexpr int kDraw3D = 32870, kToggleOpenGL = 32899;
inline constexpr int kLoadNamedView = 32918, kSaveNamedView = 32919;
inline constexpr int kZoomIn = 32883, kZoomOut = 32884;

// &Nástroje
inline constexpr int kRebuildIndex = 32816;  // "Rozpoznat databáze výrobců"
inline constexpr int kLuminaireLegend = 32914, kRoomLegend = 32921, kTitleBlock = 32925, kSortRooms = 32924;

// Nápo&věda
inline constexpr int kHelp = 57670, kContextHelp = 57669, kAbout = 57664;

// Menu 131: the bars and panes, and the customize command.
inline constexpr int kToggleStandard = 59392, kToggleView = 32832, kToggleCalc = 32844, kToggleEdit = 32851,
                     kToggleTools = 32871, kToggleWorkspace = 32803, kToggleInfo = 32804, kCustomize = 32770;
inline constexpr int kToolbarListPlaceholder = 32771;

// The frame's pane cycle.
inline constexpr int kNextPane = 57680, kPreviousPane = 57681;

}  // namespace orvia::shell::cmd

namespace orvia::shell::bar {
// Toolbar ids (control id and resource number).
inline constexpr int kStandard = 128, kView = 163, kCalc = 187, kEdit = 189, kTools = 195,
                     kUtilities = 239;  // 239: databases, legends, sorting
}  // namespace orvia::shell::bar
