#pragma once
// The user's preferences in the settings store, section "Main": what a new
// project reads, what closing the program writes back, and the main font.
// The order of the reads and writes is kept as earlier versions had it, so
// that a store shared with them sees the same sequence.
#include <string>

#include "document/log_font.h"
#include "model/project_file.h"
#include "platform/settings_store.h"

namespace orvia::document {

inline constexpr const char* kMainSection = "Main";
inline constexpr const char* kMainFontValue = "mainLogFont";

// Document settings that live only in the settings store (the stored ones
// are in model::ProjectHeader).
struct DocSettings {
    std::int32_t PrintUncer = 1;
    std::int32_t Unitmm = 1;  // 1: lengths shown and typed in millimetres
    std::int32_t ViewProjectDialog = 1;
    std::int32_t bAcadPrefere = 1;
    std::int32_t SaveBeforeCalc = 1;
    double DimIncrement = 0.05;  // metres
    double AngIncrement = 15;    // degrees
    double CylIncrement = 30;    // degrees
    double WallWidth = 0.05;     // metres
    std::string BlockPrefix = "PKN";
    // Last screen positions (and sizes) of dialogs; -1 = not placed yet.
    std::int32_t lxLampDialog = -1, lyLampDialog = -1;
    std::int32_t lxWorkDialog = -1, lyWorkDialog = -1;
    std::int32_t lxXDialog = -1, lyXDialog = -1;
    std::int32_t lxSetDialog = -1, lySetDialog = -1;
    std::int32_t lxRoomDialog = -1, lyRoomDialog = -1;
    std::int32_t lxStandardDialog = -1, lyStandardDialog = -1;
    std::int32_t lsxStandardDialog = -1, lsyStandardDialog = -1;
    std::int32_t lxRoomsLegendDialog = -1, lyRoomsLegendDialog = -1;
    std::int32_t lsxRoomsLegendDialog = -1, lsyRoomsLegendDialog = -1;
    std::int32_t lxLuminairesLegendDialog = -1, lyLuminairesLegendDialog = -1;
    std::int32_t lsxLuminairesLegendDialog = -1, lsyLuminairesLegendDialog = -1;
    std::int32_t PowerLampFiltr = 1;
    std::string TextLumFiltr;
    std::int32_t Export0 = 0;
    std::string Projektant;
    std::string Company;
    std::string Footer;  // read by the application at start-up

    bool operator==(const DocSettings&) const = default;
};

// The reads of a new project up to and including IcadKey (which sets
// g_bstrIcadKey; bAcadUnicode sets g_bAcadUnicode). The header's designer
// and firm take the user's Projektant and Company. The room is the new
// project's room: it takes the view and calculation switches.
void ReadNewProjectSettings(const SettingsStore& store, DocSettings& settings,
                            model::ProjectHeader& header, model::CRoom& room);

// The four isoline-level lists, read after the project dialog.
void ReadIsolineSettings(const SettingsStore& store, model::CViewSettings& view);

// Refills an isoline list from its settings text: blank-separated numbers,
// keeping the fields whose value is above 0.00001. The present levels,
// each followed by a blank, are the default.
void ReadIsolineLevels(const SettingsStore& store, const char* name,
                       std::vector<std::string>& levels);
std::string IsolineText(const std::vector<std::string>& levels);

// What closing the program writes back (after the main font), the
// room-level values coming from the current room.
void WriteCloseSettings(SettingsStore& store, const DocSettings& settings,
                        const model::ProjectHeader& header, const model::CRoom& room);

// The main font from the store's "mainLogFont" (exactly 60 bytes), else a
// point font of baseFont and heightFont.
LogFont LoadMainFont(const SettingsStore& store, const std::string& baseFont, int heightFont);
void SaveMainFont(SettingsStore& store, const LogFont& font);

// A real kept as text: the default is the present value formatted as it
// would be written, and text that is not a number reads as 0.
double ReadReal(const SettingsStore& store, const char* name, double current,
                const char* format = "%1.3lf");

}  // namespace orvia::document
