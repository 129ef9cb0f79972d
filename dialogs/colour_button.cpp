/*
 * Paints the held colour as an icon swatch; a click runs the colour dialog, and SetColour itself
 * never calls onChanged.
 */
#include "dialogs/colour_button.h"

#include <QColorDialog>
#include <QPixmap>

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    SetColour(colour_);
    connect(this, &QPushButton::clicked, this, &ColourButton::Choose);
}

void ColourButton::SetColour(const QColor& colour) {
    colour_ = colour;
    QPixmap swatch(32, 12);
    swatch.fill(colour_);
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}

void ColourButton::Choose() {
    const QColor chosen = QColorDialog::getColor(colour_, this);
    // A cancelled dialog returns an invalid colour; neither that nor the same colour reaches
    // onChanged.
    if (!chosen.isValid() || chosen == colour_) return;
    SetColour(chosen);
    if (onChanged) onChanged(chosen);
}
