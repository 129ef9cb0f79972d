#pragma once
// Tabulo's main window.
#include <QMainWindow>

class CTabuloFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CTabuloFrame(QWidget* parent = nullptr);
};
