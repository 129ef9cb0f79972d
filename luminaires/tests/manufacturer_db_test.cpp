// Loading from manufacturer workbooks, the start-up verification and the
// database tree, on a small data folder written through CData.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "luminaires/database_tree.h"
#include "luminaires/db_luminaire_loader.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/manufacturer_db.h"
#include "luminaires/tests/db_fixture.h"
#include "luminaires/verification.h"
#include "platform/common_string_ids.h"
#include "platform/host_fakes.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

namespace fs = std::filesystem;

using testing::DataFolder;
using testing::TestKey;
using Status = VerificationResult::Status;

// Manufacturer 12 (luminaires and lamps) in a padded workbook, manufacturer
// 30 with light sources only in a plain one; both with correct serials.
class ManufacturerDbTest : public ::testing::Test {
public:  // the table of cases below changes the folder through lambdas
    void SetUp() override {
        folder_.WriteManufacturer("KVX-0012.xls");
        folder_.WriteManufacturer("KVX-30.xls");
        WriteManufacturers(folder_.SerialOf("KVX-0012.xls"), folder_.SerialOf("KVX-30.xls"));
        folder_.WriteIndex({12, 12}, {12, 30});
    }

    void WriteManufacturers(const std::string& serial12, const std::string& serial30) {
        folder_.WriteManufacturers({{"12", "Svítidla Morava", serial12}, {"30", "Zdroje Labe", serial30}});
    }

    VerificationResult Verify() const { return VerifyManufacturerWorkbooks(folder_.Location(), TestKey()); }

    // Access to the workbooks that passed a verification.
    WorkbookAccess Access(const VerifiedWorkbooks& verified) const {
        return {folder_.Location(), &verified, nullptr};
    }

    static void ChangeOneByte(const std::string& path) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(600);
        char c = 0;
        file.read(&c, 1);
        file.seekp(600);
        c = static_cast<char>(c ^ 0x01);
        file.write(&c, 1);
    }

    DataFolder folder_;
};

// Luminaire manufacturers of the index are verified; light-source-only
// manufacturers are not.
TEST_F(ManufacturerDbTest, VerifiesEveryIndexedLuminaireWorkbookOnce) {
    const VerificationResult result = Verify();
    ASSERT_EQ(result.status, Status::Ok) << result.message << " " << result.failingManufacturer;
    EXPECT_EQ(result.verified.Numbers(), (std::vector<long>{12}));
    EXPECT_EQ(*result.verified.PathOf(12), folder_.PathOf("KVX-0012.xls"));
    EXPECT_TRUE(result.notes.empty());
    // The stored serial is the cipher of the digest text: 59 characters, 118 letters.
    EXPECT_EQ(folder_.SerialOf("KVX-0012.xls").size(), 118u);
}

// Each way a workbook can fail names that manufacturer with message 108.
TEST_F(ManufacturerDbTest, FailuresNameTheManufacturerWithMessage108) {
    struct Case {
        const char* what;
        std::function<void(ManufacturerDbTest&)> change;
        long manufacturer;
        VerifyFailure failure;
    };
    const auto serial = [](ManufacturerDbTest& t, const char* name) { return t.folder_.SerialOf(name); };
    const Case cases[] = {
        {"one byte changed", [](ManufacturerDbTest& t) { ChangeOneByte(t.folder_.PathOf("KVX-0012.xls")); }, 12,
         VerifyFailure::Mismatch},
        {"empty serial", [&](ManufacturerDbTest& t) { t.WriteManufacturers("", serial(t, "KVX-30.xls")); }, 12,
         VerifyFailure::SerialMissing},
        {"serial in lower case",
         [&](ManufacturerDbTest& t) {
             std::string lower = serial(t, "KVX-0012.xls");
             for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
             t.WriteManufacturers(lower, serial(t, "KVX-30.xls"));
         },
         12, VerifyFailure::Mismatch},
        {"not in the manufacturers' workbook",
         [&](ManufacturerDbTest& t) {
             t.folder_.WriteManufacturers({{"30", "Zdroje Labe", serial(t, "KVX-30.xls")}});
         },
         12, VerifyFailure::NotInManufacturers},
        {"workbook removed", [](ManufacturerDbTest& t) { fs::remove(t.folder_.PathOf("KVX-0012.xls")); }, 12,
         VerifyFailure::WorkbookMissing},
    };
    for (const Case& c : cases) {
        folder_.Clear();
        SetUp();
        c.change(*this);
        const VerificationResult result = Verify();
        EXPECT_EQ(result.status, Status::Failed) << c.what;
        EXPECT_EQ(result.failingManufacturer, c.manufacturer) << c.what;
        EXPECT_EQ(result.failure, c.failure) << c.what;
        EXPECT_EQ(result.messageId, 108);
        EXPECT_EQ(result.failingPath, folder_.PathOf("KVX-0012.xls")) << c.what;
        EXPECT_EQ(result.message, "Neautorizované úpravy databáze !\nSešit: " + result.failingPath) << c.what;
        EXPECT_TRUE(result.verified.Empty()) << c.what;
    }
}

