#include "output/baocun.h"

#include "model/dayinsz.h"
#include "model/yuyanwenzi.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "typewin/framework/chuangkou.h"
#include "typewin/framework/errlog.h"
#include "typewin/framework/zongguanli.h"

namespace bj {

namespace {
constexpr const char* kWhere = "  modggsub/savepm  Err.Number：";
}  // namespace

BaocunQu baocunQu(double a, double p, double s) {
    if (p <= s) return {p, 0};
    if (a >= 0) return {s, 0};
    if (a + p < s) return {s, p - s};
    return {s, -a};
}

void savepm() {
    ErrorTrap t(kWhere);
    plat::Form* wp = dqForm();
    if (!wp) {
        t([] { plat::raiseError(plat::errObjectNotSet); });
        return;
    }
    plat::Form& w = *wp;
    t([&] {
        if (dayinsz.dayintuhecheng != 0) return;
        const double S = plat::screen().widthTwips, U = plat::screen().heightTwips;
        const plat::Control& frame = w.control("Picframe");
        const plat::PictureBox& p1 = w.pictureBox("Picture1");
        const BaocunQu hx = baocunQu(frame.left() + p1.left(), p1.width(), S);
        const BaocunQu zx = baocunQu(frame.top() + p1.top(), p1.height(), U);
        plat::PictureBox& dy = w.pictureBox("Picdayin");
        dy.setWidth(hx.chang);
        dy.setHeight(zx.chang);
        // The copy covers the whole picture: what it held before is dropped rather than kept beneath.
        dy.canvas().Cls();
        dy.canvas().PaintPicture(p1.canvas(), 0, 0, hx.chang, zx.chang, hx.qi, zx.qi, hx.chang, zx.chang);
    });
    t([&] { baocunDayintu(w, kWhere); });
    t([&] { w.commandButton("Comsavepm").setBackColor(plat::vbButtonFace); });
}

}  // namespace bj
