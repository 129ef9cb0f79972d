#include "tableeditor/tabulo_frame.h"

#include <QMdiArea>

#include "platform/string_table.h"
#include "tableeditor/tabulo_string_ids.h"

CTabuloFrame::CTabuloFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromStdString(orvia::LoadString(kIdsTabuloTitle)));
    // One table per child window.
    setCentralWidget(new QMdiArea(this));
    resize(960, 640);
}
