#pragma once
// A small data folder for the manufacturer-database tests: workbooks
// written through CData in the layouts the loaders read, a manufacturers'
// workbook with the serials under a test key, and an index database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dbaccess/cdata.h"
#include "luminaires/verification.h"
#include "luminaires/workbook_names.h"

namespace orvia::luminaires::testing {

namespace fs = std::filesystem;

// The code of byte b is ('A' + b / 26, 'A' + b % 26): 512 letters.
inline std::string TestKey() {
    std::string key;
    for (int b = 0; b < 256; ++b) {
        key += static_cast<char>('A' + b / 26);
        key += static_cast<char>('A' + b % 26);
    }
    return key;
}

struct Column {
    std::string name;
    int type;
};
using Row = std::vector<std::string>;

// Adds a sheet to an open (created) database; an empty cell stays empty.
inline void AddSheet(CData& db, const std::string& name, const std::vector<Column>& columns,
                     const std::vector<Row>& rows) {
    for (const Column& c : columns) db.AddColBeforeCreateTable(c.name, c.type, c.type == korvel::kDbText ? 255 : 0, -2);
    ASSERT_EQ(db.CreateTable(name), 1) << name;
    for (const Row& row : rows) {
        ASSERT_EQ(db.AddRow(), 1);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (!row[i].empty()) {
                ASSERT_EQ(db.SetStringValue(static_cast<int>(i), row[i], -1), 1) << row[i];
            }
        }
    }
    ASSERT_EQ(db.CloseTable(), 1);
}

// 37 samples of gamma 0..180 by 5, sample k being f(5k).
template <typename F>
std::string Samples(F f) {
    std::string text;
    for (int k = 0; k <= 36; ++k) text += (k ? ";" : "") + std::to_string(f(5 * k));
    return text;
}

class DataFolder {
public:
    DataFolder() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("orvia-mdb-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(dir_);
        CData::SetLocaleValues('.', 2, 2);
    }
    ~DataFolder() {
        CData::ResetLocaleValues();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Removes every file, for a test that builds the folder again.
    void Clear() const {
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    }

    DataLocation Location() const { return {dir_.string(), kDataFilePrefix}; }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void Touch(const std::string& name) const { std::ofstream(PathOf(name)) << "x"; }

    // A manufacturer workbook: two luminaires sharing one rotationally
    // symmetric table (record 1 uniform 100 cd/klm with code 5001; record
    // 2 the ramp I(gamma) = gamma, scale factor 2, code 5002) and one lamp.
    void WriteManufacturer(const std::string& name) const {
        using korvel::kDbDouble;
        using korvel::kDbLong;
        using korvel::kDbText;
        fs::remove(PathOf(name));
        CData db;
        ASSERT_EQ(db.Create(PathOf(name), kWorkbookConnect), 1);
        AddSheet(db, "Luminaires",
                 {{"Věta", kDbLong}, {"Skupina", kDbLong}, {"Podskupina", kDbLong}, {"Oddíl", kDbLong},
                  {"Typ", kDbText}, {"Název", kDbText}, {"Krytí", kDbText}, {"Blok", kDbText},
                  {"Tamsel", kDbLong}, {"Výkon", kDbLong}, {"Zdroj", kDbText}, {"Zdrojů", kDbLong},
                  {"Účinnost", kDbLong}, {"Prepocet", kDbDouble}, {"RozmCelkové", kDbText},
                  {"RozmSvítící", kDbText}, {"Symetrie", kDbLong}, {"ÚhlyClonění", kDbText}, {"Table", kDbText},
                  {"J0_45_85", kDbText}},
                 {{"1", "20", "1", "1", "DL-1", "Downlight", "44", "SV1", "5001", "26", "12-1", "2", "80", "",
                   "200;;100", "150;150;0", "1", "30;0", "Tab1_300_50", "1;2;3;4;5"},
                  {"2", "20", "1", "2", "RMP-2", "Rampa", "IP20", "SV2", "5002", "36", "12-1", "1", "70", "2",
                   "600;200;80", "500;100;0", "1", "", "Tab1_300_50", ""}});
        AddSheet(db, "Tab1_300_50", {{"Věta", kDbLong}, {"I0_0_180_5", kDbText}},
                 {{"1", Samples([](int) { return 100; })}, {"2", Samples([](int g) { return g; })}});
        AddSheet(db, "Lamps",
                 {{"Věta", kDbLong}, {"Skupina", kDbLong}, {"Podskupina", kDbLong}, {"Typ", kDbText},
                  {"Název", kDbText}, {"Výkon", kDbLong}, {"Tau", kDbDouble}, {"Gama", kDbDouble},
                  {"Život", kDbLong}, {"SvTok", kDbDouble}, {"Čirý", kDbLong}, {"Ppr", kDbDouble},
                  {"PodBarev", kDbText}},
                 {{"1", "10", "1", "T8", "Zářivka", "36", "8000", "0.5", "15000", "3350", "0", "1", "85,5"}});
        ASSERT_EQ(db.Close(), 1);
    }

    // The manufacturers' workbook: code, name, SERIAL.
    void WriteManufacturers(const std::vector<Row>& rows) const {
        fs::remove(PathOf("KVX-VYROBCI.xls"));
        CData db;
        ASSERT_EQ(db.Create(PathOf("KVX-VYROBCI.xls"), kWorkbookConnect), 1);
        AddSheet(db, "Vyrobci", {{"Kód", korvel::kDbLong}, {"Název", korvel::kDbText}, {"SERIAL", korvel::kDbText}},
                 rows);
        ASSERT_EQ(db.Close(), 1);
    }

    // The index database with the given manufacturers per table.
    void WriteIndex(const std::vector<long>& luminaires, const std::vector<long>& lamps) const {
        fs::remove(PathOf("KVX-Odkazy.mdb"));
        CData db;
        ASSERT_EQ(db.Create(PathOf("KVX-Odkazy.mdb"), ""), 1);
        const auto rows = [](const std::vector<long>& numbers) {
            std::vector<Row> out;
            for (long n : numbers) out.push_back({std::to_string(n), "20001"});
            return out;
        };
        AddSheet(db, "Luminaires", {{"Výrobce", korvel::kDbLong}, {"Skupina", korvel::kDbLong}}, rows(luminaires));
        AddSheet(db, "Lamps", {{"Výrobce", korvel::kDbLong}, {"Skupina", korvel::kDbLong}}, rows(lamps));
        ASSERT_EQ(db.Close(), 1);
    }

    std::string SerialOf(const std::string& name) const { return SerialOfFile(PathOf(name), TestKey()).value_or(""); }

private:
    fs::path dir_;
};

}  // namespace orvia::luminaires::testing
