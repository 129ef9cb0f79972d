#pragma once
// The preview of the selection page: the intensity curve of a luminaire,
// or its picture (a JPEG keeps its aspect ratio, a bitmap is stretched).
// A double click asks the page to switch between the two.
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "luminaires/luminaire.h"

class LuminairePreview : public QWidget {
    Q_OBJECT
public:
    explicit LuminairePreview(QWidget* parent = nullptr);

    void ShowNothing();
    void ShowCurve(const orvia::luminaires::CLuminaire& luminaire);
    // An empty image leaves the area empty.
    void ShowPicture(const QImage& picture, bool keepAspect);

    bool ShowsCurve() const { return curve_.has_value(); }
    bool ShowsPicture() const { return !picture_.isNull(); }
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<orvia::luminaires::CLuminaire> curve_;
    QImage picture_;
    bool keepAspect_ = true;
};
