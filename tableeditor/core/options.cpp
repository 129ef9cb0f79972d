/*
 * Fills an options record with defaults, reads and writes it through a settings store, and works
 * out the folder for temporary files. One table of integer keys drives both directions: Load sets
 * the defaults and then lets each stored value replace its field, and Save walks the same table.
 * Text values are handled one by one beside the table, and the template list and the index column
 * name are kept under keys that carry the language. GetTempFolder needs just the record, whose
 * path may hold environment references that are expanded at each call.
 */
#include "tableeditor/core/options.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "tableeditor/core/text_utils.h"

namespace tabulo {

namespace {

// One integer key: its name, its field, and the range the options pages
// accept (a switch is 0..1, a colour 0..0xFFFFFF).
struct IntKey {
    // The key in the store, which may differ from the field's name, as "printMargins-left" does.
    // Renaming one makes values stored under the old name unreachable.
    const char* name;
    // A pointer to member, so one constant table serves any record: Load writes through it and
    // Save reads through it.
    int COptions::*field;
    // Must not be greater than `max`, since std::clamp has undefined behaviour for a reversed
    // range.
    int min;
    int max;
};

constexpr int kColour = 0xFFFFFF;
constexpr int kMarginMax = 500;

// In the order the program reads and writes them.
const IntKey kIntKeys[] = {
    {"clipboardPasteAddRow", &COptions::clipboardPasteAddRow, 0, 1},
    {"clipboardPasteCheckColName", &COptions::clipboardPasteCheckColName, 0, 1},
    {"clipboardPasteAddProducerNumberToIndex", &COptions::clipboardPasteAddProducerNumberToIndex, 0, 1},
    {"backup", &COptions::backup, 0, 1},
    {"oneInstance", &COptions::oneInstance, 0, 1},
    {"addRowOnEnd", &COptions::addRowOnEnd, 0, 1},
    {"askOnAddRowOnEnd", &COptions::askOnAddRowOnEnd, 0, 1},
    {"colorText", &COptions::colorText, 0, kColour},
    {"colorBack", &COptions::colorBack, 0, kColour},
    {"colorFixedText", &COptions::colorFixedText, 0, kColour},
    {"colorFixedBack", &COptions::colorFixedBack, 0, kColour},
    {"colorGridLine", &COptions::colorGridLine, 0, kColour},
    {"gridLineHorizontal", &COptions::gridLineHorizontal, 0, 1},
    {"gridLineVertical", &COptions::gridLineVertical, 0, 1},
    {"searchColor", &COptions::searchColor, 0, kColour},
    {"searchResultColor", &COptions::searchResultColor, 0, 1},
    {"printAutoZoom", &COptions::printAutoZoom, 0, 1},
    {"printAutoZoomPagesHoriz", &COptions::printAutoZoomPagesHoriz, 1, 1000},
    {"printFill", &COptions::printFill, 0, 1},
    {"printRowNumbers", &COptions::printRowNumbers, 0, 1},
    {"sizeAlsoWithHeaders", &COptions::sizeAlsoWithHeaders, 0, 1},
    {"printZoom", &COptions::printZoom, 10, 500},
    {"autoSizeTableWhilePrinting", &COptions::autoSizeTableWhilePrinting, 0, 1},
    {"printMargins-left", &COptions::printMarginLeft, 0, kMarginMax},
    {"printMargins-top", &COptions::printMarginTop, 0, kMarginMax},
    {"printMargins-right", &COptions::printMarginRight, 0, kMarginMax},
    {"printMargins-bottom", &COptions::printMarginBottom, 0, kMarginMax},
    {"searchAllWord", &COptions::searchAllWord, 0, 1},
    {"searchCaseSensitive", &COptions::searchCaseSensitive, 0, 1},
    {"searchDateType", &COptions::searchDateType, 0, 10},
    {"searchNumberType", &COptions::searchNumberType, 0, 10},
    {"searchResultShow", &COptions::searchResultShow, 0, 1},
    {"dataGuessRows", &COptions::dataGuessRows, 0, 1000000},
    {"decimals", &COptions::decimals, 0, 9},
    {"moneyDecimals", &COptions::moneyDecimals, 0, 9},
    {"breakText", &COptions::breakText, 0, 1},
    {"breakTextWidth", &COptions::breakTextWidth, 10, 1000},
};

// Builds a std::string so that the contents are compared and not the pointers. Load does not ask
// this, so the key is still read when the store holds it.
bool NeverWritten(const char* name) { return std::string(name) == "dataGuessRows"; }

// The language "en" gives "headerFooter-en", so each language keeps its own templates.
std::string HeaderFooterKey(const std::string& language) { return "headerFooter-" + language; }
std::string IndexColKey(const std::string& language) { return "TabuloIndexColName-" + language; }

}  // namespace

// Sets just the fields without an initialiser in the class. SetDefaults leaves these four alone,
// so loading into a record already in use falls back to their present values, not to the ones
// given here.
COptions::COptions()
    : clipboardPasteAddRow(1), clipboardPasteCheckColName(1), clipboardPasteAddProducerNumberToIndex(0),
      dataGuessRows(8) {}

// Besides the four constructor fields, tempPath and versionServer also keep their values here. The
// search command's working values are reset with the rest.
void COptions::SetDefaults(const OptionDefaults& d) {
    backup = 1;
    oneInstance = 1;
    printAutoZoom = 0;
    printAutoZoomPagesHoriz = 1;
    printFill = 1;
    printRowNumbers = 1;
    sizeAlsoWithHeaders = 1;
    printZoom = 100;
    printMarginLeft = printMarginTop = printMarginRight = printMarginBottom = 15;
    autoSizeTableWhilePrinting = 1;
    // One template whose TABs make six fields: an empty one, the title and the program name for
    // the header, then the footer text, an empty one and the date for the footer. A TAB inside
    // either inserted text would shift the fields after it.
    headerFooter = {"\t%TITLE%\t" + d.appName + "\t" + d.footerText + "\t\t%DATE%"};
    addRowOnEnd = 1;
    askOnAddRowOnEnd = 1;
    searchAllWord = searchCaseSensitive = searchDateType = searchNumberType = searchResultShow = 0;
    searchResultColor = 1;
    searchColor = 0x98FF98;
    searchMode = searchReplace = 0;
    colorText = d.windowText;
    colorBack = d.windowBack;
    colorFixedText = d.windowText;
    colorFixedBack = d.buttonFace;
    colorGridLine = 0xC0C0C0;
    gridLineHorizontal = gridLineVertical = 1;
    gridFont.clear();
    indexColName = "Věta";
    // Held to the same 0..9 as the key table, so the default is itself a value that Load would
    // accept.
    decimals = std::clamp(d.localeDecimals, 0, 9);
    moneyDecimals = std::clamp(d.localeMoneyDecimals, 0, 9);
    breakText = 0;
    breakTextWidth = 50;
}

// Only ever raises a margin: 15 with a minimum of 18 becomes 18, with a minimum of 5 it stays 15.
// The table's upper limit is not applied here.
void COptions::ClampMarginsToPrinter(int minLeft, int minTop, int minRight, int minBottom) {
    printMarginLeft = std::max(printMarginLeft, minLeft);
    printMarginTop = std::max(printMarginTop, minTop);
    printMarginRight = std::max(printMarginRight, minRight);
    printMarginBottom = std::max(printMarginBottom, minBottom);
}

void COptions::Load(const orvia::SettingsStore& store, const std::string& language, const OptionDefaults& defaults) {
    // Has to come first, because the reads below use the fields' present values as fallbacks.
    SetDefaults(defaults);
    for (const IntKey& key : kIntKeys) {
        // The fallback passes through the clamp as well. A stored printZoom of 0 becomes 10, and
        // one of 9999 becomes 500.
        this->*key.field = std::clamp(store.GetInt(kOptionsSection, key.name, this->*key.field), key.min, key.max);
    }
    // An empty result stands for "nothing stored" and leaves the default template in place.
    const std::string templates = store.GetString(kOptionsSection, HeaderFooterKey(language), "");
    if (!templates.empty()) {
        headerFooter.clear();
        // Passed to GetField as a variable because it is also the end signal: once it comes back
        // empty the loop stops, and the field from that call is not added.
        std::string separator = "\n";
        for (int i = 0;; ++i) {
            std::string field = GetField(templates, i, separator);
            if (separator.empty()) break;
            headerFooter.push_back(std::move(field));
        }
    }
    // Falls back to the name set by SetDefaults. The three reads after it fall back to empty text,
    // so they clear what the record held before.
    indexColName = store.GetString(kOptionsSection, IndexColKey(language), indexColName);
    tempPath = store.GetString(kOptionsSection, "tempPath", "");
    versionServer = store.GetString(kOptionsSection, "versionServer", "");
    gridFont = store.GetString(kOptionsSection, "gridFont", "");
}

// Writes the fields as they are, without clamping; the ranges are enforced when Load reads them
// back.
void COptions::Save(orvia::SettingsStore& store, const std::string& language) const {
    for (const IntKey& key : kIntKeys) {
        if (!NeverWritten(key.name)) store.SetInt(kOptionsSection, key.name, this->*key.field);
    }
    // The newline separates the templates in the stored text, so no template may contain one. With
    // an empty list the stored templates stay untouched.
    if (!headerFooter.empty()) store.SetString(kOptionsSection, HeaderFooterKey(language), JoinStrings("\n", headerFooter));
    store.SetString(kOptionsSection, IndexColKey(language), indexColName);
    if (!gridFont.empty()) store.SetString(kOptionsSection, "gridFont", gridFont);
    // Set on the general page; empty means the check has no server.
    store.SetString(kOptionsSection, "versionServer", versionServer);
}

namespace {

// Expands "%NAME%" and "$NAME" / "${NAME}" references; an unknown one
// expands to nothing.
std::string ExpandEnvironment(const std::string& text) {
    // Copies the text character by character and tries to read a reference at each "%" or "$". If
    // none is found there, `name` stays empty and the character is copied as it stands. Inserted
    // values are not searched for further references.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string name;
        std::size_t end = i;
        if (text[i] == '%') {
            const std::size_t close = text.find('%', i + 1);
            // "%%" encloses no name and is not a reference, and neither is a "%" without a
            // partner; both stay in the text.
            if (close != std::string::npos && close > i + 1) {
                name = text.substr(i + 1, close - i - 1);
                end = close;
            }
        } else if (text[i] == '$') {
            const bool braced = i + 1 < text.size() && text[i + 1] == '{';
            // The index of the name's first character: one past "$", or two past it when a brace
            // follows.
            std::size_t j = i + (braced ? 2 : 1);
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
            // Needs at least one name character and, after an opening brace, the closing one
            // directly behind the name. "${A-B}" fails at the "-" and is copied unchanged.
            if (j > i + (braced ? 2 : 1) && (!braced || (j < text.size() && text[j] == '}'))) {
                name = text.substr(i + (braced ? 2 : 1), j - i - (braced ? 2 : 1));
                // `end` is the last character of the reference, as the loop's ++i then steps past
                // it. In "$TEMP/x" j stops at 5, `end` is 4 and copying goes on at the "/".
                end = braced ? j : j - 1;
            }
        }
        if (name.empty()) {
            out += text[i];
            continue;
        }
        if (const char* value = std::getenv(name.c_str())) out += value;
        i = end;
    }
    return out;
}

}  // namespace

std::string GetTempFolder(const COptions& options) {
    std::string folder = options.tempPath.empty() ? std::string() : ExpandEnvironment(options.tempPath);
    // Also true when the path consisted of references to unset variables, so such a setting acts
    // like none at all.
    if (folder.empty()) {
        std::error_code ec;
        // The overload with an error code reports failure by an empty path instead of throwing,
        // which leads to the fixed folder below.
        folder = std::filesystem::temp_directory_path(ec).string();
        if (folder.empty()) folder = "/tmp";
    }
    // back() needs a non-empty string, which the fallbacks above guarantee.
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace tabulo
