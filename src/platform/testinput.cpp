/*
 * Drives tests through the toolkit's own input path. Each mouse call turns a point in twips,
 * relative to a control, into a pixel point in the form's top-level window and hands it to QTest
 * on that window, so the toolkit picks the receiver. Keys and typed text go straight to the
 * control's widget, or to a focused widget inside it. The two checks at the end wait for the
 * window to be exposed, and compare what the screen holds with a fresh render of the form.
 */
#include "platform/testinput.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "platform/app.h"
#include "platform/form.h"
#include "platform/screen.h"

namespace plat::sim {
namespace {
// Only the right and middle codes are told apart; any other value, 0 included, presses the left
// button.
Qt::MouseButton qtButton(int b) {
    switch (b) {
    case vbRightButton: return Qt::RightButton;
    case vbMiddleButton: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}
// Each mask bit is tested on its own, so combined bits give combined modifiers and other bits are
// ignored.
Qt::KeyboardModifiers qtMods(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    return m;
}
// The window and the point in it that correspond to twips (x, y) of the control.
struct Target {
    QWindow* window;
    QPoint at;
};
// Example: x = 1500 twips at 15 twips per pixel gives 100 px, and floor turns 100.7 into 100. With
// kCentre, a width of 201 gives 100.5 and then 100. Raises errInvalidCall when there is no event
// widget or no native window handle.
Target target(Control& c, double x, double y) {
    QWidget* w = c.eventWidget();
    if (!w) raiseError(errInvalidCall);
    const ScreenMetrics& m = screen();
    const double px = x == kCentre ? w->width() / 2.0 : x / m.twipsPerPixelX;
    const double py = y == kCentre ? w->height() / 2.0 : y / m.twipsPerPixelY;
    QWidget* win = c.form().window();
    // mapTo adds the offsets of every widget between the control and the window, so nested
    // controls land on the right pixel.
    const QPoint at = w->mapTo(win, QPoint(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py))));
    // Through the window, so the toolkit picks the receiver and keeps the press's implicit grab.
    if (!win->windowHandle()) raiseError(errInvalidCall);
    return {win->windowHandle(), at};
}
}  // namespace

void mouseDown(Control& c, double x, double y, int button, int shift) {
    const Target t = target(c, x, y);
    QTest::mousePress(t.window, qtButton(button), qtMods(shift), t.at);
}

void mouseMove(Control& c, double x, double y) {
    const Target t = target(c, x, y);
    QTest::mouseMove(t.window, t.at);
}

void mouseUp(Control& c, double x, double y, int button, int shift) {
    const Target t = target(c, x, y);
    QTest::mouseRelease(t.window, qtButton(button), qtMods(shift), t.at);
}

void click(Control& c, double x, double y, int button, int shift) {
    const Target t = target(c, x, y);
    QTest::mouseClick(t.window, qtButton(button), qtMods(shift), t.at);
}

void doubleClick(Control& c, double x, double y) {
    const Target t = target(c, x, y);
    QTest::mouseDClick(t.window, Qt::LeftButton, {}, t.at);
}

// Letters take their case from the shift mask: 'B' without shift sends the text "b". Function keys
// and navigation keys carry no text, and a code missing from the table raises errInvalidCall.
void key(Control& c, int code, int shift) {
    QWidget* w = c.widget();
    if (!w) raiseError(errInvalidCall);
    Qt::Key k = Qt::Key_unknown;
    char text = 0;
    if (code >= 'A' && code <= 'Z') {
        k = static_cast<Qt::Key>(Qt::Key_A + (code - 'A'));
        text = static_cast<char>((shift & vbShiftMask) ? code : code - 'A' + 'a');
    } else if (code >= '0' && code <= '9') {
        k = static_cast<Qt::Key>(Qt::Key_0 + (code - '0'));
        text = static_cast<char>(code);
    } else if (code >= vbKeyF1 && code <= vbKeyF12) {
        k = static_cast<Qt::Key>(Qt::Key_F1 + (code - vbKeyF1));
    } else {
        switch (code) {
        case vbKeyReturn:
            k = Qt::Key_Return;
            text = '\r';
            break;
        case vbKeyTab:
            k = Qt::Key_Tab;
            text = '\t';
            break;
        case vbKeyBack:
            k = Qt::Key_Backspace;
            text = '\b';
            break;
        case vbKeyEscape:
            k = Qt::Key_Escape;
            text = 27;
            break;
        case vbKeySpace:
            k = Qt::Key_Space;
            text = ' ';
            break;
        case vbKeyLeft: k = Qt::Key_Left; break;
        case vbKeyRight: k = Qt::Key_Right; break;
        case vbKeyUp: k = Qt::Key_Up; break;
        case vbKeyDown: k = Qt::Key_Down; break;
        case vbKeyDelete: k = Qt::Key_Delete; break;
        case vbKeyHome: k = Qt::Key_Home; break;
        case vbKeyEnd: k = Qt::Key_End; break;
        case vbKeyPageUp: k = Qt::Key_PageUp; break;
        case vbKeyPageDown: k = Qt::Key_PageDown; break;
        case 190:
            k = Qt::Key_Period;
            text = '.';
            break;
        case 189:
            k = Qt::Key_Minus;
            text = '-';
            break;
        default: raiseError(errInvalidCall);
        }
    }
    const QString t = text ? QString(QChar(text)) : QString();
    QKeyEvent press(QEvent::KeyPress, k, qtMods(shift), t);
    QKeyEvent release(QEvent::KeyRelease, k, qtMods(shift), t);
    // The focused widget is used only when it lies inside the control, such as an editor within a
    // composite control. Otherwise the event goes to the control's widget even when it lacks the
    // focus.
    QWidget* to = QApplication::focusWidget() && c.widget()->isAncestorOf(QApplication::focusWidget())
                      ? QApplication::focusWidget()
                      : w;
    // sendEvent delivers synchronously, so the control has handled both the press and the release
    // before key returns.
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

void type(Control& c, const std::string& utf8) {
    const QString s = QString::fromStdString(utf8);
    QWidget* w = c.widget();
    if (!w) raiseError(errInvalidCall);
    // Characters beyond ASCII (Chinese) come as an input method delivers them: a key event carrying the
    // text and no key of its own.
    for (const QChar ch : s) {
        // ASCII characters go through keyClicks. Every other character goes as one click with
        // Key_unknown and the character as text.
        if (ch.unicode() < 0x80) QTest::keyClicks(w, QString(ch));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

bool waitShown(Control& c) {
    QWidget* win = c.form().window();
    // Gives up after 2000 ms and returns false.
    return QTest::qWaitForWindowExposed(win, 2000);
}

bool screenShowsWholeForm(Control& c) {
    QWidget* win = c.form().window();
    // Pending paints are processed first, so the grab sees the latest frame.
    QApplication::processEvents();
    QScreen* s = win->screen();
    if (!s) return false;
    // Both images are converted to RGB32 so a difference in pixel format alone does not make them
    // unequal. A failed grab or a size difference returns false.
    const QImage onScreen = s->grabWindow(win->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage painted = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !onScreen.isNull() && onScreen == painted;
}

}  // namespace plat::sim
