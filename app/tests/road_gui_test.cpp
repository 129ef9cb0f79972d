// The first road of a new road project, in the main window under Xvfb: with
// no luminaire in the project and none remembered, the road dialog refuses
// a road without one, its "Katalog..." window chooses one from the shipped
// sample catalogues, and the generated row carries it; the next road
// offers it first and its catalogue window reopens on it.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/tests/orvia_gui_fixture.h"
#include "dialogs/core/selection_queries.h"
#include "dialogs/core/selection_reader.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/lamp_select_page.h"
#include "dialogs/project_dialog.h"
#include "dialogs/road_catalogue_dialog.h"
#include "dialogs/road_design_dialog.h"
#include "luminaires/manufacturer_db.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = orvia::shell::cmd;
using orvia_gui_test::OrviaGuiTest;

// With ORVIA_SHOT_DIR set, the test leaves pictures of the windows there.
void SaveShot(QWidget& window, const char* name) {
    if (const char* dir = std::getenv("ORVIA_SHOT_DIR")) window.grab().save(QString(dir) + "/" + name);
}

// The row of the luminaire grid whose type is `type`; 0 when none is.
int RowOfType(const GridCtrl& grid, const std::string& type) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.GetItemText(row, 0) == type) return row;
    return 0;
}

// Subgroup "Silnice – uliční svítidla" of the road maker (workbook 27),
// its luminaire `type` clicked as the designer clicks it; its record.
long PickFromCatalogue(RoadCatalogueDialog& browser, const std::string& type) {
    if (!QTest::qWaitForWindowExposed(&browser)) return 0;
    LampSelectPage& page = *browser.Page();
    QTreeWidget& tree = *page.LuminaireTree();
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem* maker = tree.topLevelItem(i);
        if (maker->data(0, Qt::UserRole).toLongLong() != 27) continue;
        for (int j = 0; j < maker->childCount(); ++j)
            if (maker->child(j)->data(0, Qt::UserRole).toLongLong() == 20004) tree.setCurrentItem(maker->child(j));
    }
    GridCtrl& grid = *page.LuminaireGrid();
    const int row = RowOfType(grid, type);
    if (row == 0) return 0;
    grid.EnsureVisible(row, 1);
    // The grid's row 0 is its header: grid row r is the table's row r - 1.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row - 1, 1)).center());
    return grid.GetItemData(row, 0);
}

void FillCrossSection(CRoadDesignDialog& dialog) {
    dialog.LanesLeftToRight()->setEditText("1");
    dialog.findChild<QComboBox*>("lanesRightToLeft")->setEditText("1");
    dialog.LaneWidth()->setCurrentIndex(dialog.LaneWidth()->findText("3500"));
    dialog.MountingHeight()->setCurrentIndex(dialog.MountingHeight()->findText("10000"));
    dialog.Spacing()->setCurrentIndex(dialog.Spacing()->findText("35000"));
}

using RoadGuiTest = OrviaGuiTest;

