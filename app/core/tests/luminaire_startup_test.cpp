// The start-up check of the shipped sample workbooks and the loader it
// makes: the example project calculates with the real luminaires, and a
// changed workbook stops the program.
#include "app/core/luminaire_startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/orvia_document_port.h"
#include "app/core/tests/example_luminaires.h"
#include "document/document_fakes.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace orvia::shell {
namespace {

namespace fs = std::filesystem;

class LuminaireStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = test::ShippedDataFolder();
        if (!fs::exists(fs::path(data_) / "KVX-VYROBCI.xls")) GTEST_SKIP() << "no sample workbooks in data/";
    }

    AppSettings SettingsFor(const std::string& data) const {
        AppSettings settings;
        settings.PathData = WithTrailingSeparator(data);
        return settings;
    }

    std::string data_;
    const orvia::testing::TempFolder temp_;
    const fs::path folder_{temp_.Path()};
    MemorySettingsStore store_;
    RecordingHost host_;
};

TEST_F(LuminaireStartupTest, TheExampleCalculatesWithTheSampleWorkbooks) {
    LuminaireStartup startup = VerifyWorkbooksAndMakeLoader(SettingsFor(data_), store_, &host_.messages);
    ASSERT_FALSE(startup.fatal) << startup.message;
    EXPECT_TRUE(startup.message.empty()) << startup.message;

    if (!fs::exists(test::ExampleProjectPath())) GTEST_SKIP() << "no example project in examples/";
    const fs::path copy = folder_ / "example.orv";
    fs::copy_file(test::ExampleProjectPath(), copy);
    document::RecordingDocumentHost window;
    window.currentRoom = 0;
    document::COrviaDoc doc(store_, *startup.loader, host_.host(), window);
    DocumentPortServices port;
    port.doc = &doc;
    port.host = host_.host();
    port.dataFolder = data_;
    port.threads = 2;
    OrviaDocumentPort documentPort(std::move(port));
    ASSERT_TRUE(documentPort.OpenDocument(copy.string()));
    for (int room : {0, 1}) {
        window.currentRoom = room;
        ASSERT_TRUE(documentPort.StartCalculation());
        EXPECT_EQ(documentPort.LastRun().outcome, calc::CalcOutcome::Completed) << host_.log.log;
        EXPECT_EQ(host_.log.lines.back(), "O.K.");
    }
    EXPECT_TRUE(host_.messages.shown.empty());
    // The luminaires are the workbooks' own.
    ASSERT_FALSE(doc.LuminaireCache.empty());
    EXPECT_EQ(doc.LuminaireCache[0].Type, "MŘÍŽKA 600 LED");
}

// The message names the changed workbook, and the ".bak" the table editor
// left beside it when there is one, so the user knows what to restore.
TEST_F(LuminaireStartupTest, AChangedWorkbookEndsTheStartNamingItAndItsBackup) {
    for (const bool withBackup : {false, true}) {
        const fs::path data = folder_ / (withBackup ? "with-backup" : "data");
        fs::copy(data_, data, fs::copy_options::recursive);
        const fs::path workbook = data / "KVX-0012.xls";
        const fs::path backup = data / "KVX-0012.xls.bak";
        if (withBackup) fs::copy_file(workbook, backup);
        std::ofstream(workbook, std::ios::binary | std::ios::app) << "x";
        const LuminaireStartup startup = VerifyWorkbooksAndMakeLoader(SettingsFor(data.string()), store_, nullptr);
        EXPECT_TRUE(startup.fatal);
        std::string expected = "Neautorizované úpravy databáze !\nSešit: " + workbook.string();
        if (withBackup) expected += "\nPředchozí verze sešitu je v souboru " + backup.string() + ".";
        EXPECT_EQ(startup.message, expected);
        ASSERT_NE(startup.loader, nullptr);
    }
}

TEST_F(LuminaireStartupTest, AFolderWithoutWorkbooksStartsButLoadsNothing) {
    const LuminaireStartup startup = VerifyWorkbooksAndMakeLoader(SettingsFor(folder_.string()), store_, nullptr);
    EXPECT_FALSE(startup.fatal);
    luminaires::CLuminaire luminaire;
    EXPECT_FALSE(startup.loader->LoadLuminaire(12, 7, false, luminaire));
}

// Without the index the program warns and goes on with the workbooks the
// manufacturers' workbook lists; an unlisted one is left out with a log
// line; the legend marks come from the data folder's sample file.
TEST_F(LuminaireStartupTest, WithoutTheIndexListedWorkbooksStillLoad) {
    const fs::path data = folder_ / "data";
    fs::copy(data_, data, fs::copy_options::recursive);
    fs::remove(data / "KVX-Odkazy.mdb");
    fs::copy_file(data / "KVX-0012.xls", data / "KVX-0099.xls");
    const LuminaireStartup startup = VerifyWorkbooksAndMakeLoader(SettingsFor(data.string()), store_, nullptr);
    EXPECT_FALSE(startup.fatal);
    EXPECT_NE(startup.message.find("KVX-Odkazy.mdb"), std::string::npos) << startup.message;
    ASSERT_EQ(startup.notes.size(), 1u);
    EXPECT_NE(startup.notes[0].find("99"), std::string::npos);
    luminaires::CLuminaire luminaire;
    EXPECT_TRUE(startup.loader->LoadLuminaire(12, 7, false, luminaire));
    EXPECT_FALSE(startup.loader->LoadLuminaire(99, 7, false, luminaire));
    std::vector<std::string> codes, names;
    startup.loader->ReadLegendLamps(codes, names);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "M600");
}

}  // namespace
}  // namespace orvia::shell
