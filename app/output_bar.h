#pragma once
// The info pane at the bottom of the main window: the program's log, one
// tab "Výpočet" holding a plain-text page. The calculation, the index
// rebuild, the imports and the CAD exchange write their steps to it.
#include <QDockWidget>

#include "platform/host.h"

class QPlainTextEdit;
class QTabWidget;

class COutputBar : public QDockWidget, public orvia::LogHost {
    Q_OBJECT
public:
    explicit COutputBar(QWidget* parent = nullptr);

    using orvia::LogHost::AddLine;
    using orvia::LogHost::AddText;
    // A line break, then the text, at the insertion point.
    void AddLine(const std::string& text) override;
    // Continues the current line; a line wider than the pane gets a break
    // after the text, and a log that would reach its limit starts afresh.
    void AddText(const std::string& text) override;
    void Clear() override;

    QPlainTextEdit* Log() const { return log_; }
    QTabWidget* Tabs() const { return tabs_; }

private:
    QTabWidget* tabs_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
};
