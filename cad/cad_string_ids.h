#pragma once
// String ids of the CAD link and the drawing exchange (platform/strings/cad.inc).
namespace orvia::cad {

inline constexpr int kIdsCannotOpen = 61446;          // "Nelze otevřít soubor %s ! (existuje ?)"
inline constexpr int kIdsCannotWrite = 61495;         // "Nelze otevřít soubor %s pro zápis ! ..."
inline constexpr int kIdsDxfFilter = 61853;           // "DXF soubory (*.dxf) |*.dxf||\n"
inline constexpr int kIdsTypeMismatch = 61859;        // "NESOULAD_TYPU_R14xR15"
inline constexpr int kIdsNoBlockName = 61861;         // "Není definováno v databázi jméno bloku svítidla %s !"
inline constexpr int kIdsScriptFilter = 61862;        // "Demo script soubory (*.scr) |*.scr||\n"
inline constexpr int kIdsLayerLuminaires = 61863;     // "KVX_LUMINAIRES"
inline constexpr int kIdsLayerIsolines = 61864;       // "KVX_IZO"
inline constexpr int kIdsFirstPoint = 61913;          // "Určete první bod:"
inline constexpr int kIdsRightPoint = 61916;          // "Určete pravý bod:"
inline constexpr int kIdsLayerGlareMarks = 61994;     // "KVX_GLAREMARKS"
inline constexpr int kIdsLayerTexts = 61995;          // "KVX_TEXTS" (stem: "KVX_TEXTS_<quantity>")
inline constexpr int kIdsDxfUnreadable = 63940;       // "Soubor %s není čitelný výkres DXF (řádek %d)."
inline constexpr int kIdsDxfNoLine = 63941;           // "Soubor %s neobsahuje úsečku."
inline constexpr int kIdsDxfNoPolyline = 63942;       // "Soubor %s neobsahuje lomenou čáru."
inline constexpr int kIdsCadNotAnswering = 63943;     // "Grafický editor neodpovídá."
inline constexpr int kIdsCommandTooLong = 63944;      // "Příkaz pro grafický editor je delší než 511 znaků."
inline constexpr int kIdsLegendCaption = 63945;       // "Použitá svítidla"
inline constexpr int kIdsLegendSort = 63946;          // "Seřadit"
inline constexpr int kIdsLegendClear = 63947;         // "Vyčistit"
inline constexpr int kIdsLegendCopy = 63948;          // "Kopírovat"
inline constexpr int kIdsLegendDraw = 63949;          // "Vykreslit do CAD"
inline constexpr int kIdsNoPolylineDrawn = 63976;      // "V grafickém editoru nebyla nakreslena lomená čára."
inline constexpr int kIdsExtractionUnreadable = 63975;  // "Soubor %s není čitelný výstup extrakce atributů (řádek %d)."
// The luminaire import from a file.
inline constexpr int kIdsDrawingFilter = 64412;        // "Výkresy DXF a výstupy extrakce atributů (*.dxf *.txt) |..."
inline constexpr int kIdsNoLuminaireBlocks = 64413;    // "Soubor %s neobsahuje žádný blok svítidla ..."
inline constexpr int kIdsNoBlockInRoom = 64414;        // "Žádný z %d bloků svítidel ze souboru %s neleží v půdorysu ..."
inline constexpr int kIdsBlocksOutsideRoom = 64415;    // "%d bloků svítidel ze souboru %s leží mimo půdorys ..."
inline constexpr int kIdsTemplateFilter = 64416;       // "Šablony extrakce atributů (*.txt) |*.txt||\n"
inline constexpr int kIdsTemplateSaved = 64417;        // "Šablona extrakce uložena do %s."
// What a luminaire import refuses and what it tells.
inline constexpr int kIdsImportTooManyLuminaires = 64771;  // "Import by vytvořil soustavu \"%s\" s %ld svítidly, ..."
inline constexpr int kIdsImportTooManySystems = 64772;     // "Import by vytvořil víc soustav svítidel, ..."
inline constexpr int kIdsImportSummary = 64773;            // "Import svítidel (%s): načteno %ld soustav ..."
inline constexpr int kIdsNothingImported = 64774;          // "Ze souboru %s nelze načíst žádné svítidlo ..."
inline constexpr int kIdsCadProgramSource = 64775;         // "grafický editor"

}  // namespace orvia::cad
