#pragma once
// A luminaire loader over a folder of photometric files, for projects whose
// luminaires are in no manufacturer workbook (benchmarks, tests, files sent
// by a maker): the luminaire of workbook w, record r is the file "w-r.ldt"
// (or "w-r.ies"); its light source (workbook w, record r) is the text file
// "lamp-w-r.txt" whose first line holds the flux of one lamp in lumens and,
// optionally, its life in hours, the share G and the time constant tau in
// hours that the standard maintenance factor needs. Photometric files carry
// no maintenance category, so an interior room computed from them needs
// entered maintenance factors.
#include <string>
#include <vector>

#include "luminaires/luminaire_loader.h"
#include "platform/host.h"

namespace orvia::tool {

class LdtFolderLoader : public luminaires::LuminaireLoader {
public:
    // `messages` may be null; it must outlive the loader.
    LdtFolderLoader(std::string folder, MessageHost* messages) : folder_(std::move(folder)), messages_(messages) {}

    bool LoadLuminaire(int workbook, int record, bool show, luminaires::CLuminaire& out) override;
    bool LoadLamp(int workbook, int record, bool show, luminaires::CLamp& out) override;
    void ReadLegendLamps(std::vector<std::string>&, std::vector<std::string>&) override {}

private:
    void CannotOpen(const std::string& path, bool show) const;

    std::string folder_;
    MessageHost* messages_;
};

// "flux [life gamma tau]", blank-separated; false when it is not that.
bool ReadLampLine(const std::string& text, luminaires::CLamp& lamp);

}  // namespace orvia::tool