TEST_F(RoadGuiTest, TheFirstRoadTakesItsLuminaireFromTheCatalogue) {
    const std::string data = orvia::shell::test::ShippedDataFolder() + "/";
    if (!fs::exists(data + "KVX-0027.xls")) {
        if (std::getenv("CI") != nullptr) FAIL() << "shipped sample data missing in CI";
        GTEST_SKIP() << "no sample data in data/";
    }
    MakeWindow();
    document_->Doc().Settings.ViewProjectDialog = 1;
    WhenModal<CProjectDialog>(frame_.get(), [](CProjectDialog* dialog) {
        for (QRadioButton* type : dialog->findChildren<QRadioButton*>())
            if (type->text() == QString::fromUtf8("&Vozovky ")) type->click();
        dialog->accept();
    });
    struct Seen {
        std::string hint, refusal, listed;
        bool catalogueEnabled = false, listEnabled = true;
        long record = 0;
    } seen;
    WhenModal<CRoadDesignDialog>(frame_.get(), [this, &seen](CRoadDesignDialog* dialog) {
        seen.hint = dialog->Luminaires()->currentText().toStdString();
        seen.listEnabled = dialog->Luminaires()->isEnabled();
        seen.catalogueEnabled = dialog->CatalogueButton()->isEnabled();
        FillCrossSection(*dialog);
        messages_.shown.clear();
        dialog->accept();  // no luminaire yet
        if (!messages_.shown.empty()) seen.refusal = messages_.shown.back().text;
        WhenModal<RoadCatalogueDialog>(dialog, [&seen](RoadCatalogueDialog* browser) {
            seen.record = PickFromCatalogue(*browser, "SILNICE LED 6000");
            SaveShot(*browser, "road-browser-catalogue.png");
            browser->accept();
        });
        QTest::mouseClick(dialog->CatalogueButton(), Qt::LeftButton);
        seen.listed = dialog->Luminaires()->currentText().toStdString();
        SaveShot(*dialog, "road-browser-dialog.png");
        dialog->accept();
    });
    ASSERT_TRUE(document_->Port().NewDocument());

    EXPECT_EQ(seen.hint, "(žádné - vyberte z katalogu)");
    EXPECT_FALSE(seen.listEnabled);
    EXPECT_TRUE(seen.catalogueEnabled);
    EXPECT_EQ(seen.refusal, "Zvolte svítidlo vozovky v poli Svítidlo (tlačítko Katalog...) !");
    ASSERT_GT(seen.record, 0) << "no SILNICE LED 6000 in the road maker's street luminaires";
    EXPECT_EQ(seen.listed, "SILNICE LED 6000 Uliční svítidlo LED, LED R6000/740");

    // The generated row carries the luminaire the catalogue gave, with the
    // light source its workbook names, read back from the workbook.
    ASSERT_EQ(document_->Doc().Rooms().size(), 1u);
    const orvia::model::CRoom& road = document_->Doc().Rooms()[0];
    ASSERT_FALSE(road.LampSystems.empty());
    const orvia::model::CLampSystem& row = road.LampSystems[0];
    EXPECT_EQ(row.LuminaireDatabase, 27);
    EXPECT_EQ(row.LuminaireRecord, seen.record);
    EXPECT_EQ(row.UseOwnFlux, 0);
    const orvia::dialogs::SourceRef source = orvia::dialogs::SplitSource(
        orvia::dialogs::FindLuminaireRecord(orvia::dialogs::ManufacturerWorkbook({data}, 27), seen.record).source);
    EXPECT_EQ(row.LampDatabase, source.workbook);
    EXPECT_EQ(row.LampRecord, source.record);
    orvia::luminaires::VerifiedWorkbooks verified;
    verified.Add(27, orvia::dialogs::ManufacturerWorkbook({data}, 27));
    const orvia::luminaires::WorkbookAccess access{{data}, &verified, nullptr};
    orvia::luminaires::CLuminaire luminaire;
    ASSERT_TRUE(
        orvia::luminaires::LoadLuminaireFromWorkbook(access, row.LuminaireDatabase, row.LuminaireRecord, luminaire)
            .ok);
    EXPECT_EQ(luminaire.Type, "SILNICE LED 6000");
    orvia::luminaires::CLamp lamp;
    ASSERT_TRUE(orvia::luminaires::LoadLampFromWorkbook(access, row.LampDatabase, row.LampRecord, lamp).ok);
    EXPECT_EQ(lamp.LampType, "LED R6000/740");

    // The next road offers it first, remembered; its catalogue window opens
    // on that luminaire, and "Storno" there changes nothing.
    std::string offered, afterStorno;
    long reopenedOn = 0;
    WhenModal<CRoadDesignDialog>(frame_.get(), [&](CRoadDesignDialog* dialog) {
        offered = dialog->Luminaires()->currentText().toStdString();
        WhenModal<RoadCatalogueDialog>(dialog, [&reopenedOn](RoadCatalogueDialog* browser) {
            const GridCtrl& grid = *browser->Page()->LuminaireGrid();
            const CellRange selected = grid.GetSelectedRange();
            if (selected.minRow >= 1) reopenedOn = grid.GetItemData(selected.minRow, 0);
            browser->reject();
        });
        QTest::mouseClick(dialog->CatalogueButton(), Qt::LeftButton);
        afterStorno = dialog->Luminaires()->currentText().toStdString();
        dialog->reject();
    });
    frame_->RunCommand(cmd::kNewRoad);
    EXPECT_EQ(offered, seen.listed);
    EXPECT_EQ(reopenedOn, seen.record);
    EXPECT_EQ(afterStorno, seen.listed);
    EXPECT_EQ(document_->Doc().Rooms().size(), 1u);
}

}  // namespace
