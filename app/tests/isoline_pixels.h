#pragma once
// Counting the isolines in a picture of the room: the pixels of the room's
// isoline colours (green below the limit, blue at it, red above).
#include <QColor>
#include <QImage>

inline int IsolinePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool green = c.green() > 200 && c.red() < 60 && c.blue() < 60;
            const bool blue = c.blue() > 200 && c.red() < 60 && c.green() < 60;
            const bool red = c.red() > 200 && c.green() < 60 && c.blue() < 60;
            count += green || blue || red;
        }
    }
    return count;
}
