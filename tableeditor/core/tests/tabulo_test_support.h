#pragma once
// Shared set-up of the table editor's core tests: the Czech language pack,
// fixed locale values of the database layer, and small workbooks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dbaccess/cdata.h"
#include "platform/tests/temp_folder.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_data.h"

namespace tabulo::testing {

inline void UseCzechPack() {
    LanguagePack pack;
    const orvia::Status s =
        LanguagePack::Load(std::string(ORVIA_SOURCE_DIR) + "/tableeditor/lang/tabulo-cs.lang", pack);
    ASSERT_TRUE(s.ok()) << s.Text();
    SetCurrentPack(std::move(pack));
}

// A table of one text column "Name" holding the values.
inline TableData Letters(const std::vector<std::string>& values) {
    TableData t;
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
    for (std::size_t r = 0; r < values.size(); ++r) t.SetText(static_cast<int>(r), 0, values[r]);
    return t;
}

struct SheetDesc {
    std::string name;  // without "$"
    std::vector<std::string> headers;
    std::vector<int> types;
    std::vector<int> decimals;
    std::vector<std::vector<std::string>> rows;
};

// A workbook of the given sheets, written through the database layer.
inline void MakeWorkbook(const std::string& path, const std::vector<SheetDesc>& sheets) {
    CData db;
    ASSERT_EQ(db.Create(path, "Excel 8.0"), 1);
    for (const SheetDesc& s : sheets) {
        for (std::size_t c = 0; c < s.headers.size(); ++c) {
            db.AddColBeforeCreateTable(s.headers[c], s.types[c], s.types[c] == 10 ? 255 : 0,
                                       c < s.decimals.size() ? s.decimals[c] : -2);
        }
        ASSERT_EQ(db.CreateTable(s.name), 1) << s.name;
        for (const auto& row : s.rows) {
            ASSERT_EQ(db.AddRow(), 1);
            for (std::size_t c = 0; c < row.size(); ++c) {
                ASSERT_EQ(db.SetStringValue(static_cast<int>(c), row[c], -1), 1) << row[c];
            }
        }
        ASSERT_EQ(db.CloseTable(), 1);
    }
    ASSERT_EQ(db.Close(), 1);
}

// Every cell of a table as text (decimals -3: six places), header first.
inline std::vector<std::vector<std::string>> ReadSheet(const std::string& path, const std::string& table,
                                                       const std::string& type = "Excel 8.0") {
    std::vector<std::vector<std::string>> out;
    CData db;
    if (!db.Open(path, type, 0, 0) || !db.OpenTable(table, "", 0)) return out;
    out.push_back(db.m_saColNames);
    for (int r = 0; r < db.m_nRowCount; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < db.m_nColCount; ++c) {
            std::string text;
            db.GetStringValue(c, text, r, -3);
            row.push_back(text);
        }
        out.push_back(row);
    }
    return out;
}

// A table "Name" (text) and "Flux" (Double, 2 decimals) of one lamp.
inline tabulo::TableData LampTable(const std::string& flux) {
    tabulo::TableData t;
    t.AddColumn("Name", tabulo::CColumnInfo(tabulo::kTypeText, 255, -2));
    t.AddColumn("Flux", tabulo::CColumnInfo(tabulo::kTypeDouble, 0, 2));
    t.SetText(0, 0, "Lamp A");
    t.SetText(0, 1, flux);
    return t;
}

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline bool OwnerWritable(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

}  // namespace tabulo::testing
