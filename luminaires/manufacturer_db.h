#pragma once
// Loading luminaires and light sources from the manufacturer workbooks.
//
// Luminaires are loaded only from workbooks that passed this run's
// start-up verification:
// a workbook changed after its verification text was made must not feed
// the calculation, and a missing index must not make every workbook
// loadable unchecked. Workbooks are opened read-only; loading never writes.
#include <map>
#include <string>
#include <vector>

#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"
#include "luminaires/record_texts.h"
#include "luminaires/workbook_names.h"

namespace orvia {
class MessageHost;
}

namespace orvia::luminaires {

// The manufacturer workbooks this run verified, by number, with the file
// that was verified (the one the resolver chose).
class VerifiedWorkbooks {
public:
    void Add(long number, std::string path) { paths_[number] = std::move(path); }
    bool Contains(long number) const { return paths_.count(number) != 0; }
    // The verified file; nullptr when the workbook was not verified.
    const std::string* PathOf(long number) const;
    std::vector<long> Numbers() const;
    bool Empty() const { return paths_.empty(); }

private:
    std::map<long, std::string> paths_;
};

// What the workbook loaders work with. `verified` is required: without it
// (or for a number it lacks) no workbook is opened.
struct WorkbookAccess {
    DataLocation location;
    const VerifiedWorkbooks* verified = nullptr;
    MessageHost* messages = nullptr;  // where messages go when they are asked for; may be null
};

// The file of a verified workbook, else a failed status: 61446 when the
// workbook has no file, 4521 when it was not verified in this run.
LoadStatus VerifiedWorkbookPath(const WorkbookAccess& access, long workbook, std::string& path);

// Loads record `record` of "Luminaires$" and its row of the intensity
// sheet. Messages 61446, 61447, 61467 to 61470 and 4521 as the status.
LoadStatus LoadLuminaireFromWorkbook(const WorkbookAccess& access, long workbook, long record, CLuminaire& out);

// Loads record `record` of "Lamps$" of the verified file, or of any file of
// that workbook when it was not verified (light-source workbooks are not
// verified). Messages 61446, 61447, 61467.
LoadStatus LoadLampFromWorkbook(const WorkbookAccess& access, long workbook, long record, CLamp& out);

// The record number of the first "Luminaires$" row whose `Tamsel` is
// `code`: 0 with a failed status when the file, the sheet or the code is
// missing; -1 when the row's record number cannot be read.
long FindLuminaireRecordByCode(const WorkbookAccess& access, long workbook, long code, LoadStatus& status);

// Shows a failed status's message (warning icon) when there is a host.
void ShowLoadStatus(const WorkbookAccess& access, const LoadStatus& status);

}  // namespace orvia::luminaires
