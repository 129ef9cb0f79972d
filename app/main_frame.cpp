#include "app/main_frame.h"

#include <QLabel>
#include <QStatusBar>

#include "app/string_ids.h"
#include "platform/string_table.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromStdString(orvia::LoadString(kIdsAppTitle)));
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    statusBar()->showMessage(QString::fromStdString(orvia::LoadString(kIdsReady)));
    resize(1024, 720);
}
