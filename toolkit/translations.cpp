/*
 * Installs Qt's qtbase catalogue through a QTranslator subclass. When the loaded catalogue is
 * Italian, the subclass answers the Redo entry of text-field context menus itself; every other
 * lookup goes to the loaded file.
 */
#include "toolkit/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

namespace toolkit {
namespace {

// Qt's Italian catalogue says "Rifai" for Redo; the program says "Ripeti",
// the word that goes with "Annulla" in the menus its users know.
class QtCatalogue : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (italian_ && sourceText && std::strcmp(sourceText, "&Redo") == 0 && context &&
            (std::strcmp(context, "QLineEdit") == 0 || std::strcmp(context, "QWidgetTextControl") == 0))
            return QStringLiteral("&Ripeti");
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }

    bool load(const QLocale& locale) {
        if (!QTranslator::load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return false;
        // language() names the catalogue actually loaded, so the override follows that file rather
        // than the requested locale.
        italian_ = QLocale(language()).language() == QLocale::Italian;
        return true;
    }

private:
    bool italian_ = false;
};

}  // namespace

std::unique_ptr<QTranslator> installQtTranslations(const QLocale& locale) {
    auto catalogue = std::make_unique<QtCatalogue>();
    // Null on either failure; the unique_ptr then destroys the unused catalogue.
    if (!catalogue->load(locale) || !QCoreApplication::installTranslator(catalogue.get()))
        return nullptr;
    return catalogue;
}

}  // namespace toolkit
