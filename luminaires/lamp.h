#pragma once
// One light source (lamp) of a manufacturer workbook's "Lamps$" sheet.
#include <cstdint>
#include <string>

namespace orvia::luminaires {

struct WorkbookAccess;

class CLamp {
public:
    std::int32_t LampWorkbookNo = 0;
    std::int32_t LampRecordNo = 0;
    std::int32_t LampGroup = 0;
    std::int32_t LampSubgroup = 0;
    std::string LampType;
    std::string LampName;
    std::int32_t LampPower = 0;  // W
    std::int32_t Life = 0;       // hours
    double Flux = 0;             // lm
    double Gamma = 0;            // share of the initial flux that the decline tends to
    double Tau = 0;              // time constant of the decline, hours
    double Ppr = 0;
    double ColourRendering = 0;  // Ra; 0 when unknown
    int Clear = 0;
    // Cache bookkeeping of the document: 1 while a shown room uses the entry.
    int Used = 1;

    // Loads record `record` of the "Lamps$" sheet of a workbook verified in
    // this run; 1 loaded, 0 failed after the message when show is 1.
    int LoadFromDatabase(const WorkbookAccess& access, long workbook, long record, int show);

    // "Type,Name,36W,3350lm,20000hod,Ra 85"; a negative flux shows the
    // lamp's own flux. Without a colour rendering index the text ends in ",".
    std::string GetDescription(double flux) const;
};

}  // namespace orvia::luminaires
