// A printed 3D page against the off-screen picture of the same room: the
// program itself writes the report of the calculated example with its
// office shown in 3D ("orvia --print-pdf") and the room's picture
// ("orvia --render-3d"); poppler's pdftoppm reads the page back.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/core/tests/example_luminaires.h"
#include "model/project_file.h"
#include "platform/gui_environment.h"
#include "platform/qt/tests/poppler.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 100;
double Pixels(double millimetres) { return millimetres * kDpi / 25.4; }

bool White(QRgb p) { return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245; }
// The room's shading: a grey, neither paper nor line.
bool Shaded(QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 80 && r < 235;
}

// The box of the pixels that are not paper, in the rows from `top` down.
QRect Drawn(const QImage& image, int top) {
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = top; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!White(image.pixel(x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The lowest edge of the caption's words ("Kancelář") on page p, in the
// pixels of the page read at kDpi; 0 when they are not found.
int CaptionBottom(const QString& pdf, int p) {
    const QString n = QString::number(p);
    const auto words = Poppler("pdftotext", {"-bbox", "-f", n, "-l", n, pdf, "-"});
    if (!words) return 0;
    const QRegularExpression word(QString::fromUtf8("yMax=\"([0-9.]+)\">Kancelář</word>"));
    double points = 0;
    for (auto it = word.globalMatch(*words); it.hasNext();) points = std::max(points, it.next().captured(1).toDouble());
    return static_cast<int>(std::ceil(points * kDpi / 72));
}

double MeanGrey(const QImage& image, const QRect& box) {
    double sum = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) sum += qGray(image.pixel(x, y));
    return sum / (static_cast<double>(box.width()) * box.height());
}

class Print3DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
    void SetUp() override {
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        if (!fs::exists(orvia::shell::test::ExampleProjectPath())) GTEST_SKIP() << "no example project";
        if (!orvia::shell::test::CopyShippedData(folder_ / "data")) GTEST_SKIP() << "no sample workbooks in data/";
    }

    // The program's exit status; -1 when it did not end.
    int Run(const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORVIA_DATA_DIR", QString::fromStdString((folder_ / "data").string()));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder_ / "config").string()));
        program.setProcessEnvironment(environment);
        program.start(ORVIA_PROGRAM_PATH, arguments);
        if (!program.waitForFinished(120000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        errors_ = program.readAllStandardError().toStdString();
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    const orvia::testing::TempFolder temp_;
    const fs::path folder_{temp_.Path()};
    std::string errors_;
};

TEST_F(Print3DTest, ThePrintedPageIsTheOffscreenPictureShadedInsideThePageFrame) {
    // The example with its office shown in 3D, in two lighting modes, and
    // only the office's own view printed among its graphics pages.
    orvia::model::ProjectFile project;
    ASSERT_TRUE(project.Load(orvia::shell::test::ExampleProjectPath()).ok());
    orvia::model::CRoom& office = project.Rooms.at(0);
    office.ViewSettings.DrawOgl = 1;
    office.ViewSettings.bPrintViewRoom = 1;
    office.ViewSettings.Eye = office.ViewSettings.Target = {0, 0, 0};  // placed as --render-3d places it
    for (auto& area : office.WorkSystems) area.ViewSettings.bPrintViewRoom = 0;
    office.Modes.resize(2);
    office.Modes[1].Name = "Noc";
    const std::string file = (folder_ / "office-3d.orv").string();
    ASSERT_TRUE(project.Save(file).ok());
    const auto& h = project.Header;

    const QString pdf = QString::fromStdString((folder_ / "report.pdf").string());
    const QString picture = QString::fromStdString((folder_ / "office.png").string());
    ASSERT_EQ(Run({"--print-pdf", QString::fromStdString(file), "--calculate", pdf}), 0) << errors_;
    ASSERT_EQ(Run({"--render-3d", QString::fromStdString(file), "--room", "1", "--calculate", picture}), 0) << errors_;
    const QImage rendered(picture);
    ASSERT_FALSE(rendered.isNull());
    if (!Poppler("pdfinfo", {pdf})) {
        if (std::getenv("CI") != nullptr) FAIL() << "poppler-utils is missing";
        GTEST_SKIP() << "no poppler";
    }

    // The room in the off-screen picture: its box as shares of the picture.
    const QRect room = Drawn(rendered, 0);
    ASSERT_TRUE(room.isValid());
    const double shareLeft = room.left() / double(rendered.width());
    const double shareWidth = room.width() / double(rendered.width());
    const double shape = room.height() / double(room.width());

    const double frameLeft = Pixels(h.LeftMargin), frameRight = Pixels(210 - h.RightMargin);
    int pages3D = 0;
    for (int p = 1; p < 40; ++p) {
        const QString n = QString::number(p);
        const auto text = Poppler("pdftotext", {"-f", n, "-l", n, pdf, "-"});
        if (!text) break;
        if (!text->contains(QString::fromUtf8("1.01 Kancelář - "))) continue;
        ++pages3D;
        SCOPED_TRACE(p);
        const QString prefix = QString::fromStdString((folder_ / ("page" + std::to_string(p))).string());
        ASSERT_TRUE(Poppler("pdftoppm", {"-f", n, "-l", n, "-r", QString::number(kDpi), "-singlefile", "-png", pdf, prefix}));
        const QImage page(prefix + ".png");
        ASSERT_FALSE(page.isNull());
        // Nothing of the page lies left or right of the margins.
        const QRect all = Drawn(page, 0);
        EXPECT_GE(all.left(), frameLeft - 2);
        EXPECT_LE(all.right(), frameRight + 2);
        // The picture below the caption, above the bottom margin.
        const int below = CaptionBottom(pdf, p);
        ASSERT_GT(below, 0);
        const QRect drawn = Drawn(page, below + 1);
        ASSERT_TRUE(drawn.isValid());
        EXPECT_LE(drawn.bottom(), Pixels(297 - h.BottomMargin));
        // As wide a share of the frame and at the same place across it as
        // the room is of the off-screen picture, and of the same shape.
        const double frameWidth = frameRight - frameLeft;
        EXPECT_NEAR((drawn.left() - frameLeft) / frameWidth, shareLeft, 0.015);
        EXPECT_NEAR(drawn.width() / frameWidth, shareWidth, 0.015);
        EXPECT_NEAR(drawn.height() / double(drawn.width()), shape, 0.02);
        // Shaded as the picture is: grey walls, ceiling and floor, no wire frame.
        int shaded = 0;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x) shaded += Shaded(page.pixel(x, y)) ? 1 : 0;
        EXPECT_GT(shaded, drawn.width() * drawn.height() / 2);
        const QRect middle(drawn.center() - QPoint(drawn.width() / 8, drawn.height() / 8),
                           QSize(drawn.width() / 4, drawn.height() / 4));
        const QRect middleRendered(room.center() - QPoint(room.width() / 8, room.height() / 8),
                                   QSize(room.width() / 4, room.height() / 4));
        EXPECT_NEAR(MeanGrey(page, middle), MeanGrey(rendered, middleRendered), 12);
    }
    EXPECT_EQ(pages3D, 2);  // "Režim 1" and "Noc"
}

}  // namespace
