#include "windows/display_check.h"

#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace windows {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::optional<std::string> file, function, category;
    int line;
    QString text;
};

// Qt reports a missing display with warnings first and a fatal message last;
// the warnings are only known to be noise once the fatal one comes.
std::mutex heldMutex;
std::vector<HeldMessage> held;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The only fatal message while the application is made is Qt's
        // platform plugin giving up; Qt would abort right after this returns.
        std::fputs("integrali: serve un display grafico (nessun display raggiungibile)\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const auto copy = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
    const std::lock_guard lock(heldMutex);
    held.push_back({type, copy(context.file), copy(context.function), copy(context.category),
                    context.line, text});
}

}  // namespace

std::unique_ptr<QApplication> makeApplicationOrExit(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(holdBack);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);

    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    const auto cString = [](const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; };
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(cString(m.file), m.line, cString(m.function), cString(m.category));
        previous(m.type, context, m.text);
    }
    return app;
}

}  // namespace windows
