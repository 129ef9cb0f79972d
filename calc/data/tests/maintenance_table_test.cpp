/*
 * Checks the maintenance data reader and the three factor calculations. The file tests run the
 * reader on the shipped data or on small texts written to a scratch folder, and compare both the
 * values and the single message shown on refusal. The lookup tests need no file: they fill the
 * data by hand or use the fixed table. Messages accumulate within a test, so loops that expect
 * exactly one clear the list before each load.
 */
#include "calc/data/maintenance_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/data/tests/data_file_fixture.h"

namespace orvia::calc {
namespace {

using testing::DataFolderTest;
using testing::SourceDataFolder;

class MaintenanceTableTest : public DataFolderTest {};

// Five lines per block, with comments and empty lines between them, which
// count for nothing. Class c has A = c/100 for every category, p = c/10,
// tau_p = 10c.
std::string SmallFile(int tauSLines = 5, const char* eol = "\n") {
    std::string text = std::string("@ comment") + eol + eol + "0.5,0.5,0.5,0.5,0.5,0.5" + eol;
    // The class number is appended to "0.0", so class 3 gives 0.03. This holds for one-digit
    // classes only; 10 would give 0.010.
    for (int c = 1; c <= tauSLines; ++c) {
        text += std::to_string(c) + ",0.0" + std::to_string(c) + ",0.0" + std::to_string(c) + ",0.0" +
                std::to_string(c) + ",0.0" + std::to_string(c) + ",0.0" + std::to_string(c) + ",0.0" +
                std::to_string(c) + eol;
    }
    text += std::string("@ TAU_P") + eol;
    for (int c = 1; c <= 5; ++c) text += std::to_string(c) + ",0." + std::to_string(c) + "," + std::to_string(10 * c) + eol;
    return text;
}

TEST_F(MaintenanceTableTest, ShippedFileGivesTheHandbookDirtDepreciation) {
    // Category I, very clean, one year: e^(-0.038) from the yearly constant.
    const auto data = LoadMaintenanceData(SourceDataFolder(), 1, messages_);
    ASSERT_TRUE(data) << ::testing::PrintToString(Messages());
    EXPECT_DOUBLE_EQ(data->coefficients[0], 0.006841);
    EXPECT_DOUBLE_EQ(data->exponents[0], 0.69);
    // 12^0.69 is about 5.554, and times 0.006841 that is about 0.038.
    EXPECT_NEAR(*LuminaireMaintenanceFactor(*data, 1, 12), std::exp(-0.038), 1e-5);
    EXPECT_NEAR(*LuminaireMaintenanceFactor(*data, 1, 12), 0.9627, 5e-5);

    // Every class loads; dirtier classes keep less light and surfaces decay faster.
    double previousLmf = 1.0, previousRsmf = 1.0;
    for (int c = 1; c <= kEnvironmentClasses; ++c) {
        const auto d = LoadMaintenanceData(SourceDataFolder(), c, messages_);
        ASSERT_TRUE(d) << "class " << c;
        const double lmf = *LuminaireMaintenanceFactor(*d, 4, 24);
        const double rsmf = RoomSurfaceMaintenanceFactor(*d, 36);
        EXPECT_LT(lmf, previousLmf) << "class " << c;
        EXPECT_LT(rsmf, previousRsmf) << "class " << c;
        // With no elapsed time the exponential is 1, so p + (1 - p) gives 1 whatever the share is.
        EXPECT_DOUBLE_EQ(RoomSurfaceMaintenanceFactor(*d, 0), 1.0);
        previousLmf = lmf;
        previousRsmf = rsmf;
    }
    EXPECT_TRUE(messages_.shown.empty());
}

// In five-line blocks class c leaves 5 - c TAU_S lines unread and its TAU_P line is the c-th of
// the next block, so the second search needs exactly 5 lines for each class. A smaller limit would
// fail here.
TEST_F(MaintenanceTableTest, SearchLimitsFindFirstAndLastClassOfFiveLineBlocks) {
    for (const char* eol : {"\n", "\r\n"}) {
        Write("KVX_Z.dat", SmallFile(5, eol));
        for (int c : {1, 3, 5}) {
            const auto data = LoadMaintenanceData(Folder(), c, messages_);
            ASSERT_TRUE(data) << "class " << c;
            EXPECT_DOUBLE_EQ(data->coefficients[5], c / 100.0);
            EXPECT_DOUBLE_EQ(data->surfaceShare, c / 10.0);
            EXPECT_DOUBLE_EQ(data->surfaceTimeConstant, 10.0 * c);
        }
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(MaintenanceTableTest, SixLineTauSBlockMakesClassOneMissItsTauPLine) {
    Write("KVX_Z.dat", SmallFile(6));
    EXPECT_FALSE(LoadMaintenanceData(Folder(), 1, messages_));
    EXPECT_EQ(OnlyMessage(), "Chybné údaje TAU_P v KVX_Z !");
}

TEST_F(MaintenanceTableTest, BadFilesAreRefusedWithTheirMessage) {
    struct Case { const char* what; std::string text; const char* message; };
    // The class lines start with 2 because the loop below loads class 2. Each text is valid up to
    // the part its message names, since the reader stops at the first fault.
    const Case cases[] = {
        {"only comments", "@ a\n\n@ b\n", "Chybné údaje GAMA v KVX_Z !"},
        {"short GAMA", "0.5,0.5,0.5,0.5,0.5\n", "Chybné údaje GAMA v KVX_Z !"},
        {"garbled GAMA", "0.5,0.5,x,0.5,0.5,0.5\n", "Chybné údaje GAMA v KVX_Z !"},
        {"ends after GAMA", "0.5,0.5,0.5,0.5,0.5,0.5\n", "Chybné údaje TAU_S v KVX_Z !"},
        {"short TAU_S", "0.5,0.5,0.5,0.5,0.5,0.5\n2,0.1,0.1\n2,0.5,10\n", "Chybné údaje TAU_S v KVX_Z !"},
        {"no TAU_P", "0.5,0.5,0.5,0.5,0.5,0.5\n2,0.1,0.1,0.1,0.1,0.1,0.1\n", "Chybné údaje TAU_P v KVX_Z !"},
        {"short TAU_P", "0.5,0.5,0.5,0.5,0.5,0.5\n2,0.1,0.1,0.1,0.1,0.1,0.1\n2,0.5\n", "Chybné údaje TAU_P v KVX_Z !"},
        {"zero tau_p", "0.5,0.5,0.5,0.5,0.5,0.5\n2,0.1,0.1,0.1,0.1,0.1,0.1\n2,0.5,0\n",
         "Neuplné (nulové) údaje v souboru KVX_Z.DAT !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.shown.clear();
        Write("KVX_Z.dat", c.text);
        EXPECT_FALSE(LoadMaintenanceData(Folder(), 2, messages_));
        EXPECT_EQ(OnlyMessage(), c.message);
    }
}

TEST_F(MaintenanceTableTest, ClassOutsideOneToFiveAndMissingFileAreRefused) {
    // 0 and 6 lie just outside the range. The shipped folder has a readable file, so the refusal
    // can come only from the class.
    for (int c : {0, 6, -1}) {
        messages_.shown.clear();
        EXPECT_FALSE(LoadMaintenanceData(SourceDataFolder(), c, messages_));
        EXPECT_EQ(OnlyMessage(), "Chybná třída prostředí " + std::to_string(c) + ", platné jsou třídy 1 až 5 !");
    }
    messages_.shown.clear();
    // Nothing has been written to the scratch folder, and class 1 is valid, so the load gets as
    // far as opening the file.
    EXPECT_FALSE(LoadMaintenanceData(Folder(), 1, messages_));
    EXPECT_EQ(OnlyMessage(), "Nelze otevřít soubor " + Folder() + "/KVX_Z.dat ! (existuje ?)");
}

TEST_F(MaintenanceTableTest, FileNameIsFoundInAnyLetterCase) {
    Write("kvx_z.DAT", SmallFile());
    EXPECT_TRUE(LoadMaintenanceData(Folder(), 4, messages_));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST(MaintenanceLookupTest, CategoryOutsideOneToSixHasNoFactor) {
    MaintenanceData data;
    // With A = 0.01 and B = 1 the factor is e^(-0.01 m), so 12 months give e^(-0.12).
    data.coefficients.fill(0.01);
    data.exponents.fill(1.0);
    EXPECT_FALSE(LuminaireMaintenanceFactor(data, 0, 12));
    EXPECT_FALSE(LuminaireMaintenanceFactor(data, 7, 12));
    EXPECT_DOUBLE_EQ(*LuminaireMaintenanceFactor(data, 6, 12), std::exp(-0.12));
    // -3 months count as 0, and e^0 is 1.
    EXPECT_DOUBLE_EQ(*LuminaireMaintenanceFactor(data, 1, -3), 1.0);
}

TEST(MaintenanceLookupTest, DustDigitIsTheFirstDigitAfterIp) {
    // "IPX4" gives 0 because the character right after "IP" is not a digit and the text does not
    // start with one; the 4 is not searched for.
    const std::pair<const char*, int> cases[] = {
        {"IP65", 6}, {"ip65", 6}, {"IP5X", 5}, {"IP2X", 2}, {"IP54", 5}, {"IP 44", 4},
        {"krytí IP66", 6}, {"", 0}, {"X", 0}, {"65", 6}, {"IPX4", 0},
    };
    for (const auto& [text, digit] : cases) EXPECT_EQ(DustDigit(text), digit) << text;
}

TEST(MaintenanceLookupTest, ExteriorTableRunsStraightBetweenTabulatedIntervals) {
    // Halfway between 0.92 at 12 months and 0.91 at 18.
    EXPECT_DOUBLE_EQ(*TabulatedLuminaireMaintenanceFactor(DustDigit("IP65"), 3, 15), 0.915);
    EXPECT_DOUBLE_EQ(*TabulatedLuminaireMaintenanceFactor(6, 1, 6), 0.93);    // L12
    EXPECT_DOUBLE_EQ(*TabulatedLuminaireMaintenanceFactor(6, 5, 36), 0.83);   // L36
    EXPECT_DOUBLE_EQ(*TabulatedLuminaireMaintenanceFactor(6, 5, 48), 0.83);
    // 18 months still belong to the bracket that starts at 12: 0.89 + 6 * (0.87 - 0.89) / 6 =
    // 0.87.
    EXPECT_DOUBLE_EQ(*TabulatedLuminaireMaintenanceFactor(5, 4, 18), 0.87);   // middle row group
    // The values at 30 and 36 months are both 0.78, so the line between them is flat.
    EXPECT_NEAR(*TabulatedLuminaireMaintenanceFactor(2, 2, 34), 0.78, 1e-12);
    // Bracket (20 - 13) / 6 = 1 starts at 18 months, two months before 20, and falls from 0.58 to
    // 0.56.
    EXPECT_NEAR(*TabulatedLuminaireMaintenanceFactor(0, 3, 20), 0.58 - 2 * 0.02 / 6, 1e-12);
    EXPECT_FALSE(TabulatedLuminaireMaintenanceFactor(6, 0, 12));
    EXPECT_FALSE(TabulatedLuminaireMaintenanceFactor(6, 6, 12));
}

}  // namespace
}  // namespace orvia::calc
