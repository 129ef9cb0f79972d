#pragma once
// The bars' customisation, reduced to showing and hiding the toolbars.
#include <QString>
#include <utility>
#include <vector>

class QToolBar;
class QWidget;

// Lists the bars with a check box each; on OK shows the checked bars and
// hides the others. Returns whether OK was pressed.
bool RunToolbarCustomizeDialog(QWidget* parent, const std::vector<QToolBar*>& bars);