// A light-source workbook is not verified: changed, its light sources
// still load; a changed luminaire workbook's luminaires never do.
TEST_F(ManufacturerDbTest, LightSourceWorkbooksLoadUnverified) {
    ChangeOneByte(folder_.PathOf("KVX-30.xls"));
    const VerificationResult result = Verify();
    ASSERT_EQ(result.status, Status::Ok);
    EXPECT_TRUE(result.notes.empty());
    CLamp lamp;
    EXPECT_TRUE(LoadLampFromWorkbook(Access(result.verified), 30, 1, lamp).ok);
    EXPECT_TRUE(LoadLampFromWorkbook(Access(result.verified), 12, 1, lamp).ok);
    CLuminaire lum;
    EXPECT_EQ(LoadLuminaireFromWorkbook(Access(result.verified), 30, 1, lum).messageId, 4521);
}

TEST_F(ManufacturerDbTest, NoKeyNeverMatches) {
    // With an empty key the cipher gives nothing; an empty SERIAL must not pass either.
    WriteManufacturers("", "");
    const VerificationResult result = VerifyManufacturerWorkbooks(folder_.Location(), "");
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_EQ(SerialOfDigest("A9 99", ""), "");
}

// Without the index: the index's warning, the workbooks with a serial are
// verified (strictly), an unlisted one is left out with a log line.
TEST_F(ManufacturerDbTest, WithoutIndexListedWorkbooksAreVerifiedAndUnlistedLeftOut) {
    fs::remove(folder_.PathOf("KVX-Odkazy.mdb"));
    folder_.WriteManufacturer("KVX-7.xls");
    const VerificationResult result = Verify();
    ASSERT_EQ(result.status, Status::Ok) << result.message;
    EXPECT_EQ(result.warningId, kIdsCannotOpenFile);
    EXPECT_NE(result.warning.find("KVX-Odkazy.mdb"), std::string::npos);
    EXPECT_EQ(result.verified.Numbers(), (std::vector<long>{12, 30}));
    EXPECT_EQ(result.leftOut, (std::vector<long>{7}));
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(result.notes[0], "Sešit výrobce 7 (" + folder_.PathOf("KVX-7.xls") +
                                   ") není uveden v sešitu výrobců, jeho svítidla nelze použít.");
    // A listed workbook still fails strictly.
    ChangeOneByte(folder_.PathOf("KVX-0012.xls"));
    const VerificationResult changed = Verify();
    EXPECT_EQ(changed.status, Status::Failed);
    EXPECT_EQ(changed.failingManufacturer, 12);
}

TEST_F(ManufacturerDbTest, MissingManufacturersWorkbookVerifiesNothing) {
    fs::remove(folder_.PathOf("KVX-VYROBCI.xls"));
    const VerificationResult result = Verify();
    EXPECT_EQ(result.status, Status::NotChecked);
    EXPECT_EQ(result.messageId, kIdsCannotOpenFile);
    EXPECT_TRUE(result.verified.Empty());
    // Said once in the log.
    EXPECT_EQ(result.notes, (std::vector<std::string>{"Sešity výrobců nebyly ověřeny, svítidla z nich nelze použít."}));
    // Without the index as well: the index's warning comes first.
    fs::remove(folder_.PathOf("KVX-Odkazy.mdb"));
    const VerificationResult neither = Verify();
    EXPECT_EQ(neither.status, Status::NotChecked);
    EXPECT_NE(neither.message.find("KVX-Odkazy.mdb"), std::string::npos);
    EXPECT_EQ(neither.notes.size(), 2u);
}

