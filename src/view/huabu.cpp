#include "view/huabu.h"

#include <map>
#include <memory>

#include "platform/canvas.h"
#include "platform/form.h"
#include "view/chuangkou.h"
#if __has_include("platform/picturebox.h")
#include "platform/picturebox.h"
#endif

namespace bj {

#if __has_include("platform/picturebox.h")

plat::Canvas& huabu(plat::Form& f, const std::string& name) { return f.get<plat::PictureBox>(name).canvas(); }
void tupianBiankuang(plat::Form& f, const std::string& name, int style) {
    f.get<plat::PictureBox>(name).setBorderStyle(style);
}

#else

// Until the picture box control exists the template stands a frame in its place; its drawing is kept here,
// one canvas per control, sized with the control.
plat::Canvas& huabu(plat::Form& f, const std::string& name) {
    static std::map<const plat::Control*, std::unique_ptr<plat::Canvas>> huabus;
    plat::Control& c = f.control(name);
    auto& p = huabus[&c];
    if (!p) p = std::make_unique<plat::Canvas>();
    p->setClientSize(c.width(), c.height());
    return *p;
}
void tupianBiankuang(plat::Form& f, const std::string& name, int style) {
    plat::Control& c = f.control(name);
    if (auto* fr = dynamic_cast<plat::Frame*>(&c)) fr->setBorderStyle(style);
}

#endif

plat::Canvas& tu1() { return huabu(dqck(), "Picture1"); }

plat::Canvas& tu1(const Yangshi& y, unsigned bufen) {
    plat::Canvas& p = tu1();
    yongYangshi(p, y, bufen);
    return p;
}

}  // namespace bj
