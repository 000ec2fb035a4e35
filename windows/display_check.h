#pragma once
// Making the application where there may be no graphical display.

#include <QApplication>

#include <memory>

namespace windows {

// Makes the application. When Qt cannot reach a display (none set, or one
// with no server behind it), it would abort with several lines about its
// platform plugin; instead the program says so in one line on stderr and
// ends with status 1. Qt's messages from a successful start pass on as usual.
std::unique_ptr<QApplication> makeApplicationOrExit(int& argc, char** argv);

}  // namespace windows
