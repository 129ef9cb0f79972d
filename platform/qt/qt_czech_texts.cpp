#include "platform/qt/qt_czech_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace orvia {

namespace {

// The one translation of Qt's texts in use.
QPointer<QTranslator>& Installed() {
    static QPointer<QTranslator> installed;
    return installed;
}

}  // namespace

bool InstallQtCzechTexts(QCoreApplication& app) { return UseQtTexts(app, "cs"); }

bool UseQtTexts(QCoreApplication& app, const std::string& language) {
    QPointer<QTranslator>& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (language.empty() || language == "en") return true;
    auto* translator = new QTranslator(&app);
    // Only the texts: numbers stay locale-free, so the default locale is
    // left as it is.
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installed = translator;
    return QCoreApplication::installTranslator(translator);
}

}  // namespace orvia
