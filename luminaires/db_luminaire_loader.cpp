/*
 * Passes the document's requests for luminaires, lamps and record searches on to the classes that
 * read the workbooks. Each such call gets its workbook context from Access(), which points at this
 * object's verified_, so no context may outlive the loader. Legend lamps take another path,
 * through the companion settings.
 */
#include "luminaires/db_luminaire_loader.h"

#include "luminaires/legend_lamps.h"

namespace orvia::luminaires {

DbLuminaireLoader::DbLuminaireLoader(DataLocation location, VerifiedWorkbooks verified, MessageHost* messages,
                                     const SettingsStore* companionSettings, std::string companionDefault)
    : location_(std::move(location)),
      verified_(std::move(verified)),
      messages_(messages),
      companionSettings_(companionSettings),
      companionDefault_(std::move(companionDefault)) {}

bool DbLuminaireLoader::LoadLuminaire(int workbook, int record, bool show, CLuminaire& out) {
    // Just the result 1 counts as loaded; every other code becomes false.
    return out.LoadFromDatabase(Access(), workbook, record, show ? 1 : 0) == 1;
}

bool DbLuminaireLoader::LoadLamp(int workbook, int record, bool show, CLamp& out) {
    return out.LoadFromDatabase(Access(), workbook, record, show ? 1 : 0) == 1;
}

long DbLuminaireLoader::FindRecordByCode(int workbook, long code) {
    return CLuminaire::FindRecordByCode(Access(), workbook, code);
}

void DbLuminaireLoader::ReadLegendLamps(std::vector<std::string>& codes, std::vector<std::string>& names) {
    LegendLamps lamps;
    // Without settings, lamps stays empty and both output lists are replaced by empty ones.
    if (companionSettings_) lamps = luminaires::ReadLegendLamps(*companionSettings_, companionDefault_);
    codes = std::move(lamps.codes);
    names = std::move(lamps.names);
}

}  // namespace orvia::luminaires
