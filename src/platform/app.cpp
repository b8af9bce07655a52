#include "platform/app.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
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

// Every menu bar asks the style for its overflow arrow as it is made. The stock style reads the arrow's
// pictures without naming their format, which loads every picture plugin installed (TIFF, WebP, ...) to
// ask each whether it knows them, all before the main window can show. The same pictures read as PNG give
// the same icon; everything else is the stock style's.
class MenuArrowStyle : public QProxyStyle {
public:
    explicit MenuArrowStyle(QStyle* base) : QProxyStyle(base) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton || QGuiApplication::isRightToLeft())
            return QProxyStyle::standardIcon(which, option, widget);
        QIcon icon;
        for (int size : {8, 16, 32}) {
            QImageReader r(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(size),
                           "png");
            r.setAutoDetectImageFormat(false);  // a named format still asks every plugin otherwise
            icon.addPixmap(QPixmap::fromImage(r.read()));
        }
        return icon;
    }
};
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
    // Only the stock style's arrow is known to be those pictures; a desktop's own style stays as it is.
    if (QApplication::style()->name() == QLatin1String("fusion"))
        QApplication::setStyle(new MenuArrowStyle(QStyleFactory::create(QStringLiteral("fusion"))));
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
