#pragma once
// Every user setting of the table editor, read from and written to the
// settings store's section "Options" with the defaults as fallback. Values
// read are clamped to the ranges the options pages accept, so that a hand-
// edited or damaged file cannot give, say, a print zoom of 0.
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace tabulo {

inline constexpr const char* kOptionsSection = "Options";

// What the defaults take from the system and the language pack.
struct OptionDefaults {
    int localeDecimals = 2;
    int localeMoneyDecimals = 2;
    int windowText = 0x000000;
    int windowBack = 0xFFFFFF;
    int buttonFace = 0xF0F0F0;
    std::string appName = "Tabulo";
    std::string footerText;  // string 1161 of the language pack
};

struct COptions {
    COptions();

    // Set only by the constructor (kept through SetDefaults).
    int clipboardPasteAddRow;
    int clipboardPasteCheckColName;
    int clipboardPasteAddProducerNumberToIndex;
    int dataGuessRows;

    int backup = 1;
    int oneInstance = 1;
    int addRowOnEnd = 1;
    int askOnAddRowOnEnd = 1;
    int colorText = 0;
    int colorBack = 0xFFFFFF;
    int colorFixedText = 0;
    int colorFixedBack = 0xF0F0F0;
    int colorGridLine = 0xC0C0C0;
    int gridLineHorizontal = 1;
    int gridLineVertical = 1;
    int searchColor = 0x98FF98;
    int searchResultColor = 1;
    int printAutoZoom = 0;
    int printAutoZoomPagesHoriz = 1;
    int printFill = 1;
    int printRowNumbers = 1;
    int sizeAlsoWithHeaders = 1;
    int printZoom = 100;
    int autoSizeTableWhilePrinting = 1;
    int printMarginLeft = 15;
    int printMarginTop = 15;
    int printMarginRight = 15;
    int printMarginBottom = 15;
    int searchAllWord = 0;
    int searchCaseSensitive = 0;
    int searchDateType = 0;
    int searchNumberType = 0;
    int searchResultShow = 0;
    int decimals = 2;
    int moneyDecimals = 2;
    int breakText = 0;
    int breakTextWidth = 50;
    std::vector<std::string> headerFooter;  // templates of printouts
    std::string indexColName = "Věta";     // "TabuloIndexColName-" + language
    std::string gridFont;                    // the toolkit's font description; empty: the system's
    std::string tempPath;                    // read, never written
    std::string versionServer;               // base address of the version check; empty: not set

    // Working values of the search command (never stored).
    int searchMode = 0;
    int searchReplace = 0;

    void SetDefaults(const OptionDefaults& defaults);
    // Raises each print margin to the printer's unprintable minimum (mm).
    void ClampMarginsToPrinter(int minLeft, int minTop, int minRight, int minBottom);

    // SetDefaults, then every stored value (clamped).
    void Load(const orvia::SettingsStore& store, const std::string& language, const OptionDefaults& defaults);
    // Every key except "dataGuessRows", "lang" and "tempPath"; the template
    // list only when it is not empty, the font only when one is set.
    void Save(orvia::SettingsStore& store, const std::string& language) const;
};

// The folder for temporary files with a trailing "/": "tempPath" with its
// environment references ("%TEMP%" or "$TEMP") expanded, else the system's.
std::string GetTempFolder(const COptions& options);

}  // namespace tabulo
