#pragma once
// The named-style workbook: one per language ("tabulo-<code>.xls"), whose
// table (string 1276) lists style names (column 0) and cell style texts
// (column 1). It ships beside the program; when that folder cannot be
// written, edits go to a copy in the user's configuration folder, and
// that copy is read first from then on, so no edit is lost silently.
#include <map>
#include <string>

#include "platform/status.h"

namespace tabulo {

struct StyleTable {
    std::map<std::string, std::string> styles;  // name -> style text
    std::map<std::string, int> rows;            // name -> row it came from
    bool changed = false;
};

struct StyleWorkbookPaths {
    std::string shipped;  // <program folder>/tabulo-<code>.xls
    std::string user;     // <config>/Korvel/tabulo-<code>.xls

    static StyleWorkbookPaths For(const std::string& programFolder, const std::string& language,
                                  const std::string& userFolder = {});
    // The copy to read: the user's when it exists, else the shipped one.
    std::string ToRead() const;
};

// Loads the styles; 1278 when no workbook exists, 1285 when it cannot be
// read. Rows with an empty name or style text are skipped.
orvia::Status LoadStyleTable(const StyleWorkbookPaths& paths, StyleTable& table);

// Writes changed styles back in their old row order, blanking rows left
// over; 1125 when no copy can be written.
orvia::Status SaveStyleTable(const StyleWorkbookPaths& paths, const StyleTable& table);

// A new style workbook with the given styles (for the shipped files).
orvia::Status CreateStyleWorkbook(const std::string& path, const std::map<std::string, std::string>& styles);

}  // namespace tabulo
