#pragma once
// The main window's status bar: the message pane with the command prompts
// and the idle text, the room-size pane, and the calculation's progress bar
// that lies over the message pane while a calculation runs.
#include <QStatusBar>

#include "platform/host.h"

class CGradientProgressCtrl;
class QLabel;

class CMessageStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CMessageStatusBar(QWidget* parent = nullptr);

    // Position -1 hides the progress bar; any other position shows it, after
    // setting its range to 0..range when range is greater than 0.
    void ShowProgress(int position, int range);
    CGradientProgressCtrl* Progress() const { return progress_; }
    void SetRoomSize(const QString& text);
    QString RoomSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the progress bar exactly over the message pane.
    void RepositionControls();
    CGradientProgressCtrl* progress_ = nullptr;
    QLabel* idle_ = nullptr;
    QLabel* roomSize_ = nullptr;
};

// The status bar as the core's progress host: the elapsed time and the share
// done become the bar's label and position.
class StatusBarProgressHost : public orvia::ProgressHost {
public:
    explicit StatusBarProgressHost(CMessageStatusBar& bar) : bar_(bar) {}
    void ShowProgress(int elapsedSeconds, int percent) override;
    void SetStatusText(const std::string& text) override;

private:
    CMessageStatusBar& bar_;
};
