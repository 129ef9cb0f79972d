#pragma once
// Translates the predecessor's luminaire and light-source numbering into
// manufacturer workbook and record numbers, through the manufacturers'
// workbook ("DBF": the maker's old number; first column: its workbook
// number), each maker's "Luminaires$" ("ČísloKvx": the old catalogue
// number; "Věta": the record) and the "Lamps$" sheets of the light-source
// workbooks 1184, 1241, 1191 and 1082, searched in that order.
//
// Each distinct code is searched once. What is not found is logged as
// "Nenalezeno <criteria> v <file>" and left at 0. A maker whose workbook is
// missing or unreadable is logged the same way and skipped, so that one
// maker's absent database does not make an old project unreadable. Only a
// missing or unreadable manufacturers' workbook fails the resolution.
//
// A light source that none of the four workbooks holds, or all of them
// when the data folder has none (as today's data folders mostly do), is
// the luminaire's own ("Zdroj" of its row: "<workbook>-<record>"), so that
// the imported project can be calculated; the light-source workbooks
// searched and not there are named in one log line.
#include "import/predecessor_reader.h"
#include "luminaires/workbook_names.h"
#include "platform/host.h"
#include "platform/status.h"

namespace orvia::import {

inline constexpr long kLampWorkbooks[] = {1184, 1241, 1191, 1082};

// Fills the workbook and record numbers of every luminaire system of
// project.room; `log` may be null.
Status ResolveLuminaires(PredecessorProject& project, const luminaires::DataLocation& where, LogHost* log);

}  // namespace orvia::import
