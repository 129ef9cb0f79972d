#pragma once
// A fixture that runs each CData test against the built-in engines: the
// in-memory driver and the SQLite files of Jet databases (KORVEL_ENGINES),
// and, for the workbook tests, the Excel 8.0 files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dbaccess/cdata.h"

namespace korvel::testing {

enum class Engine { Memory, Sqlite, Excel };

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
    switch (info.param) {
        case Engine::Memory: return "Memory";
        case Engine::Sqlite: return "Sqlite";
        default: return "Excel";
    }
}

class CDataTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        // Fixed locale values, so number texts do not depend on the machine.
        CData::SetLocaleValues('.', 2, 3);
        static int counter = 0;
        const std::string tag = std::to_string(getpid()) + "-" + std::to_string(++counter);
        if (GetParam() != Engine::Memory) {
            dir_ = std::filesystem::temp_directory_path() / ("korvel-test-" + tag);
            std::filesystem::create_directories(dir_);
        }
        tag_ = tag;
    }
    void TearDown() override {
        CData::ResetLocaleValues();
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }

    // A path for a new database of the engine under test.
    std::string NewPath(const std::string& name) const {
        if (GetParam() == Engine::Memory) return "mem://" + tag_ + "/" + name;
        return (dir_ / name).string();
    }

    // A database with the table "Svítidla" of three rows and the empty table
    // "Prázdná"; left open with no table open.
    std::string MakeSample(CData& db, const std::string& name = "sample.mdb") {
        const std::string path = NewPath(name);
        EXPECT_EQ(db.Create(path, ""), 1);
        db.AddColBeforeCreateTable("Věta", kDbLong, 0, -2);
        db.AddColBeforeCreateTable("Název", kDbText, 40, -2);
        db.AddColBeforeCreateTable("Cena", kDbDouble, 0, 2);
        db.AddColBeforeCreateTable("Příkon", kDbLong, 0, 0);
        db.AddColBeforeCreateTable("Aktivní", kDbBoolean, 0, -2);
        EXPECT_EQ(db.CreateTable("Svítidla"), 1);
        const char* rows[][5] = {{"5", "Čtverec", "12.5", "36", "Ano"},
                                 {"7", "Kruh", "3.25", "58", "Ne"},
                                 {"9", "cihla", "100", "18", "Ano"}};
        for (const auto& row : rows) {
            EXPECT_EQ(db.AddRow(), 1);
            for (int c = 0; c < 5; ++c) EXPECT_EQ(db.SetStringValue(c, row[c], -1), 1) << row[c];
        }
        EXPECT_EQ(db.CloseTable(), 1);
        db.AddColBeforeCreateTable("Kód", kDbLong, 0, -2);
        EXPECT_EQ(db.CreateTable("Prázdná"), 1);
        EXPECT_EQ(db.CloseTable(), 1);
        return path;
    }

    std::string Text(CData& db, int col, int row = -1, int decimals = -1) {
        std::string text;
        db.GetStringValue(col, text, row, decimals);
        return text;
    }

    std::filesystem::path dir_;
    std::string tag_;
};

#define KORVEL_ENGINES(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(Engine::Memory, Engine::Sqlite), EngineName)

}  // namespace korvel::testing
