// What the luminaire-system sheet says about what it cannot take: a
// catalogue file it cannot read, and a cell of the irregular grid typed
// wrong. Under Xvfb, on the shipped sample catalogues.
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "dialogs/grid_ctrl.h"
#include "dialogs/lamp_irregular_page.h"
#include "dialogs/lamp_select_page.h"
#include "dialogs/lamp_system_sheet.h"
#include "dialogs/tests/lamp_sheet_fixture.h"

namespace {

using namespace lamp_sheet_testing;

// The sample data without one file, in a folder of its own.
class DataWithout {
public:
    DataWithout(const std::string& data, const char* missing)
        : dir_(fs::temp_directory_path() / ("orvia-without-" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : {"KVX-SKUPINY.xls", "KVX-Odkazy.mdb", "KVX-VYROBCI.xls"})
            if (std::string(name) != missing) fs::copy_file(fs::path(data) / name, dir_ / name);
    }
    ~DataWithout() { fs::remove_all(dir_); }
    std::string Folder() const { return dir_.string() + "/"; }

private:
    fs::path dir_;
};

TEST_F(LampSheetTest, AnUnreadableCatalogueIsNamedOnceAndTheTreesStayEmpty) {
    for (const char* missing : {"KVX-SKUPINY.xls", "KVX-Odkazy.mdb"}) {
        SCOPED_TRACE(missing);
        DataWithout data(data_, missing);
        const std::string shipped = data_;
        data_ = data.Folder();
        host_.messages.shown.clear();
        LampSystemSheet& sheet = Open(1);
        ASSERT_EQ(host_.messages.shown.size(), 1u);
        EXPECT_EQ(host_.messages.shown[0].text, "Nelze otevřít soubor " + data_ + missing + " ! (existuje ?)");
        EXPECT_EQ(sheet.SelectPage()->LuminaireTree()->topLevelItemCount(), 0);
        EXPECT_EQ(sheet.SelectPage()->LampTree()->topLevelItemCount(), 0);
        if (std::string(missing) == "KVX-SKUPINY.xls") SaveShot(sheet, "lamp-sheet-missing-catalogue.png");
        delete sheet_;
        sheet_ = nullptr;
        data_ = shipped;
    }
    // With every file there, not a word.
    host_.messages.shown.clear();
    Open(1);
    EXPECT_TRUE(host_.messages.shown.empty());
}

TEST_F(IrregularPageTest, ATypingErrorIsRefusedAndTheCellShowsWhatIsStored) {
    Room().Modes[1].Name = "Režim 2";
    Room().Modes[2].Name = "Noc";
    LampSystemSheet& sheet = Open();
    ASSERT_TRUE(sheet.SetActivePage(2));
    GridCtrl& grid = *sheet.IrregularPage()->Grid();
    const std::vector<CLampSystem> before = Room().LampSystems;
    const struct {
        int row;
        int column;
        const char* typed;
        const char* message;
        const char* shown;
    } cases[] = {
        {1, 1, "1o00", "Chybná hodnota: X, svítidlo 1 ! Zadejte číslo od -100000000 do 100000000.", "1000"},
        {3, 3, "", "Chybná hodnota: Z, svítidlo 3 ! Zadejte číslo od -100000000 do 100000000.", "3000"},
        {2, 7, "abc", "Chybná hodnota: Režim 1, svítidlo 2 ! Zadejte číslo od 0 do 1.", "1.00"},
        {5, 9, "1,5", "Chybná hodnota: Noc, svítidlo 5 ! Zadejte číslo od 0 do 1.", "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        host_.messages.shown.clear();
        grid.item(c.row - 1, c.column)->setText(c.typed);  // an in-place edit ends
        ASSERT_EQ(host_.messages.shown.size(), 1u);
        EXPECT_EQ(host_.messages.shown[0].text, c.message);
        EXPECT_EQ(grid.GetItemText(c.row, c.column), c.shown);
    }
    EXPECT_EQ(Room().LampSystems, before);
    EXPECT_EQ(sheet.Working().Luminaires, before[0].Luminaires);
    SaveShot(sheet, "lamp-sheet-irregular-refused.png");

    // A good text is taken as before.
    host_.messages.shown.clear();
    grid.item(1, 7)->setText("0,5");
    EXPECT_TRUE(host_.messages.shown.empty());
    EXPECT_DOUBLE_EQ(Room().LampSystems[0].Luminaires[1].ModeFactors[0], 0.5);

    // Ctrl+D of a rotation across the rotation and a factor column: the
    // rotations take it, the factors keep their values and the first
    // refusal is said once.
    grid.item(0, 6)->setText("30");
    host_.messages.shown.clear();
    grid.SetSelectedRange(1, 6, 3, 7);
    EXPECT_TRUE(sheet.RunCommand(lamp_commands::kFillSelection));
    ASSERT_EQ(host_.messages.shown.size(), 1u);
    EXPECT_EQ(host_.messages.shown[0].text, "Chybná hodnota: Režim 1, svítidlo 1 ! Zadejte číslo od 0 do 1.");
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid.GetItemText(row, 6), "30") << row;
        EXPECT_EQ(grid.GetItemText(row, 7), row == 2 ? "0.50" : "1.00") << row;
    }
    EXPECT_DOUBLE_EQ(Room().LampSystems[0].Luminaires[1].ModeFactors[0], 0.5);
    EXPECT_DOUBLE_EQ(Room().LampSystems[0].Luminaires[2].ModeFactors[0], 1.0);
}

}  // namespace
