#pragma once
// Writing a luminaire loaded from a workbook as an EULUMDAT file, and the
// file naming of the multi-row export.
#include <cstdint>
#include <string>

#include "calc/data/utilisation_table.h"
#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"

namespace orvia::luminaires {

// The file's bytes: Windows-1250 texts, CR LF line ends. `lamp` is the
// luminaire's light source when it could be loaded, else nullptr. The
// dimensions are the catalogue's (CLuminaire::CatalogueOverall and
// CatalogueLuminous), the downward flux fraction comes from the table and
// the direct ratios from the zonal multipliers `zonal` (0 without them);
// a table of one plane is written with Dc 0. Refuses (false, with a
// reason) a symmetry code outside 0 to 4 and a plane spacing or gamma step
// below 0.1 degree, for which no plane list can be made.
// The lamp sets are those an import kept with the luminaire, else `lamp`;
// a luminaire with neither gets one set of 1000 lm, the flux its cd/klm
// refer to, and `notice` (when given) the text that says so (else empty).
// The intensities are the intensity sheet's own values where the
// luminaire has them (SheetPlanes), so that an export, an import of it and
// another export give the same bytes.
bool WriteEulumdat(const CLuminaire& lum, const std::string& manufacturer, const CLamp* lamp, std::string& bytes,
                   std::string& error, const calc::UtilisationTable* zonal = nullptr, std::string* notice = nullptr);

// Writes the file atomically (the old file stays whole when writing fails).
// On failure `error` holds message 61920's text and the reason.
bool ExportEulumdat(const CLuminaire& lum, const std::string& manufacturer, const CLamp* lamp,
                    const std::string& path, std::string& error, const calc::UtilisationTable* zonal = nullptr,
                    std::string* notice = nullptr);

// The flux written for a luminaire without lamp data: its table's unit.
inline constexpr double kTableFlux = 1000;
// A luminous area at least this many times as long as wide is linear.
inline constexpr double kLinearAspect = 4;

// Line 2 (Ityp): 1 a point source symmetric about the vertical axis, 2 a
// linear luminaire, 3 a point source of any other symmetry.
int TypeIndicator(const CLuminaire& lum);

// The proposed file name of a luminaire: its type, or with numbering
// "type_ldt_row"; "/" and "\" become "-" and "." becomes "_".
std::string ProposedExportName(const std::string& type, bool numbered, int gridRow);

// FOLDER/NAME.ldt, or the first free NAME_2.ldt, NAME_3.ldt, ... when that
// exists: the later files of an export never replace a file silently.
// Empty when no free name is found.
std::string FreeExportPath(const std::string& folder, const std::string& name);

// Workbook and record number of the light source named by the luminaire's
// "Zdroj" text ("12-34"); false when it names none.
bool ParseSourceReference(const std::string& source, std::int32_t& workbookNo, std::int32_t& recordNo);

}  // namespace orvia::luminaires
