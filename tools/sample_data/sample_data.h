#pragma once
// Writes the sample manufacturer databases into a data folder: one
// workbook per invented manufacturer with its luminaires, light sources,
// sections and intensity sheets, their pictures, the manufacturers'
// workbook with the verification serials under the built-in key, the
// groups' workbook and the index database. The same bytes every run.
#include <string>
#include <vector>

namespace orvia::sample {

struct GenerateResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> written;  // paths relative to the folder, in the order written
};

// Replaces the files it writes (and the index's backup); other files of
// the folder are left alone.
GenerateResult GenerateSampleData(const std::string& folder);

}  // namespace orvia::sample
