#include "platform/app.h"

#include <QApplication>
#include <QFont>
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
    // The windows were laid out for the Song face "宋体" at 9 points, whose lines are one em high; the
    // Ming face from Debian has the same metrics (a sans CJK face is half again as tall and its text is
    // cut off in the small boxes of the title block).
    for (const char* song : {"宋体", "SimSun", "新宋体", "NSimSun"})
        QFont::insertSubstitutions(QString::fromUtf8(song),
                                   {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")});
    QFont f(QString::fromUtf8("宋体"));
    f.setPointSizeF(9);
    QApplication::setFont(f);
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
