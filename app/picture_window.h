#pragma once
// The picture window: one luminaire picture (JPEG or Windows bitmap),
// scaled to the window and centred the other way. The picture is read
// again on every repaint, so a file replaced meanwhile shows at once.
#include <QDialog>
#include <QImage>
#include <string>

#include "luminaires/rect_to_jpeg.h"

class CLampPictureDialog : public QDialog {
    Q_OBJECT
public:
    explicit CLampPictureDialog(QWidget* parent = nullptr);

    // The full path of the picture, set before the window is shown.
    void SetPicturePath(const std::string& path);
    const std::string& PicturePath() const { return path_; }

    // The picture as drawn: a JPEG path ("JPG" at the end, any case) is
    // decoded, a "BMP" path loaded; anything else, a missing or damaged
    // file gives a null image.
    static QImage LoadPicture(const std::string& path);
    // Where the picture of the given size is drawn in the current client
    // area.
    orvia::luminaires::PictureRect TargetRect(int pictureWidth, int pictureHeight) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadAndDraw();

    std::string path_;
};

// Opens the picture window modally on a picture.
void ShowLampPicture(QWidget* parent, const std::string& path);
