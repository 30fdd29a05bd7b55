// The user's language: Qt's own texts (buttons of message boxes, the
// editors' context menu) and the program's, for the locale of the session.
#pragma once

class QCoreApplication;

namespace tolkoran {

// Installs the translators for the system locale's languages, the first one
// found of each; English needs none. A right-to-left language turns the
// window's layout around (Qt reads that from the translation).
void LoadTranslations(QCoreApplication& app);

} // namespace tolkoran
