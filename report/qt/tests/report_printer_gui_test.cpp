// The report on Qt's devices under Xvfb: a PDF whose page count pdfinfo
// confirms, a 3D page that carries the off-screen picture, and a window on
// the screen that printing leaves as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>

#include "platform/gui_environment.h"
#include "platform/qt/tests/qt_app.h"
#include "report/core/report_ids.h"
#include "report/core/tests/report_fixture.h"
#include "report/qt/report_printer.h"

namespace orvia::report::testing {
namespace {

// Output of a poppler tool, or none when it is missing.
std::optional<QString> Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ReportPdf : public ReportFixture {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    void SetUp() override {
        if (!HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        ReportFixture::SetUp();
    }
    PrintRequest Request() {
        PrintRequest r;
        r.doc = doc.get();
        r.services = services;
        r.contents = &contents;
        r.client = QSize(640, 480);
        return r;
    }
};

TEST_F(ReportPdf, PagesOfThePdfAreTheCountedPagesAndThe3DPageHasItsPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QLabel window("Orvia");
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    const QImage before = window.grab().toImage();

    int pages = 0;
    const Status written = WriteReportPdf(Request(), path, &pages);
    ASSERT_TRUE(written) << written.Message();
    QApplication::processEvents();
    EXPECT_EQ(window.grab().toImage(), before);  // printing leaves the screen as it was

    const auto info = Poppler("pdfinfo", {path});
    if (!info) {
        if (std::getenv("CI") != nullptr) FAIL() << "pdfinfo (poppler-utils) is missing";
        GTEST_SKIP() << "no pdfinfo";
    }
    EXPECT_TRUE(info->contains(QString("Pages:          %1\n").arg(pages, 2))) << info->toStdString();
    EXPECT_GT(pages, 3);
    // The page captioned with the lighting mode is the 3D view of the task area.
    int page3D = 0;
    for (int p = 1; p <= pages && page3D == 0; ++p) {
        const auto text = Poppler("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), path, "-"});
        if (text && text->contains(QString::fromUtf8("1 Kancelář - Režim 1"))) page3D = p;
    }
    ASSERT_GT(page3D, 0);
    const auto images = Poppler("pdfimages", {"-list", "-f", QString::number(page3D), "-l", QString::number(page3D), path});
    ASSERT_TRUE(images.has_value());
    // A heading line, a rule and one line per picture.
    EXPECT_GE(images->split('\n', Qt::SkipEmptyParts).size(), 3) << images->toStdString();
}

TEST_F(ReportPdf, AFolderThatDoesNotExistWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("none/report.pdf");
    const Status written = WriteReportPdf(Request(), path);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.MessageId(), ids::kCannotWrite);
    EXPECT_NE(written.Message().find("none/report.pdf"), std::string::npos) << written.Message();
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace orvia::report::testing
