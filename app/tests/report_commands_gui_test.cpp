// The catalogue sheet of the database dialog's button: a luminaire that
// cannot be loaded opens no preview; one that loads is previewed as one
// page while the print commands count it as the catalogue mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTimer>

#include "app/report_commands.h"
#include "document/document_fakes.h"
#include "platform/gui_environment.h"
#include "platform/host_fakes.h"

namespace {

class CatalogueCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!orvia::HasUsableDisplay()) return;
        static int argc = 1;
        static char name[] = "report_commands_gui_tests";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        orvia::document::COrviaDoc::Services s;
        s.settings = &store;
        s.loader = &loader;
        s.host = recording.host();
        s.documentHost = &docHost;
        s.clock = [] { return std::int64_t{0}; };
        doc = std::make_unique<orvia::document::COrviaDoc>(std::move(s));
        ReportCommands::Services r;
        r.doc = doc.get();
        r.loader = &loader;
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

    orvia::MemorySettingsStore store;
    orvia::document::FakeLuminaireLoader loader;
    orvia::RecordingHost recording;
    orvia::document::RecordingDocumentHost docHost;
    std::unique_ptr<orvia::document::COrviaDoc> doc;
    std::unique_ptr<ReportCommands> reports;
};

TEST_F(CatalogueCommand, FailedLoadOpensNoPreviewAndALoadedOneIsPreviewed) {
    EXPECT_TRUE(Run(1, 5).isEmpty());  // not in the workbook
    EXPECT_FALSE(reports->CatalogueActive());
    auto& l = loader.AddLuminaire(1, 5);
    l.Protection = "IP54";
    EXPECT_EQ(Run(1, 5), "ReportPreview");
    EXPECT_FALSE(reports->CatalogueActive());  // ended with the preview
}

}  // namespace
