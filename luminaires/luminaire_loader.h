#pragma once
// Where the document's caches get luminaires, light sources and the legend
// lamps from. The program's implementation reads the manufacturer workbooks
// and the companion module's list; tests pass a fake.
#include <string>
#include <vector>

#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"

namespace orvia::luminaires {

class LuminaireLoader {
public:
    virtual ~LuminaireLoader() = default;
    // Loads one record into out; false when it cannot be read, after the
    // loader's own message when show is true.
    virtual bool LoadLuminaire(int workbook, int record, bool show, CLuminaire& out) = 0;
    virtual bool LoadLamp(int workbook, int record, bool show, CLamp& out) = 0;
    // The legend lamps: parallel lists of references ("%ld-%ld" of
    // workbook and catalogue code) and marks; empty when there are none.
    virtual void ReadLegendLamps(std::vector<std::string>& codes, std::vector<std::string>& names) = 0;
    // The record number of the luminaire with that catalogue code in the
    // workbook; below 1 when there is none. Loaders without workbooks find none.
    virtual long FindRecordByCode(int /*workbook*/, long /*code*/) { return -1; }
};

// Loads nothing: for tools that make or convert projects without workbooks.
class NoLuminaireLoader : public LuminaireLoader {
public:
    bool LoadLuminaire(int, int, bool, CLuminaire&) override { return false; }
    bool LoadLamp(int, int, bool, CLamp&) override { return false; }
    void ReadLegendLamps(std::vector<std::string>&, std::vector<std::string>&) override {}
};

}  // namespace orvia::luminaires
