#pragma once
// Qt's own texts (standard buttons, file dialogs, system errors) in Czech,
// like the rest of the program. Shared by Orvia and Tabulo.
class QCoreApplication;

namespace orvia {

// Installs Qt's Czech translation ("qtbase_cs.qm" from Qt's translations
// folder, Debian package qt6-translations-l10n) into the application.
// False when the file is missing: Qt then keeps its English texts.
bool InstallQtCzechTexts(QCoreApplication& app);

}  // namespace orvia
