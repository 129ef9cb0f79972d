// The report on Qt's devices under Xvfb: a PDF whose page count pdfinfo
// confirms, a 3D page that carries the off-screen picture of the stored
// camera, the standard's room type as pdftotext reads it, a report without
// pages that writes nothing, and a window on the screen that printing
// leaves as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/gui_environment.h"
#include "platform/qt/tests/poppler.h"
#include "platform/qt/tests/qt_app.h"
#include "report/core/report_ids.h"
#include "report/core/tests/report_fixture.h"
#include "report/qt/report_printer.h"
#include "view/core/camera3d.h"
#include "view/core/projection.h"

namespace orvia::report::testing {
namespace {

// The first page of the PDF whose text holds `text`; 0 for none.
int PageWith(const QString& pdf, int pages, const QString& text) {
    // Each page is extracted alone, with -f and -l equal, because the text of a whole document
    // would not tell which page matched. A failed extraction counts as no match, so a missing tool
    // also ends in 0.
    for (int p = 1; p <= pages; ++p) {
        const auto page = Poppler("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
        if (page && page->contains(text)) return p;
    }
    return 0;
}

// Page p of the PDF in pixels (pdftoppm, 40 dpi); a null image when it fails.
QImage PageImage(const QString& pdf, int page, const QString& prefix) {
    const QString n = QString::number(page);
    // With -singlefile pdftoppm adds no page number to the name, so the picture is found at the
    // prefix plus ".png".
    if (!Poppler("pdftoppm", {"-f", n, "-l", n, "-r", "40", "-singlefile", "-png", pdf, prefix})) return {};
    return QImage(prefix + ".png");
}

class ReportPdf : public ReportFixture {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    void SetUp() override {
        // Checked before the base fixture is set up; a skip here returns at once and the test body
        // does not run.
        if (!HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        ReportFixture::SetUp();
    }
    // The request points at the fixture's own document and contents, so a test can change the
    // document and call this again to print the changed state.
    PrintRequest Request() {
        PrintRequest r;
        r.doc = doc.get();
        r.services = services;
        r.contents = &contents;
        return r;
    }
};

TEST_F(ReportPdf, PagesOfThePdfAreTheCountedPagesAndThe3DPageHasItsPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QLabel window("Orvia");
    window.resize(300, 200);
    window.show();
    // Lets the window get its show and paint events before the reference picture is taken.
    QApplication::processEvents();
    const QImage before = window.grab().toImage();

    int pages = 0;
    const Status written = WriteReportPdf(Request(), path, &pages);
    ASSERT_TRUE(written) << written.Message();
    // Repaints that printing may have queued are delivered first, so the comparison would see
    // them.
    QApplication::processEvents();
    EXPECT_EQ(window.grab().toImage(), before);  // printing leaves the screen as it was

    const auto info = Poppler("pdfinfo", {path});
    // A missing tool fails the test where CI is set and only skips it elsewhere, so a build server
    // cannot pass by leaving the check out.
    if (!info) {
        if (std::getenv("CI") != nullptr) FAIL() << "pdfinfo (poppler-utils) is missing";
        GTEST_SKIP() << "no pdfinfo";
    }
    // The newline closes the match: a count of 12 is not found inside 125.
    EXPECT_TRUE(info->contains(QString("Pages:          %1\n").arg(pages, 2))) << info->toStdString();
    EXPECT_GT(pages, 3);
    // The page captioned with the lighting mode is the 3D view of the task area.
    int page3D = 0;
    // Stops at the first page with the caption; page3D stays 0 when none has it.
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

// Counting happens in memory and succeeds, so the failure comes from opening the file and must be
// kCannotWrite, not kNothingToPrint.
TEST_F(ReportPdf, AFolderThatDoesNotExistWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("none/report.pdf");
    const Status written = WriteReportPdf(Request(), path);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.MessageId(), ids::kCannotWrite);
    EXPECT_NE(written.Message().find("none/report.pdf"), std::string::npos) << written.Message();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportPdf, AReportWithoutPagesSaysSoAndLeavesTheFileAsItWas) {
    // Title, contents and luminaire list are switched off and every room is excluded, which leaves
    // nothing that would produce a page.
    auto& h = doc->Header();
    h.PrintHeadprogram = 0;
    h.PrintContent = 0;
    h.PrintLuminaires = 0;
    for (auto& room : doc->Rooms()) room.Excluded = 1;
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    int pages = -1;
    Status written = WriteReportPdf(Request(), path, &pages);
    EXPECT_EQ(written.MessageId(), ids::kNothingToPrint);
    EXPECT_NE(written.Message().find("Není co tisknout"), std::string::npos) << written.Message();
    EXPECT_FALSE(QFile::exists(path));
    // The second run meets an existing file. Opening it for writing would empty it, so the old
    // bytes prove that the count came before the open.
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    written = WriteReportPdf(Request(), path, &pages);
    EXPECT_FALSE(written);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
}

TEST_F(ReportPdf, RoomDataNamesTheStandardsRoomType) {
    doc->Rooms()[0].RoomNumberSuffix = "Kancelář – psaní, čtení";
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(WriteReportPdf(Request(), path));
    // With -layout pdftotext keeps the arrangement on the page, so a label and its value come out
    // on one line of text.
    const auto text = Poppler("pdftotext", {"-layout", path, "-"});
    if (!text) {
        if (std::getenv("CI") != nullptr) FAIL() << "pdftotext (poppler-utils) is missing";
        GTEST_SKIP() << "no pdftotext";
    }
    const int at = text->indexOf("Norma");
    ASSERT_GE(at, 0) << text->toStdString();
    // The type on the row of its label.
    const QString row = text->mid(at, text->indexOf('\n', at) - at);
    EXPECT_TRUE(row.contains(QString::fromUtf8("Kancelář – psaní, čtení"))) << row.toStdString();
}

TEST_F(ReportPdf, ThreeDPageShowsTheStoredEyePointAndADegenerateCameraTheResetView) {
    QTemporaryDir dir;
    // A reference into the document: the eye and target set in the loop below are what the next
    // WriteReportPdf prints.
    model::CViewSettings& view3D = doc->Rooms()[0].WorkSystems[0].ViewSettings;
    const model::CRoom& room = doc->Rooms()[0];
    // A copy, so that working out the reset camera leaves the stored one alone.
    model::CViewSettings reset = view3D;
    view::ResetCamera(reset, view::UpdateSceneBounds(&room), room.Origin);
    struct Case {
        const char* name;
        model::CVector eye, target;
    };
    // "front" and "side" share a target and differ in the eye. "nowhere" has its eye on its
    // target, so the line of sight has length zero. "reset" stores the computed reset camera
    // explicitly, as the picture "nowhere" is compared with.
    const Case cases[] = {
        {"front", {5, -12, 4}, {5, 3, 1}},
        {"side", {-10, 3, 6}, {5, 3, 1}},
        {"nowhere", {5, 3, 1}, {5, 3, 1}},
        {"reset", reset.Eye, reset.Target},
    };
    std::map<std::string, QImage> pages;
    for (const Case& k : cases) {
        view3D.Eye = k.eye;
        view3D.Target = k.target;
        const QString path = dir.filePath(QString(k.name) + ".pdf");
        int count = 0;
        ASSERT_TRUE(WriteReportPdf(Request(), path, &count));
        if (!Poppler("pdfinfo", {path})) {
            if (std::getenv("CI") != nullptr) FAIL() << "poppler-utils is missing";
            GTEST_SKIP() << "no poppler";
        }
        const int page = PageWith(path, count, QString::fromUtf8("1 Kancelář - Režim 1"));
        ASSERT_GT(page, 0) << k.name;
        // Each case has its own file prefix, so no picture overwrites another.
        pages[k.name] = PageImage(path, page, dir.filePath(k.name));
        ASSERT_FALSE(pages[k.name].isNull()) << k.name;
    }
    EXPECT_NE(pages["front"], pages["side"]);  // only the eye differs
    // Whole pages are compared pixel by pixel, so the degenerate camera has to give the same
    // picture as the stored reset view.
    EXPECT_EQ(pages["nowhere"], pages["reset"]);
    // Rules out that the two match only because the page ignores the camera.
    EXPECT_NE(pages["nowhere"], pages["front"]);
}

}  // namespace
}  // namespace orvia::report::testing
