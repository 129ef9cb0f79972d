#include "report/core/report_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "luminaires/picture_file.h"
#include "luminaires/rect_to_jpeg.h"

namespace orvia::report {

view::Rect FitPictureRect(int x, int y, int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {static_cast<double>(x), static_cast<double>(y),
                                                          static_cast<double>(x), static_cast<double>(y)};
    int bw = boxWidth, bh = boxHeight;
    if (pictureWidth <= pictureHeight) {
        bw = -boxWidth;
        bh = -boxHeight;
    }
    const double ratio = static_cast<double>(pictureHeight) / pictureWidth;
    int dw = 0, dh = 0;
    if (ratio < 1) {
        dw = bw;
        dh = static_cast<int>(bw * ratio);
    } else {
        dw = static_cast<int>(bh / ratio);
        dh = bh;
    }
    // Drawn from (x, y) dw wide and -dh high.
    return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(x + dw), static_cast<double>(y - dh)};
}

view::Image LoadReportPicture(const std::string& path) {
    view::Image image;
    if (!luminaires::IsJpegPicturePath(path)) return image;
    luminaires::CRectToJpeg decoder;
    std::string error;
    image.rgb = decoder.LoadJpegFile(path, image.width, image.height, error);
    if (image.rgb.empty()) image = {};
    return image;
}

void DrawPictureFile(view::Canvas& canvas, const std::string& path, int x, int y, int boxWidth, int boxHeight) {
    if (path.empty()) return;
    const view::Image image = LoadReportPicture(path);
    if (image.width <= 0) return;
    canvas.DrawImage(FitPictureRect(x, y, image.width, image.height, boxWidth, boxHeight), image);
}

std::string LuminairePicture(const std::string& picturesFolder, const luminaires::CLuminaire& luminaire) {
    return luminaires::LuminairePicturePath(picturesFolder, luminaire.WorkbookNo, luminaire.Picture);
}

int PolarRadius(int left, int top, int right, int bottom) {
    return std::min(right - left, std::abs(top - bottom)) * 90 / 200;
}

namespace {

constexpr double kDegree = 0.01745328888888889;  // 3.141592 / 180

view::Point At(int cx, int cy, double dx, double dy) {
    // Every offset is truncated toward zero to a whole number.
    return {static_cast<double>(cx + static_cast<int>(dx)), static_cast<double>(cy + static_cast<int>(dy))};
}

}  // namespace

void DrawPolarDiagram(view::Canvas& canvas, const luminaires::CLuminaire& lum, int cx, int cy, int R,
                      const view::Pen& outline, const view::Pen& curveA, const view::Pen& curveB) {
    canvas.SetPen(outline);
    for (double r : {static_cast<double>(R), R * 0.5}) {
        std::vector<view::Point> circle{At(cx, cy, 0, R)};
        for (int a = 0; a <= 360; a += 5) circle.push_back(At(cx, cy, r * std::sin(a * kDegree), r * std::cos(a * kDegree)));
        canvas.DrawPolyline(circle);
    }
    for (int a = 0; a <= 360; a += 30)
        canvas.DrawLine(At(cx, cy, 0, 0), At(cx, cy, R * std::sin(a * kDegree), R * std::cos(a * kDegree)));
    // The curve points are not defined without a maximum.
    if (lum.MaxIntensity > 0) {
        struct Plane {
            int c;
            double side;
            const view::Pen* pen;
        };
        const Plane planes[] = {{0, 1, &curveA}, {90, 1, &curveB}, {180, -1, &curveA}, {270, -1, &curveB}};
        for (const Plane& p : planes) {
            std::vector<view::Point> curve;
            for (int gamma = 0; gamma <= 180; gamma += 5) {
                const double v = lum.Intensity[p.c][gamma] / static_cast<double>(lum.MaxIntensity);
                curve.push_back(At(cx, cy, p.side * R * std::sin(gamma * kDegree) * v, -R * std::cos(gamma * kDegree) * v));
            }
            canvas.SetPen(*p.pen);
            canvas.DrawPolyline(curve);
        }
    }
    canvas.SetPen(outline);
}

bool SplitAtSecondComma(const std::string& text, std::string& first, std::string& rest) {
    const std::size_t a = text.find(',');
    if (a == std::string::npos) return false;
    const std::size_t b = text.find(',', a + 1);
    if (b == std::string::npos) return false;
    first = text.substr(0, b);
    rest = text.substr(b + 1);
    return true;
}

}  // namespace orvia::report
