/*
 * Builds the log pane and adds text to it, either as separate lines or as pieces that continue the
 * current one. Both adding methods measure the log first and let the log rules decide whether the
 * new text joins the old or replaces it. Insertion happens at the widget's text cursor, so each
 * call must leave the cursor where the next one is to continue.
 */
#include "app/output_bar.h"

#include <QFontDatabase>
#include <algorithm>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

#include "app/core/command_ids.h"
#include "app/core/log_rules.h"
#include "app/core/shell_string_ids.h"
#include "platform/string_table.h"

COutputBar::COutputBar(QWidget* parent)
    : QDockWidget(QString::fromStdString(orvia::LoadString(orvia::shell::kIdsInfoPane)), parent) {
    // QMainWindow saves and restores a dock by its object name, so a changed name no longer
    // matches a saved layout.
    setObjectName(QStringLiteral("Pane%1").arg(orvia::shell::cmd::kToggleInfo));
    tabs_ = new QTabWidget(this);
    tabs_->setTabPosition(QTabWidget::South);
    log_ = new QPlainTextEdit(tabs_);
    log_->setObjectName("CalcLog");
    // Lines are never wrapped: the log scrolls sideways like the old one.
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    tabs_->addTab(log_, QString::fromStdString(orvia::LoadString(orvia::shell::kIdsLogTab)));
    setWidget(tabs_);
}

void COutputBar::AddLine(const std::string& text) {
    const QString line = QString::fromStdString(text);
    // Qt counts the closing paragraph mark as a character: an empty log reports 1 and gives 0, a
    // log of "abc" reports 4 and gives 3.
    const auto logLength = static_cast<std::size_t>(std::max(0, log_->document()->characterCount() - 1));
    if (orvia::shell::AddLineStartsAfresh(logLength, static_cast<std::size_t>(line.size()))) {
        log_->setPlainText(line);
        // setPlainText leaves the cursor at the start; without this move the next line would go in
        // above this one.
        log_->moveCursor(QTextCursor::End);
        log_->ensureCursorVisible();
        return;
    }
    QTextCursor cursor = log_->textCursor();
    cursor.insertText(QStringLiteral("\n") + line);
    log_->setTextCursor(cursor);
    log_->ensureCursorVisible();
}

void COutputBar::AddText(const std::string& text) {
    const QString piece = QString::fromStdString(text);
    const int sample = QFontMetrics(log_->font()).horizontalAdvance(QString::fromLatin1(orvia::shell::kLogWidthSample));
    const int perLine = orvia::shell::CharsPerLine(log_->viewport()->width(), sample);
    QTextCursor cursor = log_->textCursor();
    const auto logLength = static_cast<std::size_t>(std::max(0, log_->document()->characterCount() - 1));
    // The length of the cursor's line before the piece goes in, again without the closing mark
    // that block().length() counts.
    const auto lineLength = static_cast<std::size_t>(std::max(0, cursor.block().length() - 1));
    switch (orvia::shell::DecideAddText(logLength, static_cast<std::size_t>(piece.size()), lineLength, perLine)) {
        case orvia::shell::AddTextAction::ReplaceAll:
            log_->setPlainText(piece);
            log_->moveCursor(QTextCursor::End);
            break;
        case orvia::shell::AddTextAction::InsertWithBreak:
            // The break follows the piece, so the next piece starts on a new line.
            cursor.insertText(piece + QStringLiteral("\n"));
            log_->setTextCursor(cursor);
            break;
        case orvia::shell::AddTextAction::Insert:
            cursor.insertText(piece);
            log_->setTextCursor(cursor);
            break;
    }
    log_->ensureCursorVisible();
}

void COutputBar::Clear() { log_->clear(); }
