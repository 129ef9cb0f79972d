#include "platform/qt/qt_czech_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvia {

bool InstallQtCzechTexts(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // Only the texts: numbers stay locale-free, so the default locale is
    // left as it is.
    if (!translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace orvia
