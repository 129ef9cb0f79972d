/*
 * Lays a calculation progress bar over the message area of a status bar and feeds it from the
 * core's progress calls. StatusBarProgressHost turns elapsed seconds and a percentage into label,
 * colours and position, then hands over to CMessageStatusBar, which shows, places or hides the
 * bar. The bar is a child widget outside the status bar's layout, so its geometry is set by hand
 * on each resize and each time progress is shown.
 */
#include "app/message_status_bar.h"

#include <QFontMetrics>
#include <algorithm>
#include <QLabel>
#include <QResizeEvent>

#include "app/core/progress_label.h"
#include "app/core/shell_string_ids.h"
#include "app/gradient_progress_ctrl.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

namespace {
// The colour stops the calculation gives its progress bar.
const std::vector<orvia::shell::Rgb> kCalcGradient = {{174, 197, 255}, {128, 13, 255}};
}  // namespace

CMessageStatusBar::CMessageStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("StatusBar");
    // The idle text is a normal widget: a command prompt hides it while it
    // is shown, and it comes back when the prompt is cleared.
    idle_ = new QLabel(QString::fromStdString(orvia::LoadString(orvia::kIdsReady)), this);
    addWidget(idle_, 1);
    roomSize_ = new QLabel(this);
    roomSize_->setObjectName("RoomSizePane");
    const QString blanks = QString::fromStdString(orvia::LoadString(orvia::shell::kIdsRoomSizePane));
    // The width of the loaded string sets the pane's minimum, so short texts don't shrink it.
    roomSize_->setMinimumWidth(QFontMetrics(roomSize_->font()).horizontalAdvance(blanks));
    roomSize_->setFrameShape(QFrame::Panel);
    roomSize_->setFrameShadow(QFrame::Sunken);
    addPermanentWidget(roomSize_);
    progress_ = new CGradientProgressCtrl(this);
    progress_->setObjectName("CalcProgress");
    progress_->hide();
}

void CMessageStatusBar::ShowProgress(int position, int range) {
    if (position == -1) {
        progress_->hide();
        return;
    }
    // A range of 0 or less keeps the range set before.
    if (range > 0) progress_->SetRange(0, range);
    RepositionControls();
    progress_->show();
    progress_->raise();
    progress_->SetPos(position);
}

void CMessageStatusBar::SetRoomSize(const QString& text) { roomSize_->setText(text); }

QString CMessageStatusBar::RoomSize() const { return roomSize_->text(); }

void CMessageStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    RepositionControls();
}

void CMessageStatusBar::RepositionControls() {
    // The message pane runs from the bar's left edge to the room-size pane.
    const int right = roomSize_->isVisible() ? roomSize_->geometry().left() - 2 : width();
    // With the pane's left edge at 500 and a height of 24, right is 498 and the bar gets 496 by 20
    // pixels; the clamps stop a tiny window from giving negative sizes.
    progress_->setGeometry(2, 2, std::max(0, right - 2), std::max(0, height() - 4));
}

void StatusBarProgressHost::ShowProgress(int elapsedSeconds, int percent) {
    if (percent < 0) {
        bar_.ShowProgress(-1, -1);
        return;
    }
    CGradientProgressCtrl* progress = bar_.Progress();
    progress->SetGradientColors(kCalcGradient);
    progress->SetLabelFormat(QString::fromStdString(orvia::shell::CalcProgressLabelFormat(elapsedSeconds)),
                             orvia::shell::LabelStyle::Percent);
    // 100 percent leaves the full bar showing; only a negative percent hides it.
    bar_.ShowProgress(std::min(percent, 100), 100);
}

void StatusBarProgressHost::SetStatusText(const std::string& text) {
    // Without a timeout the text stays until it is replaced or cleared.
    bar_.showMessage(QString::fromStdString(text));
}
