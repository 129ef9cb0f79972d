#pragma once
// The document's luminaire loader backed by the manufacturer workbooks
// verified at start-up and by the companion module's legend lamps.
#include <string>
#include <vector>

#include "luminaires/luminaire_loader.h"
#include "luminaires/manufacturer_db.h"

namespace orvia {
class SettingsStore;
}

namespace orvia::luminaires {

class DbLuminaireLoader : public luminaires::LuminaireLoader {
public:
    // `messages` and `companionSettings` are not owned and may be null (no
    // messages; no legend lamps); they must outlive the loader. The legend
    // lamps come from the companion module's folder that the settings name
    // ("Module", "Path-1"), else from `companionDefault`.
    DbLuminaireLoader(DataLocation location, VerifiedWorkbooks verified, MessageHost* messages,
                      const SettingsStore* companionSettings, std::string companionDefault = {});

    bool LoadLuminaire(int workbook, int record, bool show, CLuminaire& out) override;
    bool LoadLamp(int workbook, int record, bool show, CLamp& out) override;
    void ReadLegendLamps(std::vector<std::string>& codes, std::vector<std::string>& names) override;
    long FindRecordByCode(int workbook, long code) override;

    // For the other readers of the same workbooks (database dialog,
    // selection page, import of CAD luminaires).
    WorkbookAccess Access() const { return {location_, &verified_, messages_}; }

private:
    DataLocation location_;
    VerifiedWorkbooks verified_;
    MessageHost* messages_;
    const SettingsStore* companionSettings_;
    std::string companionDefault_;
};

}  // namespace orvia::luminaires
