#include "dialogs/property_page.h"

#include <QLineEdit>

PropertyPage::PropertyPage(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {}

void PropertyPage::EnsureBuilt() {
    if (built_) return;
    built_ = true;
    OnInitDialog();
}

void PropertyPage::TrackEdit(QLineEdit* edit, std::function<void()> handler) {
    // textChanged fires for setText as well as for typing, which is what
    // the pages rely on.
    connect(edit, &QLineEdit::textChanged, this, [this, h = std::move(handler)] {
        if (tracking_.On()) h();
    });
}

std::string PropertyPage::Text(const QLineEdit* edit) { return edit->text().toStdString(); }

void PropertyPage::SetText(QLineEdit* edit, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // An unchanged text would send no change; the platform's edits report
    // every write, so the handler runs in either case.
    if (edit->text() == value)
        emit edit->textChanged(value);
    else
        edit->setText(value);
}
