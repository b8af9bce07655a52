// Laying out and painting a drawing of a few thousand primitives on the print page, at zoom step 0 and at
// the largest step; a redraw must stay well inside one frame (16 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "model/gongzuozt.h"
#include "model/pingmu.h"
#include "model/tuzhizt.h"
#include "model/ziti.h"
#include "platform/app.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/screen.h"
#include "view/chuangkou.h"
#include "view/huabu.h"
#include "view/sheetcalc.h"
#include "view/tuzhi.h"

#if __has_include("platform/picturebox.h")
#include "platform/picturebox.h"
// Defined only when the picture-box header exists; pic() then adds PictureBox controls, otherwise
// plain Frames.
#define KESTRUNE_HAS_PICTUREBOX 1
#endif

namespace {

// A form holding the named controls that huitu and BM_Redraw reach by name, chiefly "Picture1"
// through huabu() and control().
class BenchForm : public plat::Form {
public:
    BenchForm() : plat::Form("Formbench") {
        plat::Control& frame = pic("Picframe");
        // The four pictures and Picsj sit inside Picframe; Picdayin, Shapezhix and the scroll bars
        // sit on the form itself.
        for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj"}) pic(n, &frame);
        add<plat::Shape>("Shapezhi", &frame);
        add<plat::Label>("Label1", &frame);
        pic("Picdayin");
        add<plat::Shape>("Shapezhix");
        add<plat::HScrollBar>("HScroll1");
        add<plat::VScrollBar>("VScroll1");
    }

private:
    // Adds a picture control under `in`, or on the form itself when `in` is null.
    plat::Control& pic(const char* n, plat::Control* in = nullptr) {
#ifdef KESTRUNE_HAS_PICTUREBOX
        return add<plat::PictureBox>(n, in);
#else
        return add<plat::Frame>(n, in);
#endif
    }
};

// A pattern of `n` lines and arcs over a 400 x 250 mm figure, laid out and drawn as a component does.
void huitu(BenchForm& f, int n, int suofangji) {
    using namespace bj;
    // Every call sets these fields again before cshht, sxsufa and txsufa1 run, so each iteration
    // lays out the same 400 x 250 figure.
    auto& z = tuzhizt;
    z.tukuan = 400;
    z.tugao = 250;
    z.tuchicun = 400;
    z.bianjux = z.bianjuy = z.bianjuyou = z.bianjuxia = 10;
    z.biaotix = 400;
    z.biaotiy = 250;
    z.tubiaoti = "展开图";
    cshht();
    // The zoom step comes from the benchmark's second argument: 0 or 39.
    z.suofangji = static_cast<int16_t>(suofangji);
    sxsufa();
    txsufa1();
    plat::Canvas& c = huabu(f, "Picture1");
    for (int i = 0; i < n; ++i) {
        // 6.283185307 is 2π, so the n points go once round an ellipse with radii 190 x 120 about
        // (200, 125). For i = 0 this gives x = pianyix + 390 * tubili.
        const double a = 6.283185307 * i / n;
        const double x = z.pianyix + (200 + 190 * std::cos(a)) * z.tubili;
        const double y = z.pianyiy + (125 + 120 * std::sin(a)) * z.tubili;
        // Every fourth point gets a circle of radius 5 mm and the rest get a spoke from the
        // centre; n = 3000 gives 750 circles and 2250 lines.
        if (i % 4 == 0) c.Circle(x, y, 5 * z.tubili, 0, 0.0, 3.0);
        else c.Line(z.pianyix + 200 * z.tubili, z.pianyiy + 125 * z.tubili, x, y, 0);
    }
}

void BM_Redraw(benchmark::State& state) {
    using namespace bj;
    plat::ensureApp();
    plat::ScreenMetrics m;
    plat::setScreenMetrics(m);
    auto f = std::make_unique<BenchForm>();
    // The bench form becomes the current window until it is cleared again before the form is
    // freed.
    setDqChuangkou({[&f] { return static_cast<plat::Form*>(f.get()); }, [] {}, [] {}});
    tianSuofangbiao(tuzhizt.suofangbiao);
    tuzhizt.zhizhanghao = 4;
    pingmu.gundongji = 330;
    // Fills entries 2 to 26 with 19d + 22; for example, d = 2 gives 60.
    for (int d = 2; d <= 26; ++d) ziti.zigaobiao[d] = 19.0 * d + 22;
    gongzuozt.chuangkouzhuangtai = 5;
    gongzuozt.shuchumoshi = 1;
    const int n = static_cast<int>(state.range(0));
    const int step = static_cast<int>(state.range(1));
    // The screen: a 1280 x 960 pixel window onto the middle of the picture.
    QImage screen(1280, 960, QImage::Format_RGB32);
    for (auto _ : state) {
        huitu(*f, n, step);
        const plat::Control& p = f->control("Picture1");
        // Half the picture's size divided by 15; for example, a width of 38400 gives cx = 1280.
        const int cx = static_cast<int>(p.width() / 2 / 15), cy = static_cast<int>(p.height() / 2 / 15);
        QPainter painter(&screen);
        // Shifts the painter so the picture point (cx - 640, cy - 480) lands on the image's
        // origin, matching the clip rectangle passed to paint().
        painter.translate(-(cx - 640), -(cy - 480));
        huabu(*f, "Picture1").paint(painter, QRect(cx - 640, cy - 480, 1280, 960));
        painter.end();
        benchmark::DoNotOptimize(screen.bits());
    }
    // Reports the requested count rather than what the canvas actually painted.
    state.counters["primitives"] = n;
    setDqChuangkou({});
    f.reset();
    plat::resetScreenMetrics();
}
// Runs 3000 primitives at zoom step 0 and at step 39.
BENCHMARK(BM_Redraw)->Args({3000, 0})->Args({3000, 39})->Unit(benchmark::kMillisecond);

}  // namespace
