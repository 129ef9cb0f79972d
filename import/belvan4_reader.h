#pragma once
// Reader of the daylight program's version-4 project archives (".blv"):
// the header's report and layout settings, then every building's rooms
// with their obstacle systems and calculation planes, converted into
// Orvia rooms whose task areas carry the daylight factors computed there.
//
// Contract: the whole file is given as bytes; there is no magic number, so
// the first int32 (the file version) must be 1 to 4002 and every read must
// stay within the bytes (a short, empty or text file fails). Counts of
// lists are bounded by the bytes left; obstacle and plane counts per
// direction are at most 1023. The grids built from the planes' counts come
// out of the read budget of read_budget.h; a file asking for more is refused
// with that limit named. A plane's stored values are its grid's daylight
// factors when they match its counts; values that do not match cannot be
// placed, so the grid gets default points and Notes a line saying so
// (default points are built once the whole file is read).
// Anything else gives a failure with the text "Chyba při čtení ze souboru
// %s !" and nothing converted.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/read_budget.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::import {

// The document settings a project's header carries.
struct BelvanHeaderSettings {
    std::int32_t PrintHeadpage = 0, PrintHeadprogram = 0, PrintRoomdim = 0, PrintRoomro = 0;
    std::int32_t PrintWork = 0, PrintX = 0, PrintPoint = 0, PrintGraph = 0;
    std::int32_t OutScale = 0, LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
    std::string Projektant, Company;
    std::int32_t DxfScale = 0;
    // From version 4002 only.
    struct ProjectTexts {
        std::string BuildingName, ProjectDate, ProjectName;
        std::int32_t SaveBeforeCalc = 0;
    };
    std::optional<ProjectTexts> Texts;
    double DelPom = 0;
    std::int32_t Numiter = 0;
    std::int32_t Unitmm = 0;
};

struct BelvanProject {
    std::int32_t Version = 0;
    BelvanHeaderSettings Header;
    std::vector<model::CRoom> Rooms;
    // Lines for the calculation log: what was read but could not be kept.
    std::vector<std::string> Notes;
};

// `reference` is what each task area's view settings start from;
// `budgetBytes` the read budget (smaller in the fuzz target).
Status ReadBelvanV4Project(const std::vector<std::uint8_t>& bytes, const std::string& path,
                           const model::CViewSettings& reference, BelvanProject& out,
                           std::size_t budgetBytes = kImportBudgetBytes);

}  // namespace orvia::import