TEST_F(ManufacturerDbTest, BothNamesPresentUsesThePaddedOneAndSaysSo) {
    fs::copy_file(folder_.PathOf("KVX-0012.xls"), folder_.PathOf("KVX-12.xls"));
    const VerificationResult result = Verify();
    ASSERT_EQ(result.status, Status::Ok);
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_EQ(*result.verified.PathOf(12), folder_.PathOf("KVX-0012.xls"));
}

TEST_F(ManufacturerDbTest, LoadsLuminairesAndLampsOfVerifiedWorkbooks) {
    const VerificationResult verified = Verify();
    ASSERT_TRUE(verified.Ok());
    const WorkbookAccess access = Access(verified.verified);

    CLuminaire uniform;
    ASSERT_TRUE(LoadLuminaireFromWorkbook(access, 12, 1, uniform).ok);
    EXPECT_EQ(uniform.GetDescription(), "DL-1,Downlight,IP44,2x26W,80%");
    EXPECT_EQ(uniform.Code, 5001);
    EXPECT_EQ(uniform.WorkbookNo, 12);
    EXPECT_EQ(uniform.Source, "12-1");
    EXPECT_DOUBLE_EQ(uniform.ScaleFactor, 1.0);  // empty Prepocet
    EXPECT_EQ(uniform.ShapeFlag, 1);  // "200;;100": a round luminaire, width from the length
    EXPECT_DOUBLE_EQ(uniform.Width, 0.2);
    EXPECT_DOUBLE_EQ(uniform.Height, 0.1);
    EXPECT_EQ(uniform.ShieldingAngle2, 30);
    EXPECT_EQ(uniform.Luminance[0][4], 5);
    EXPECT_EQ(uniform.Intensity[250][90], 100);  // rotational symmetry fills every plane
    EXPECT_NEAR(uniform.ComputeFlux(), 40 * 3.141592, 0.01);  // 100 cd/klm all round

    CLuminaire ramp;
    ASSERT_EQ(ramp.LoadFromDatabase(access, 12, 2, 1), 1);
    EXPECT_EQ(ramp.Intensity[0][10], 20);   // sampled, times the scale factor 2
    EXPECT_EQ(ramp.Intensity[200][7], 14);  // between samples: 10 + (20 - 10) * 2 / 5 + 0.5
    EXPECT_EQ(ramp.MaxIntensity, 360);
    EXPECT_EQ(ramp.LuminanceComputed, 1);

    CLamp lamp;
    ASSERT_EQ(lamp.LoadFromDatabase(access, 30, 1, 1), 1);
    EXPECT_EQ(lamp.LampWorkbookNo, 30);
    EXPECT_DOUBLE_EQ(lamp.ColourRendering, 85.5);  // decimal comma
    EXPECT_EQ(lamp.GetDescription(-1), "T8,Zářivka,36W,3350lm,15000hod,Ra 86");
    EXPECT_EQ(lamp.Life, 15000);

    // Loading opened the workbooks read-only: they still pass.
    EXPECT_TRUE(Verify().Ok());
}

