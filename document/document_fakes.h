/*
 * Stands in for the window, the luminaire loader and the settings store, so that a document can
 * run without any of them and a test can check what it asked for. A test sets the public fields
 * first, runs a document command, then reads the recorded lists and counters. Callbacks and result
 * flags decide how the window answers, and maps decide which records load. The recordings are not
 * cleared here, so they add up over the life of each object.
 */
#pragma once
// Recording fakes of the document's collaborators, for tests.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "document/document_host.h"
#include "luminaires/luminaire_loader.h"
#include "platform/settings_store.h"

namespace orvia::document {

class RecordingDocumentHost : public DocumentHost {
public:
    void DeleteAllTreeItems() override { calls.push_back("DeleteAllTreeItems"); }
    void FillProjectTree() override { calls.push_back("FillProjectTree"); }
    // The two const queries leave no entry in calls, so the list holds actions only. The default
    // of -1 makes COrviaDoc::CurrentRoom return nullptr, and OnCloseDocument then writes nothing.
    int CurrentRoomIndex() const override { return currentRoom; }
    bool MainWindowExists() const override { return mainWindow; }
    bool ShowProjectDialog(ProjectDialogData& data) override {
        calls.push_back("ShowProjectDialog");
        // Copied before editDialog runs, so shownDialog keeps the values the document offered, not
        // the edited ones. With dialogOk false the data goes back unchanged, as on a cancel.
        shownDialog = data;
        if (!dialogOk) return false;
        if (editDialog) editDialog(data);
        return true;
    }
    void RunRoadGenerator() override {
        calls.push_back("RunRoadGenerator");
        // For a road project OnNewDocument adds no room itself, so without this callback Rooms()
        // stays empty.
        if (roadGenerator) roadGenerator();
    }
    void SetRoomShown() override { calls.push_back("SetRoomShown"); }
    void RedrawView() override { calls.push_back("RedrawView"); }
    void UpdateToolbarsState(bool busy) override {
        calls.push_back(busy ? "UpdateToolbarsState(1)" : "UpdateToolbarsState(0)");
    }
    bool SaveProjectAs() override {
        calls.push_back("SaveProjectAs");
        return saveAsResult;
    }

    std::vector<std::string> calls;
    int currentRoom = -1;
    // While this is false, ProjectDialogOnNew returns before it shows the dialog, so dialogOk and
    // editDialog have no effect there.
    bool mainWindow = false;
    bool dialogOk = false;
    std::function<void(ProjectDialogData&)> editDialog;
    ProjectDialogData shownDialog;
    std::function<void()> roadGenerator;
    bool saveAsResult = false;
};

// Serves luminaires and light sources from maps keyed by (workbook, record)
// and counts the loads.
class FakeLuminaireLoader : public luminaires::LuminaireLoader {
public:
    using Key = std::pair<int, int>;
    bool LoadLuminaire(int workbook, int record, bool show, luminaires::CLuminaire& out) override {
        // Counted before the lookup, so failed loads count too. A miss leaves out untouched, and
        // show is ignored.
        ++luminaireLoads;
        auto it = luminaires.find({workbook, record});
        if (it == luminaires.end()) return false;
        out = it->second;
        return true;
    }
    bool LoadLamp(int workbook, int record, bool show, luminaires::CLamp& out) override {
        ++lampLoads;
        auto it = lamps.find({workbook, record});
        if (it == lamps.end()) return false;
        out = it->second;
        return true;
    }
    void ReadLegendLamps(std::vector<std::string>& codes, std::vector<std::string>& names) override {
        codes = legendCodes;
        names = legendNames;
    }

    long FindRecordByCode(int workbook, long code) override {
        // The map is ordered by workbook, then record, so of several luminaires with one code the
        // lowest record wins: code 7 at records 3 and 5 gives 3.
        for (const auto& [key, l] : luminaires)
            if (key.first == workbook && l.Code == code) return key.second;
        return -1;
    }

    // Adds a luminaire with the given numbers (and catalogue code = record).
    luminaires::CLuminaire& AddLuminaire(int workbook, int record) {
        // Adding the same key again returns the existing entry with these five fields reset and
        // the rest kept. The reference stays valid as others are added, since map elements do not
        // move.
        luminaires::CLuminaire& l = luminaires[{workbook, record}];
        l.WorkbookNo = workbook;
        l.RecordNo = record;
        l.Code = record;
        l.Type = "T" + std::to_string(record);
        l.Name = "Svítidlo " + std::to_string(record);
        return l;
    }
    luminaires::CLamp& AddLamp(int workbook, int record, double flux) {
        luminaires::CLamp& l = lamps[{workbook, record}];
        l.LampWorkbookNo = workbook;
        l.LampRecordNo = record;
        l.LampType = "L" + std::to_string(record);
        l.Flux = flux;
        return l;
    }

    std::map<Key, luminaires::CLuminaire> luminaires;
    std::map<Key, luminaires::CLamp> lamps;
    std::vector<std::string> legendCodes;
    std::vector<std::string> legendNames;
    int luminaireLoads = 0;
    int lampLoads = 0;
};

// A memory store that records the names of the values read and written, in order.
class RecordingSettingsStore : public MemorySettingsStore {
public:
    int GetInt(const std::string& section, const std::string& name, int def) const override {
        Record(name);
        // Must follow Record, which needs the caller's depth. A caller's read is recorded at depth
        // 0, then depth becomes 1, so a GetString made inside the base call is not recorded. The
        // guard needs a name: an unnamed temporary would end before the base call.
        const Nested nested(depth_);
        return MemorySettingsStore::GetInt(section, name, def);
    }
    std::string GetString(const std::string& section, const std::string& name,
                          const std::string& def) const override {
        Record(name);
        const Nested nested(depth_);
        return MemorySettingsStore::GetString(section, name, def);
    }
    bool GetBinary(const std::string& section, const std::string& name,
                   std::vector<std::uint8_t>& value) const override {
        reads.push_back(name);
        return MemorySettingsStore::GetBinary(section, name, value);
    }
    void SetInt(const std::string& section, const std::string& name, int value) override {
        writes.push_back(name);
        MemorySettingsStore::SetInt(section, name, value);
    }
    void SetString(const std::string& section, const std::string& name,
                   const std::string& value) override {
        writes.push_back(name);
        MemorySettingsStore::SetString(section, name, value);
    }
    void SetBinary(const std::string& section, const std::string& name,
                   const std::vector<std::uint8_t>& value) override {
        writes.push_back(name);
        MemorySettingsStore::SetBinary(section, name, value);
    }

    // Mutable because the getters are const. Constructing a COrviaDoc already adds BaseFont and
    // HeightFont here, and destroying it adds them to writes, so the store must outlive the
    // document.
    mutable std::vector<std::string> reads;
    std::vector<std::string> writes;

private:
    // The memory store may read through its own virtual functions; only
    // the caller's read counts.
    struct Nested {
        explicit Nested(int& depth) : depth_(depth) { ++depth_; }
        ~Nested() { --depth_; }
        int& depth_;
    };
    void Record(const std::string& name) const {
        if (depth_ == 0) reads.push_back(name);
    }
    mutable int depth_ = 0;
};

}  // namespace orvia::document
