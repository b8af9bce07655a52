#include "platform/app.h"

#include <QApplication>
#include <QEventLoop>

#include "platform/errors.h"

namespace plat {
namespace {
std::string& title() {
    static std::string t = "kestrune";
    return t;
}
}  // namespace

void ensureApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kestrune";
    static char* argv[] = {name, nullptr};
    // Lives to the end of the process: widgets are destroyed by their owners before static teardown.
    auto* app = new QApplication(argc, argv);
    app->setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QString::fromStdString(title()));
}

int runEventLoop() {
    ensureApp();
    return QApplication::exec();
}

void quit(int code) {
    if (QCoreApplication::instance()) QCoreApplication::exit(code);
}

void doEvents() {
    ensureApp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

const std::string& appTitle() { return title(); }

void setAppTitle(const std::string& t) {
    title() = t;
    if (QCoreApplication::instance()) QCoreApplication::setApplicationName(QString::fromStdString(t));
}

}  // namespace plat
