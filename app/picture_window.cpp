/*
 * Shows one picture file in a resizable dialog. Only the path is stored: a paint event reads the
 * file, works out the rectangle that fits the window and draws the picture into it.
 * ShowLampPicture runs the whole sequence for a caller.
 */
#include "app/picture_window.h"

#include <QPainter>

#include "app/core/database_ui_ids.h"
#include "dialogs/luminaire_picture.h"
#include "platform/string_table.h"

namespace lum = orvia::luminaires;

namespace {

// 230 x 208 dialog units at the usual 1.5 pixels a unit.
constexpr int kInitialWidth = 345;
constexpr int kInitialHeight = 312;

}  // namespace

CLampPictureDialog::CLampPictureDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("LampPictureDialog");
    setWindowTitle(QString::fromStdString(orvia::LoadString(orvia::shell::kIdsPictureWindow)));
    setSizeGripEnabled(true);
    resize(kInitialWidth, kInitialHeight);
}

void CLampPictureDialog::SetPicturePath(const std::string& path) {
    path_ = path;
    // Only requests a repaint; the file is read when the paint event arrives.
    update();
}

QImage CLampPictureDialog::LoadPicture(const std::string& path) { return LoadLuminairePicture(path); }

lum::PictureRect CLampPictureDialog::TargetRect(int pictureWidth, int pictureHeight) const {
    // width() and height() are the window's present size, so the rectangle follows a resize
    // without any stored state.
    return lum::FitPicture(width(), height(), pictureWidth, pictureHeight);
}

void CLampPictureDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    LoadAndDraw();
}

void CLampPictureDialog::LoadAndDraw() {
    const QImage picture = LoadPicture(path_);
    if (picture.isNull()) return;  // a picture that cannot be read leaves the window empty
    const lum::PictureRect at = TargetRect(picture.width(), picture.height());
    QPainter painter(this);
    painter.drawImage(QRect(at.left, at.top, at.width, at.height), picture);
}

void ShowLampPicture(QWidget* parent, const std::string& path) {
    CLampPictureDialog dialog(parent);
    // The path must be set before exec(), which returns only when the window is closed.
    dialog.SetPicturePath(path);
    dialog.exec();
}
