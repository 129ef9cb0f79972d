// The catalogue sheet of the database dialog's button: a luminaire that
// cannot be loaded opens no preview; one that loads is previewed as one
// page while the print commands count it as the catalogue mode. The
// preview of the report shows all of it, whatever range was printed last.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include "app/core/command_ids.h"
#include "app/report_commands.h"
#include "document/fake_document.h"
#include "platform/gui_environment.h"
#include "platform/qt/tests/qt_app.h"

namespace {

class CatalogueCommand : public ::testing::Test, protected orvia::document::FakeDocument {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        ReportCommands::Services r;
        r.doc = doc_.get();
        r.loader = &loader_;
        reports = std::make_unique<ReportCommands>(r);
    }

    // Runs the command; returns the title of the modal dialog it opened
    // (closed at once), empty for none.
    QString Run(long workbook, long record) {
        QString shown;
        bool active = false;
        QTimer timer;
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                shown = preview->objectName();
                active = reports->CatalogueActive();
                preview->reject();
            }
        });
        timer.start();
        reports->CatalogueSheet(workbook, record);
        timer.stop();
        EXPECT_EQ(active, !shown.isEmpty());
        return shown;
    }

    std::unique_ptr<ReportCommands> reports;
};

TEST_F(CatalogueCommand, FailedLoadOpensNoPreviewAndALoadedOneIsPreviewed) {
    EXPECT_TRUE(Run(1, 5).isEmpty());  // not in the workbook
    EXPECT_FALSE(reports->CatalogueActive());
    auto& l = loader_.AddLuminaire(1, 5);
    l.Protection = "IP54";
    EXPECT_EQ(Run(1, 5), "ReportPreview");
    EXPECT_FALSE(reports->CatalogueActive());  // ended with the preview
}

// The same commands on a whole project.
class ReportPreview : public CatalogueCommand {};

TEST_F(ReportPreview, ShowsTheWholeReportAfterAPrintedRange) {
    ASSERT_TRUE(doc_->OnOpenDocument(ORVIA_SOURCE_DIR "/examples/office-and-outdoor.orv"));
    const int pages = reports->PageCount();
    ASSERT_GT(pages, 2);
    // As the print dialog leaves the printer after printing page 2 alone.
    QPrinter& printer = reports->Printer();
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    int shown = -1;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) return;
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        if (widget == nullptr || widget->pageCount() == 0) return;
        shown = widget->pageCount();
        preview->reject();
    });
    timer.start();
    EXPECT_TRUE(reports->Run(orvia::shell::cmd::kPrintPreview));
    timer.stop();
    EXPECT_EQ(shown, pages);
}

}  // namespace
