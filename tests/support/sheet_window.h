// A stand-in family window with the controls the drawing view, the dimensioning and the coordinate routines
// reach by name, the fixture that makes it the active window, and the shared records a drawing sheet reads
// set back.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/shubiao.h"
#include "model/tuzhizt.h"
#include "model/wbkcao.h"
#include "model/zbbiao.h"
#include "model/ziti.h"
#include "platform/form.h"
#include "platform/picturebox.h"
#include "support/records.h"
#include "support/screen.h"
#include "view/chuangkou.h"
#include "view/sheetcalc.h"

namespace support {

class SheetWindow : public plat::Form {
public:
    // `frameShapes` stand in the picture frame after its pictures; `buttons` are the command buttons before
    // the seven view buttons.
    SheetWindow(std::initializer_list<const char*> buttons,
                std::initializer_list<const char*> frameShapes = {"Shapezhi", "Shapedyyl"})
        : plat::Form("Formceshi") {
        auto& frame = add<plat::PictureBox>("Picframe");
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"})
            add<plat::PictureBox>(n, &frame);
        for (const char* n : frameShapes) add<plat::Shape>(n, &frame);
        add<plat::Label>("Label1", &frame);
        for (int k = 1; k <= 5; ++k) add<plat::TextBox>("Textpic" + std::to_string(k), &frame);
        addElement<plat::TextBox>("Textpic", 0, &frame);
        addElement<plat::TextBox>("Textbtl", 0, &frame);
        add<plat::PictureBox>("Picdayin");
        add<plat::Shape>("Shapezhix");
        add<plat::HScrollBar>("HScroll1");
        add<plat::VScrollBar>("VScroll1");
        for (const char* n : buttons) add<plat::CommandButton>(n);
        for (int n = 1; n <= 7; ++n) add<plat::CommandButton>("Comxiatu" + std::to_string(n)).setLeft(1000.0 * n);
        addElement<plat::OptionButton>("Opzhihao", 0);
        addElement<plat::OptionButton>("Optzfx", 0);
        for (int i = 1; i <= 4; ++i) array("Opzhihao").load(i);
        array("Optzfx").load(1);
        for (int i = 1; i <= 20; ++i) array("Textbtl").load(i);
        for (int i = 1; i <= 5; ++i) array("Textpic").load(i);
    }
};

// The base of the fixtures around a stand-in window W made the active window; the window, the active-window
// stand-in and a fixed screen are undone after the test.
template <class W>
class SheetWindowTest : public testing::Test {
protected:
    // `redraw` and `arrange` stand in for the window's redraw and arrange procedures.
    void activate(
        std::function<void()> redraw = [] {}, std::function<void()> arrange = [] {}) {
        bj::setDqChuangkou(
            {[this] { return static_cast<plat::Form*>(w.get()); }, std::move(redraw), std::move(arrange)});
    }
    void TearDown() override {
        bj::setDqChuangkou({});
        w.reset();
        plat::resetScreenMetrics();
    }

    std::unique_ptr<W> w;
};

// The font width and height tables for sizes 2 to 26, as the start-up fills them.
inline void fillFontTables() {
    static constexpr double kZikuan[25] = {27,  31,  45,  60,  60,  74,  90,  90,  105, 120, 120, 136, 151,
                                           151, 165, 178, 180, 195, 210, 210, 225, 240, 240, 255, 270};
    for (int d = 2; d <= 26; ++d) {
        bj::ziti.zikuanbiao[d] = kZikuan[d - 2];
        bj::ziti.zigaobiao[d] = 19.0 * d + 22;
    }
}

}  // namespace support
