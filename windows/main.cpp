// Loads the start window and shows it maximised; the program ends when its
// last window is closed.

#include "toolkit/translations.h"
#include "windows/display_check.h"
#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv) {
    const std::unique_ptr<QApplication> app = windows::makeApplicationOrExit(argc, argv);
    const auto qtTexts = toolkit::installQtTranslations();
    windows::registerFontSubstitutes();
    std::unique_ptr<windows::Form2> calculationWindow;
    windows::Form1 form1(calculationWindow);
    form1.show();
    return app->exec();
}
