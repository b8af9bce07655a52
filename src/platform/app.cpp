#include "platform/app.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/errors.h"

namespace plat {
namespace {
QTranslator*& toolkitTranslator() {
    static QTranslator* t = nullptr;
    return t;
}

int& toolkitScript() {
    static int s = -1;
    return s;
}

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

bool setToolkitLanguage(int script) {
    ensureApp();
    QTranslator*& current = toolkitTranslator();
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    toolkitScript() = -1;
    const char* locale = script == 0 ? "zh_CN" : script == 1 ? "zh_TW" : nullptr;
    if (!locale) return false;
    auto* t = new QTranslator;
    const QString base = QStringLiteral("qtbase_") + QLatin1String(locale);
    // Debian keeps the toolkit's translations in its translations folder; a copy beside the program
    // serves a machine without them.
    if (!t->load(base, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !t->load(base, QCoreApplication::applicationDirPath())) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    current = t;
    toolkitScript() = script;
    return true;
}

int toolkitLanguage() { return toolkitScript(); }

}  // namespace plat
