#pragma once
// The title picture shown while the program starts. It closes on the first
// key press or mouse click (which it swallows), after ten seconds, or when
// start-up has finished, and is never shown twice in one run.
#include <QPixmap>
#include <QWidget>

class CSplashWindow : public QWidget {
    Q_OBJECT
public:
    // Set once from the command line; off for the tool runs.
    static void Enable(bool enable);
    // Shows the splash centred on the screen when enabled and not shown yet.
    static void Show(QWidget* parent);
    static void Hide();
    // The window now shown, or nullptr.
    static CSplashWindow* Current();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CSplashWindow(QWidget* parent);
    ~CSplashWindow() override;
    static QPixmap TitlePicture();
    QPixmap picture_;
};
