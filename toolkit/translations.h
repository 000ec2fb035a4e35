#pragma once
// Qt's own texts (a text field's context menu, standard dialog buttons) in
// the user's language.

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace toolkit {

// Loads Qt's "qtbase" catalogue for the locale's languages and installs it on
// the application, which must exist. It stays installed while the returned
// translator lives: a QTranslator removes itself from the application when it
// is destroyed. Null, with nothing installed, when Qt has no catalogue for the
// locale; the texts then stay in English.
std::unique_ptr<QTranslator> installQtTranslations(const QLocale& locale = QLocale::system());

}  // namespace toolkit
