/*
 * Puts one 10 x 6 x 3 m room with systems "A" (2 x 2 luminaires) and "B" (left at its defaults)
 * into a fake document, and shows a sheet on it with the fixture itself as host. The sheet calls
 * back into the test object, so redraws, closings and zoomed pictures land in members that a test
 * reads afterwards. What a sheet should start from is set before Open. One sheet is tracked at a
 * time: a test that opens another deletes the first one, and TearDown deletes the last.
 */
#pragma once
// The luminaire-system sheet's test fixture: a document of its own on the
// shipped sample catalogues, the sheet's host recorded, under Xvfb; and
// the same with an irregular system of five luminaires in three modes.
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/core/document_lumen_estimate.h"
#include "dialogs/core/selection_reader.h"
#include "dialogs/lamp_sheet_host.h"
#include "dialogs/lamp_system_sheet.h"
#include "document/document.h"
#include "document/fake_document.h"
#include "luminaires/manufacturer_db.h"
#include "platform/qt/tests/qt_app.h"

namespace lamp_sheet_testing {

namespace fs = std::filesystem;
using orvia::model::CLampSystem;
using orvia::model::CRoom;

// With ORVIA_SHOT_DIR set, the tests leave pictures of the pages there.
inline void SaveShot(QWidget& window, const char* name) {
    // Without the variable nothing is grabbed. The result of the save is not checked, so a picture
    // that cannot be written does not fail a test.
    if (const char* dir = std::getenv("ORVIA_SHOT_DIR")) window.grab().save(QString(dir) + "/" + name);
}

// Answers false to all requests, so the sheet runs with no estimate at all. A test that needs real
// ones sets estimateOverride_.
class NullEstimate : public orvia::dialogs::LumenEstimateServices {
public:
    bool GetSystemLuminaire(CLampSystem&) override { return false; }
    bool GetSystemLamp(CLampSystem&) override { return false; }
    bool CalcMaintenanceFactor(CRoom&, CLampSystem&) override { return false; }
    bool CalcLumenMethod(CLampSystem&, const CRoom&, int) override { return false; }
    bool CalcLuminanceLimitGlare(CRoom, CLampSystem&) override { return false; }
};

class LampSheetTest : public ::testing::Test,
                      protected orvia::document::FakeDocument,
                      public orvia::dialogs::LampSheetHost {
protected:
    LampSheetTest() : orvia::document::FakeDocument(1700000000) {}
    void SetUp() override {
        if (!EnsureQtApp()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        data_ = std::string(ORVIA_SOURCE_DIR) + "/data/";
        if (!fs::exists(data_ + "KVX-Odkazy.mdb")) {
            // In CI missing data is a failure, so that the tests cannot drop out unnoticed;
            // elsewhere they are skipped.
            if (std::getenv("CI") != nullptr) FAIL() << "shipped sample data missing in CI";
            GTEST_SKIP() << "no sample data in data/";
        }
        CRoom room;
        room.Length = 10;
        room.Width = 6;
        room.Height = 3;
        room.Modes.resize(1);
        room.Modes[0].Name = "Režim 1";
        // Starts as valid so that a test can see a confirmed change take it back to 0.
        room.ResultsValid = 1;
        CLampSystem a;
        a.Name = "A";
        a.Count1 = 2;
        a.Count2 = 2;
        a.Luminaires.resize(4);
        CLampSystem b;
        b.Name = "B";
        room.LampSystems = {a, b};
        doc_->Rooms() = {room};
    }
    void TearDown() override {
        // The sheet refers to this object as its host, so it goes before the fixture does.
        // Deleting null is harmless when no sheet was opened.
        delete sheet_;
        sheet_ = nullptr;
    }

    // ---- LampSheetHost.
    orvia::document::COrviaDoc& Doc() override { return *doc_; }
    void RedrawView(int, int) override { ++redraws_; }
    orvia::dialogs::LumenEstimateServices& Estimates() override {
        // The override is not owned. The test that sets it clears it again before its own object
        // goes out of scope.
        return estimateOverride_ != nullptr ? *estimateOverride_ : estimate_;
    }
    orvia::luminaires::DataLocation DataLocation() override { return {data_}; }
    bool LoadLuminaire(int workbook, int record, orvia::luminaires::CLuminaire& out) override {
        orvia::luminaires::VerifiedWorkbooks verified;
        for (long maker : {12L, 27L, 1040L}) verified.Add(maker, orvia::dialogs::ManufacturerWorkbook({data_}, maker));
        return orvia::luminaires::LoadLuminaireFromWorkbook({{data_}, &verified, nullptr}, workbook, record, out).ok;
    }
    void SheetClosed() override { ++closed_; }
    std::string PicturesFolder() override { return data_ + "pict"; }
    void ZoomPicture(const std::string& path) override { zoomed_.push_back(path); }
    int ChooseUsedLuminaireType() override { return usedChoice_; }

    LampSystemSheet& Open(int system = 0) {
        // The pointer is overwritten, so an earlier sheet must have been deleted by now.
        sheet_ = new LampSystemSheet(*this, 0, system);
        sheet_->show();
        return *sheet_;
    }
    // Looks the room up afresh on each call. It needs at least one room, so a test that clears the
    // rooms reads doc_->Rooms() instead.
    CRoom& Room() { return doc_->Rooms()[0]; }

    std::string data_;
    NullEstimate estimate_;
    orvia::dialogs::LumenEstimateServices* estimateOverride_ = nullptr;
    LampSystemSheet* sheet_ = nullptr;
    int redraws_ = 0;
    int closed_ = 0;
    std::vector<std::string> zoomed_;
    int usedChoice_ = -1;
};

class IrregularPageTest : public LampSheetTest {
protected:
    void SetUp() override {
        LampSheetTest::SetUp();
        // A skip or failure in the base leaves only the base's SetUp, and this function would go
        // on without a room.
        if (IsSkipped() || HasFatalFailure()) return;
        Room().Modes.resize(3);
        CLampSystem& a = Room().LampSystems[0];
        a.Irregular = 1;
        for (int i = 0; i < 5; ++i) {
            orvia::model::COneLampSystem one;
            one.Position = {1.0 + i, 1, 3};
            // One factor for each of the room's three modes.
            one.ModeFactors = {1, 1, 1};
            a.Luminaires.push_back(one);
        }
        // The base left four plain luminaires in front of the five new ones. Erasing those leaves
        // five at x = 1 to 5 m.
        a.Luminaires.erase(a.Luminaires.begin(), a.Luminaires.begin() + 4);
    }
};

}  // namespace lamp_sheet_testing
