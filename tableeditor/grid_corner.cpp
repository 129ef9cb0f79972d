/*
 * Install finds the corner button, gives it the text and a filter, and raises the headers' minimum
 * sizes; from then on the filter paints the button as a header section in place of Qt's own
 * painting.
 */
#include "tableeditor/grid_corner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>
#include <algorithm>

void GridCorner::Install(QTableView* table, const QString& text) {
    // QTableView offers no accessor for its corner button, so it is looked up as a direct child;
    // without one nothing changes.
    auto* button = table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (!button) return;
    button->setText(text);
    button->installEventFilter(new GridCorner(button));
    // A header cell's room for the text, whatever the headers hold.
    QStyleOptionHeader option;
    option.initFrom(table->horizontalHeader());
    option.text = text;
    const QSize size = table->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), table->horizontalHeader());
    // Only ever raised: a larger minimum set earlier stays.
    table->verticalHeader()->setMinimumWidth(std::max(table->verticalHeader()->minimumWidth(), size.width()));
    table->horizontalHeader()->setMinimumHeight(std::max(table->horizontalHeader()->minimumHeight(), size.height()));
}

bool GridCorner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    auto* button = static_cast<QAbstractButton*>(watched);
    QStyleOptionHeader option;
    option.initFrom(button);
    // Drawn like the other header cells, also while the button is disabled.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(QPalette::Active);
    if (button->isDown()) option.state |= QStyle::State_Sunken;
    option.rect = button->rect();
    option.text = button->text();
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QStylePainter painter(button);
    painter.drawControl(QStyle::CE_Header, option);
    // Ends the paint event here; passed on, the button's own painting would cover the text.
    return true;
}
