// The L-corner, wall-row and grid-pick dialogs under a real (offscreen or
// Xvfb) display.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "dialogs/core/cad_link_fakes.h"
#include "dialogs/generator_dialogs.h"
#include "dialogs/grid_ctrl.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/qt_app.h"

namespace {

// The name is the field's Qt object name. The result is null when no line edit carries it, and
// callers use the pointer at once, so these names must match the dialog's.
QLineEdit* Edit(QWidget& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name); }

TEST(GeneratorDialogsGui, CornerDialogReadsNumbersAndRefusesOthers) {
    REQUIRE_QT_APP();
    orvia::RecordingMessageHost messages;
    CLCornerDialog dialog;
    // The host is declared before both dialogs, so it is destroyed after them and the pointer they
    // hold stays valid.
    dialog.SetMessages(&messages);
    dialog.SetValues(0, 0, true);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("switchOffInside")->isChecked());
    Edit(dialog, "length")->setText("2000");
    Edit(dialog, "width")->setText("1500,5");  // a decimal comma is a number
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Length(), 2000);
    EXPECT_DOUBLE_EQ(dialog.Width(), 1500.5);
    EXPECT_TRUE(messages.shown.empty());

    CLCornerDialog refused;
    refused.SetMessages(&messages);
    Edit(refused, "length")->setText("dva");
    refused.accept();
    EXPECT_NE(refused.result(), QDialog::Accepted);
    // The host is shared with the first dialog, which showed nothing, so this one message comes
    // from the refused input. ASSERT guards the index on the next line.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Zadejte číslo.");
    // A number the length cannot be keeps the dialog open with the field named.
    Edit(refused, "length")->setText("0");
    // With a good width, the zero length is the one value left to refuse.
    Edit(refused, "width")->setText("1500");
    refused.accept();
    EXPECT_NE(refused.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Chybná hodnota: Délka !");
}

TEST(GeneratorDialogsGui, WallRowAddsNumberedRowsRemovesThemAndTakesAPolyline) {
    REQUIRE_QT_APP();
    auto link = std::make_shared<orvia::dialogs::RecordingCadLink>();
    orvia::dialogs::SetCurrentCadLink(link);
    CWallObstacleRowDialog dialog;
    dialog.SetValues(50, 3000, {1, 2, 0}, true);
    dialog.SetOriginOffset({1, 2, 0}, false);
    EXPECT_EQ(dialog.Grid()->GetItemText(0, 0), "Bod");
    const char* xs[] = {"0", "4000", "4000"};
    const char* ys[] = {"0", "0", "3000"};
    for (int k = 0; k < 3; ++k) {
        Edit(dialog, "x")->setText(xs[k]);
        Edit(dialog, "y")->setText(ys[k]);
        dialog.OnAdd();
    }
    // RowCount includes the heading row, so three points make four rows and the last point sits in
    // row 3.
    ASSERT_EQ(dialog.Grid()->RowCount(), 4);
    EXPECT_EQ(dialog.Grid()->GetItemText(3, 0), "3");
    const auto points = dialog.Points();
    // Points leaves the heading out, so points[1] is grid row 2. No z was typed up to here, and
    // the points carry "0".
    EXPECT_EQ(points[1], (orvia::dialogs::PointTexts{"4000", "0", "0"}));
    EXPECT_EQ(points[2], (orvia::dialogs::PointTexts{"4000", "3000", "0"}));

    dialog.OnRemoveAll();
    EXPECT_EQ(dialog.Grid()->RowCount(), 1);

    // A polyline of four vertices in drawing millimetres, less the room's origin.
    link->answers.push_back(std::vector<orvia::model::CVector>{{1000, 2000, 0}, {5000, 2000, 0}, {5000, 5000, 0},
                                                               {1000, 5000, 0}});
    // The height must be in its field before the polyline is read: the vertices have z 0, and the
    // points take 300 from here.
    Edit(dialog, "z")->setText("300");
    dialog.OnPolylineFromCad();
    ASSERT_EQ(dialog.Points().size(), 4u);
    // Vertex 2 lies at (5000, 5000). Less an origin of 1 m and 2 m, that is 5000 - 1000 = 4000 and
    // 5000 - 2000 = 3000.
    EXPECT_EQ(dialog.Points()[2], (orvia::dialogs::PointTexts{"4000", "3000", "300"}));
    EXPECT_EQ(dialog.Grid()->GetItemText(4, 0), "4");
    EXPECT_DOUBLE_EQ(dialog.Thickness(), 50);
    EXPECT_DOUBLE_EQ(dialog.Height(), 3000);

    // Without a CAD program the button is hidden.
    orvia::dialogs::SetCurrentCadLink(nullptr);
    CWallObstacleRowDialog plain;
    // A child of a window that is not shown counts as invisible anyway, so the dialog has to be
    // shown for the check below to prove something.
    plain.show();
    EXPECT_FALSE(plain.findChild<QPushButton*>("polylineFromCad")->isVisible());
}

TEST(GeneratorDialogsGui, GridPickEndsWithOkOnADoubleClickedCell) {
    REQUIRE_QT_APP();
    CGridPickDialog dialog;
    dialog.Fill({"Počet", "Úhel"}, {{"10", "0"}, {"10", "90"}});
    ASSERT_EQ(dialog.Grid()->RowCount(), 3);
    EXPECT_EQ(dialog.Grid()->GetItemText(0, 1), "Úhel");
    EXPECT_EQ(dialog.Grid()->GetItemText(2, 1), "90");
    dialog.show();
    // The selection is set first, as a real double click would leave it. The picked row counts the
    // heading, so 2 is the second data row.
    dialog.Grid()->SetSelectedRange(2, 1, 2, 1);
    dialog.Grid()->onDblClick(2, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PickedRow(), 2);
}

}  // namespace
