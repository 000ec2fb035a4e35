#include "toolkit/translations.h"

#include "toolkit/text_field.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <memory>

namespace {

// The texts of a text field's context menu, without accelerator marks and
// shortcuts, as the user reads them.
QStringList contextMenuTexts() {
    toolkit::TextField field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        texts << text.remove(QLatin1Char('&'));
    }
    return texts;
}

const QStringList english{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

// The locales are given explicitly: whatever the test process's own
// environment, the outcome is the same.
TEST(QtTranslations, ItalianContextMenuUntilTheTranslatorGoes) {
    ASSERT_EQ(contextMenuTexts(), english) << "translated before anything was installed";

    auto translator = toolkit::installQtTranslations(QLocale(QLocale::Italian, QLocale::Italy));
    ASSERT_NE(translator, nullptr) << "no qtbase_it catalogue in the Qt translations directory";
    EXPECT_EQ(contextMenuTexts(), (QStringList{"Annulla", "Ripeti", "Taglia", "Copia", "Incolla",
                                               "Elimina", "Seleziona tutto"}));

    translator.reset();
    EXPECT_EQ(contextMenuTexts(), english);
}

TEST(QtTranslations, LocaleWithoutCatalogueInstallsNothing) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Zulu, QLocale::SouthAfrica)}) {
        EXPECT_EQ(toolkit::installQtTranslations(locale), nullptr) << locale.name().toStdString();
        EXPECT_EQ(contextMenuTexts(), english) << locale.name().toStdString();
    }
}

}  // namespace
