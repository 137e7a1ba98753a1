#pragma once
// Qt's own texts in Portuguese (Brazil): the buttons of its dialogs and prompts ("Cancelar"),
// the file dialogs, the context menus. The translations come from the system's Qt
// (qt6-translations-l10n).
class QTranslator;

// Loads Qt's Portuguese (Brazil) translation into `t`; false when it is not installed (Qt's
// texts then stay in English, nothing else changes). The caller installs `t`.
bool CarregarTraducaoQt(QTranslator& t);
