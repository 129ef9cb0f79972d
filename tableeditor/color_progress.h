#pragma once
// The status bar's progress control: paints the bar of a
// tabulo::ProgressBar (gradient, snake, text in two colours) over the
// message pane while a long operation runs.
#include <QWidget>

#include "tableeditor/core/progress_bar.h"

class ColorProgress : public QWidget {
    Q_OBJECT
public:
    explicit ColorProgress(QWidget* parent = nullptr);
    tabulo::ProgressBar& Bar() { return bar_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tabulo::ProgressBar bar_;
};
