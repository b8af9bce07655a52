#include "platform/screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QScreen>
#include <optional>

namespace plat {
namespace {
std::optional<ScreenMetrics>& forced() {
    static std::optional<ScreenMetrics> m;
    return m;
}
ScreenMetrics fromSystem() {
    ScreenMetrics m;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* s = app->primaryScreen()) {
            const QRect g = s->geometry();
            const QRect a = s->availableGeometry();
            if (g.width() > 0 && g.height() > 0) {
                m.widthTwips = g.width() * m.twipsPerPixelX;
                m.heightTwips = g.height() * m.twipsPerPixelY;
                m.workLeft = a.left() * m.twipsPerPixelX;
                m.workTop = a.top() * m.twipsPerPixelY;
                m.workWidth = a.width() * m.twipsPerPixelX;
                m.workHeight = a.height() * m.twipsPerPixelY;
            }
        }
        if (qobject_cast<QApplication*>(app)) {
            const int sb = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            if (sb > 0) {
                m.scrollBarWidthTwips = sb * m.twipsPerPixelX;
                m.scrollBarHeightTwips = sb * m.twipsPerPixelY;
            }
        }
    }
    return m;
}
}  // namespace

const ScreenMetrics& screen() {
    if (forced()) return *forced();
    // Read the real screen each time: it is cheap and follows a moved or re-scaled display.
    static thread_local ScreenMetrics real;
    real = fromSystem();
    return real;
}
void setScreenMetrics(const ScreenMetrics& m) { forced() = m; }
void resetScreenMetrics() { forced().reset(); }

}  // namespace plat
