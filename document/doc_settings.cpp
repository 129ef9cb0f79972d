/*
 * Carries settings between the store and the document's settings, project header and room.
 * ReadNewProjectSettings and WriteCloseSettings share tables that pair an entry name with a member
 * pointer, so one row serves both directions. Reads mostly offer the member's present value as the
 * default, so the caller must fill the objects first. Isoline levels and the main font have
 * functions of their own.
 */
#include "document/doc_settings.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "document/doc_globals.h"
#include "platform/format.h"

namespace orvia::document {
namespace {

using model::CRoom;
using model::CViewSettings;
using model::ProjectHeader;

using IntMember = std::pair<const char*, std::int32_t DocSettings::*>;
using HeaderInt = std::pair<const char*, std::int32_t ProjectHeader::*>;

// The 17 report switches, in the order they are read and written.
const std::initializer_list<HeaderInt> kReportSwitches = {
    {"PrintHeadpage", &ProjectHeader::PrintHeadpage},
    {"PrintHeadprogram", &ProjectHeader::PrintHeadprogram},
    {"PrintRoomdim", &ProjectHeader::PrintRoomdim},
    {"PrintRoomro", &ProjectHeader::PrintRoomro},
    {"PrintRoomext", &ProjectHeader::PrintRoomext},
    {"PrintRoomz", &ProjectHeader::PrintRoomz},
    {"PrintWork", &ProjectHeader::PrintWork},
    {"PrintLamps", &ProjectHeader::PrintLamps},
    {"PrintLuminaires", &ProjectHeader::PrintLuminaires},
    {"PrintX", &ProjectHeader::PrintX},
    {"PrintStream", &ProjectHeader::PrintStream},
    {"PrintStreamTotal", &ProjectHeader::PrintStreamTotal},
    {"PrintPoint", &ProjectHeader::PrintPoint},
    {"PrintPointTabs", &ProjectHeader::PrintPointTabs},
    {"PrintGraph", &ProjectHeader::PrintGraph},
    {"PrintColor", &ProjectHeader::PrintColor},
    {"PrintContent", &ProjectHeader::PrintContent},
};

const std::initializer_list<HeaderInt> kMargins = {
    {"LeftMargin", &ProjectHeader::LeftMargin},
    {"TopMargin", &ProjectHeader::TopMargin},
    {"RightMargin", &ProjectHeader::RightMargin},
    {"BottomMargin", &ProjectHeader::BottomMargin},
};

const std::initializer_list<IntMember> kWindowValues = {
    {"lxLampDialog", &DocSettings::lxLampDialog},
    {"lyLampDialog", &DocSettings::lyLampDialog},
    {"lxWorkDialog", &DocSettings::lxWorkDialog},
    {"lyWorkDialog", &DocSettings::lyWorkDialog},
    {"lxXDialog", &DocSettings::lxXDialog},
    {"lyXDialog", &DocSettings::lyXDialog},
    {"lxSetDialog", &DocSettings::lxSetDialog},
    {"lySetDialog", &DocSettings::lySetDialog},
    {"lxRoomDialog", &DocSettings::lxRoomDialog},
    {"lyRoomDialog", &DocSettings::lyRoomDialog},
    {"lxStandardDialog", &DocSettings::lxStandardDialog},
    {"lyStandardDialog", &DocSettings::lyStandardDialog},
    {"lsxStandardDialog", &DocSettings::lsxStandardDialog},
    {"lsyStandardDialog", &DocSettings::lsyStandardDialog},
    {"lxRoomsLegendDialog", &DocSettings::lxRoomsLegendDialog},
    {"lyRoomsLegendDialog", &DocSettings::lyRoomsLegendDialog},
    {"lsxRoomsLegendDialog", &DocSettings::lsxRoomsLegendDialog},
    {"lsyRoomsLegendDialog", &DocSettings::lsyRoomsLegendDialog},
    {"lxLuminairesLegendDialog", &DocSettings::lxLuminairesLegendDialog},
    {"lyLuminairesLegendDialog", &DocSettings::lyLuminairesLegendDialog},
    {"lsxLuminairesLegendDialog", &DocSettings::lsxLuminairesLegendDialog},
    {"lsyLuminairesLegendDialog", &DocSettings::lsyLuminairesLegendDialog},
};

using ColourMember = std::pair<const char*, std::uint32_t CViewSettings::*>;
const std::initializer_list<ColourMember> kColours = {
    {"Color1", &CViewSettings::Color1},
    {"Color2", &CViewSettings::Color2},
    {"Color3", &CViewSettings::Color3},
    {"Color4", &CViewSettings::Color4},
    {"ColorIzo1", &CViewSettings::ColorIzo1},
    {"ColorIzo2", &CViewSettings::ColorIzo2},
    {"ColorIzo3", &CViewSettings::ColorIzo3},
    {"ColorIzo4", &CViewSettings::ColorIzo4},
};

using ViewInt = std::pair<const char*, std::int32_t CViewSettings::*>;
const std::initializer_list<ViewInt> kViewFlags = {
    {"bPrintViewRoom", &CViewSettings::bPrintViewRoom},
    {"Draw3D", &CViewSettings::Draw3D},
    {"FillAreas", &CViewSettings::FillAreas},
    {"DrawOgl", &CViewSettings::DrawOgl},
};

// Hands the present value in as the default, so a missing entry changes nothing. The name must be
// unique over all tables, because every entry lies in the same section.
void ReadInt(const SettingsStore& s, const char* name, std::int32_t& value) {
    value = s.GetInt(kMainSection, name, value);
}

void ReadText(const SettingsStore& s, const char* name, std::string& value) {
    value = s.GetString(kMainSection, name, value);
}

void WriteInt(SettingsStore& s, const char* name, std::int32_t value) {
    s.SetInt(kMainSection, name, value);
}

void WriteText(SettingsStore& s, const char* name, const std::string& value) {
    s.SetString(kMainSection, name, value);
}

void ReadHeaderInts(const SettingsStore& s, std::initializer_list<HeaderInt> list, ProjectHeader& h) {
    for (const auto& [name, member] : list) ReadInt(s, name, h.*member);
}

void WriteHeaderInts(SettingsStore& s, std::initializer_list<HeaderInt> list, const ProjectHeader& h) {
    for (const auto& [name, member] : list) WriteInt(s, name, h.*member);
}

// Covers colours and flags only; the isoline levels of the same view come through
// ReadIsolineSettings.
void ReadViewSettings(const SettingsStore& s, CViewSettings& view) {
    for (const auto& [name, member] : kColours) {
        // Colours are unsigned but the store takes signed integers, so one with its top bit set is
        // stored as a negative number: 0xFFFFFFFF goes out as -1 and this cast brings it back.
        view.*member = static_cast<std::uint32_t>(
            s.GetInt(kMainSection, name, static_cast<int>(view.*member)));
    }
    for (const auto& [name, member] : kViewFlags) ReadInt(s, name, view.*member);
}

}  // namespace

// The default is the present value printed with the format and parsed again, so even without an
// entry the result is rounded: 7.6 with "%1.0lf" becomes 8.
double ReadReal(const SettingsStore& store, const char* name, double current, const char* format) {
    return StrToDouble(store.GetString(kMainSection, name, Format(format, current)));
}

// The objects must already hold usable defaults. Uncertainty, IndirectCalculation, WallsCalc,
// MinDimArray, Numiter, Maxdel and DelPom are stored by WriteCloseSettings but not read here.
// Export0, Projektant, Company and IcadKey go the other way: read here, not stored there.
void ReadNewProjectSettings(const SettingsStore& s, DocSettings& d, ProjectHeader& h, CRoom& room) {
    ReadInt(s, "PrintUncer", d.PrintUncer);
    ReadHeaderInts(s, kReportSwitches, h);
    ReadInt(s, "TestPoints", h.TestPoints);
    ReadInt(s, "Unitmm", d.Unitmm);
    ReadInt(s, "ViewProjectDialog", d.ViewProjectDialog);
    ReadInt(s, "bAcadPrefere", d.bAcadPrefere);
    // A program-wide variable, so this call changes it for all code that reads it, not just for
    // the objects passed in.
    g_bAcadUnicode = s.GetInt(kMainSection, "bAcadUnicode", g_bAcadUnicode);
    ReadText(s, "BaseFont", h.BaseFont);
    ReadInt(s, "HeightFont", h.HeightFont);
    // These two do not default to the document's value.
    h.OutScale = s.GetInt(kMainSection, "OutScale", 0);
    h.DxfScale = s.GetInt(kMainSection, "DxfScale", 50);
    ReadHeaderInts(s, kMargins, h);
    ReadInt(s, "SaveBeforeCalc", d.SaveBeforeCalc);
    ReadViewSettings(s, room.ViewSettings);
    d.DimIncrement = ReadReal(s, "DimIncrement", d.DimIncrement);
    d.AngIncrement = ReadReal(s, "AngIncrement", d.AngIncrement);
    // The step of a round luminaire's outline: below one degree it could
    // not advance, above a full turn it means nothing.
    d.CylIncrement = std::clamp(ReadReal(s, "CylIncrement", d.CylIncrement, "%1.0lf"), 1.0, 360.0);
    d.WallWidth = ReadReal(s, "WallWidth", d.WallWidth);
    ReadText(s, "BlockPrefix", d.BlockPrefix);
    for (const auto& [name, member] : kWindowValues) ReadInt(s, name, d.*member);
    // Read for the room, then replaced by the project type's values.
    ReadInt(s, "CalcE", room.CalcE);
    ReadInt(s, "CalcO", room.CalcO);
    ReadInt(s, "CalcJ", room.CalcJ);
    ReadInt(s, "PowerLampFiltr", d.PowerLampFiltr);
    ReadText(s, "TextLumFiltr", d.TextLumFiltr);
    ReadInt(s, "Export0", d.Export0);
    ReadText(s, "Projektant", d.Projektant);
    // Must follow the read: the header takes the name just loaded, replacing whatever it held.
    h.ProjectDesigner = d.Projektant;
    ReadText(s, "Company", d.Company);
    h.ProjectCompany = d.Company;
    // Also program-wide; without an entry it keeps its present text, which begins as
    // kDefaultIcadKey.
    ReadText(s, "IcadKey", g_bstrIcadKey);
}

// Replaces the list with the whitespace-separated fields whose value exceeds 0.00001, keeping
// their order and duplicates. A stored "100 0 300" gives the levels 100 and 300; a text without
// such a field leaves the list empty.
void ReadIsolineLevels(const SettingsStore& store, const char* name,
                       std::vector<std::string>& levels) {
    // The default is built from the present levels, so this has to run before the list is cleared.
    const std::string text = store.GetString(kMainSection, name, IsolineText(levels));
    levels.clear();
    std::istringstream fields(text);
    std::string field;
    while (fields >> field) {
        // The threshold rejects zero and negative levels, and words, which parse as 0. The field's
        // own text is kept, so "0.50" stays "0.50".
        if (StrToDouble(field) > 0.00001) levels.push_back(field);
    }
}

// Inverse of ReadIsolineLevels: 100 and 300 become "100 300 ". The trailing space does no harm
// because the reader skips white space. A level with a space inside would come back as two.
std::string IsolineText(const std::vector<std::string>& levels) {
    std::string text;
    for (const auto& level : levels) text += level + " ";
    return text;
}

void ReadIsolineSettings(const SettingsStore& store, CViewSettings& view) {
    ReadIsolineLevels(store, "IzoE", view.IzoE);
    ReadIsolineLevels(store, "IzoJ", view.IzoJ);
    ReadIsolineLevels(store, "IzoO", view.IzoO);
    ReadIsolineLevels(store, "IzoG", view.IzoG);
}

// Calculation values, view settings and isoline levels come from the one room passed in; the
// document's other rooms have no influence on what is stored.
void WriteCloseSettings(SettingsStore& s, const DocSettings& d, const ProjectHeader& h,
                        const CRoom& room) {
    const CViewSettings& view = room.ViewSettings;
    WriteInt(s, "PrintUncer", d.PrintUncer);
    WriteHeaderInts(s, kReportSwitches, h);
    WriteInt(s, "TestPoints", h.TestPoints);
    WriteText(s, "BlockPrefix", d.BlockPrefix);
    WriteText(s, "BaseFont", h.BaseFont);
    WriteInt(s, "HeightFont", h.HeightFont);
    WriteInt(s, "OutScale", h.OutScale);
    WriteInt(s, "DxfScale", h.DxfScale);
    WriteHeaderInts(s, kMargins, h);
    WriteInt(s, "Unitmm", d.Unitmm);
    WriteInt(s, "ViewProjectDialog", d.ViewProjectDialog);
    WriteInt(s, "bAcadPrefere", d.bAcadPrefere);
    WriteInt(s, "bAcadUnicode", g_bAcadUnicode);
    for (const auto& [name, member] : kViewFlags) WriteInt(s, name, view.*member);
    // A percentage kept as a whole number, cut toward zero.
    WriteInt(s, "Uncertainty", static_cast<std::int32_t>(room.Uncertainty));
    WriteInt(s, "IndirectCalculation", room.IndirectCalculation);
    WriteInt(s, "SaveBeforeCalc", d.SaveBeforeCalc);
    for (const auto& [name, member] : kColours) {
        WriteInt(s, name, static_cast<std::int32_t>(view.*member));
    }
    WriteInt(s, "WallsCalc", room.WallsCalc);
    // Reals are stored as text with a fixed number of decimals, so finer digits are lost: 0.12345
    // is kept as 0.123.
    s.SetReal(kMainSection, "MinDimArray", room.MinDimArray, "%1.3lf");
    s.SetReal(kMainSection, "DimIncrement", d.DimIncrement, "%1.3lf");
    s.SetReal(kMainSection, "AngIncrement", d.AngIncrement, "%1.3lf");
    s.SetReal(kMainSection, "CylIncrement", d.CylIncrement, "%1.0lf");
    s.SetReal(kMainSection, "WallWidth", d.WallWidth, "%1.3lf");
    WriteText(s, "BlockPrefix", d.BlockPrefix);
    for (const auto& [name, member] : kWindowValues) WriteInt(s, name, d.*member);
    WriteInt(s, "CalcE", room.CalcE);
    WriteInt(s, "CalcO", room.CalcO);
    WriteInt(s, "CalcJ", room.CalcJ);
    WriteInt(s, "PowerLampFiltr", d.PowerLampFiltr);
    WriteText(s, "TextLumFiltr", d.TextLumFiltr);
    WriteInt(s, "Numiter", room.Numiter);
    s.SetReal(kMainSection, "Maxdel", room.Maxdel, "%1.3lf");
    // Rounded to a whole number by the format, unlike Uncertainty above, which is cut: 1.7 gives 2
    // here and 1 there.
    s.SetReal(kMainSection, "DelPom", room.DelPom, "%1.0lf");
    WriteText(s, "IzoE", IsolineText(view.IzoE));
    WriteText(s, "IzoO", IsolineText(view.IzoO));
    WriteText(s, "IzoJ", IsolineText(view.IzoJ));
    WriteText(s, "IzoG", IsolineText(view.IzoG));
}

// Prefers the stored font block. If it is missing or FromBytes rejects it, the font is built from
// the name and height given, so the caller gets a font either way.
LogFont LoadMainFont(const SettingsStore& store, const std::string& baseFont, int heightFont) {
    std::vector<std::uint8_t> bytes;
    LogFont font;
    if (store.GetBinary(kMainSection, kMainFontValue, bytes) && font.FromBytes(bytes)) return font;
    return LogFont::PointFont(baseFont, heightFont);
}

// Stores the bytes that LoadMainFont reads back. BaseFont and HeightFont are left alone, so a
// valid block here takes precedence over them at the next load.
void SaveMainFont(SettingsStore& store, const LogFont& font) {
    store.SetBinary(kMainSection, kMainFontValue, font.Bytes());
}

}  // namespace orvia::document
