#pragma once
// The status bar's progress bar: a gradient through its colour stops that
// is uncovered as the position grows, with a label drawn in one colour over
// the filled part and in another over the rest.
#include <QColor>
#include <QWidget>
#include <vector>

#include "app/core/gradient_bands.h"
#include "app/core/progress_label.h"

class CGradientProgressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CGradientProgressCtrl(QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    void SetPos(int position);
    int Lower() const { return lower_; }
    int Upper() const { return upper_; }
    int Pos() const { return position_; }

    // An empty format or no style switches the label off.
    void SetLabelFormat(const QString& format, orvia::shell::LabelStyle style);
    // The label as it is drawn now (empty when none).
    QString LabelText() const;

    void SetGradientColors(std::vector<orvia::shell::Rgb> stops);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lower_ = 0, upper_ = 100, position_ = 0;
    std::vector<orvia::shell::Rgb> stops_;
    QColor background_, barText_, backgroundText_;
    QString format_;
    orvia::shell::LabelStyle style_ = orvia::shell::LabelStyle::None;
};
