#pragma once
// Qt's own texts (standard buttons, file dialogs, system errors) in the
// program's language: Czech, like the rest of Orvia; Tabulo's language
// pack in use. Shared by Orvia and Tabulo.
#include <string>

class QCoreApplication;

namespace orvia {

// Installs Qt's Czech translation ("qtbase_cs.qm" from Qt's translations
// folder, Debian package qt6-translations-l10n) into the application.
// False when the file is missing: Qt then keeps its English texts.
bool InstallQtCzechTexts(QCoreApplication& app);

// Qt's texts in `language` (a two-letter code, "qtbase_<code>.qm"): the
// translation an earlier call installed is taken out first, and English,
// Qt's own, needs none. False when the language's file is missing: Qt's
// English texts then.
bool UseQtTexts(QCoreApplication& app, const std::string& language);

}  // namespace orvia