TEST_F(ManufacturerDbTest, LoadFailuresGiveTheirMessages) {
    const VerificationResult verified = Verify();
    ASSERT_TRUE(verified.Ok());
    folder_.WriteManufacturer("KVX-0044.xls");  // present but never verified
    RecordingMessageHost messages;
    WorkbookAccess access = Access(verified.verified);
    access.messages = &messages;
    struct Case {
        long workbook, record;
        int id;
    };
    const Case cases[] = {{12, 9, kIdsLuminaireNotFound}, {44, 1, 4521}, {45, 1, kIdsCannotOpenFile}};
    for (const Case& c : cases) {
        CLuminaire lum;
        const LoadStatus status = LoadLuminaireFromWorkbook(access, c.workbook, c.record, lum);
        EXPECT_FALSE(status.ok);
        EXPECT_EQ(status.messageId, c.id) << c.workbook;
    }
    // Light sources load from unverified workbooks; a missing file or row
    // still says so.
    CLamp lamp;
    EXPECT_TRUE(LoadLampFromWorkbook(access, 44, 1, lamp).ok);
    EXPECT_EQ(LoadLampFromWorkbook(access, 45, 1, lamp).messageId, kIdsCannotOpenFile);
    EXPECT_EQ(LoadLampFromWorkbook(access, 12, 9, lamp).messageId, kIdsLuminaireNotFound);
    // Messages only when asked for.
    CLuminaire lum;
    EXPECT_EQ(lum.LoadFromDatabase(access, 12, 9, 0), 0);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(lum.LoadFromDatabase(access, 12, 9, 1), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Nelze nalézt svítidlo 9"), std::string::npos);

    // Without a set of verified workbooks nothing opens.
    const WorkbookAccess unverified{folder_.Location(), nullptr, nullptr};
    EXPECT_EQ(LoadLuminaireFromWorkbook(unverified, 12, 1, lum).messageId, 4521);
}

TEST_F(ManufacturerDbTest, FindsRecordsByCode) {
    const VerificationResult verified = Verify();
    ASSERT_TRUE(verified.Ok());
    RecordingMessageHost messages;
    WorkbookAccess access = Access(verified.verified);
    access.messages = &messages;
    EXPECT_EQ(CLuminaire::FindRecordByCode(access, 12, 5002), 2);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(CLuminaire::FindRecordByCode(access, 12, 4999), 0);
    EXPECT_EQ(messages.shown.size(), 1u);  // always shown
}

TEST_F(ManufacturerDbTest, TreeListsIndexedManufacturersByName) {
    WriteManufacturers("x", "y");  // the tree does not verify
    folder_.WriteIndex({12}, {12, 30, 31});
    const DatabaseTree tree = ReadDatabaseTree(folder_.Location());
    EXPECT_EQ(tree.messageId, 0) << tree.message;
    ASSERT_EQ(tree.luminaires.size(), 1u);
    EXPECT_EQ(tree.luminaires[0].number, 12);
    EXPECT_EQ(tree.luminaires[0].text, "Svítidla Morava");
    ASSERT_TRUE(tree.hasLampRoot);
    ASSERT_EQ(tree.lamps.size(), 3u);
    EXPECT_EQ(tree.lamps[1].text, "Zdroje Labe");
    EXPECT_EQ(tree.lamps[2].text, "31");  // not in the manufacturers' workbook
    EXPECT_EQ(tree.manufacturerNames, (std::vector<std::string>{"Svítidla Morava", "Zdroje Labe"}));
    EXPECT_EQ(tree.manufacturerNumbers.size(), 2u);

    fs::remove(folder_.PathOf("KVX-Odkazy.mdb"));
    const DatabaseTree empty = ReadDatabaseTree(folder_.Location());
    EXPECT_EQ(empty.messageId, kIdsCannotOpenFile);
    EXPECT_TRUE(empty.luminaires.empty());
    EXPECT_FALSE(empty.hasLampRoot);
    // The document's names come from the manufacturers' workbook alone.
    EXPECT_EQ(empty.manufacturerNames, tree.manufacturerNames);
}

TEST_F(ManufacturerDbTest, DocumentLoaderUsesTheVerifiedWorkbooks) {
    VerificationResult verified = Verify();
    ASSERT_TRUE(verified.Ok());
    DbLuminaireLoader loader(folder_.Location(), std::move(verified.verified), nullptr, nullptr);
    CLuminaire lum;
    EXPECT_TRUE(loader.LoadLuminaire(12, 2, true, lum));
    EXPECT_EQ(lum.Type, "RMP-2");
    CLamp lamp;
    EXPECT_TRUE(loader.LoadLamp(12, 1, true, lamp));
    EXPECT_FALSE(loader.LoadLamp(12, 5, false, lamp));
    std::vector<std::string> codes{"old"}, names{"old"};
    loader.ReadLegendLamps(codes, names);  // no companion settings: none
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace orvia::luminaires
