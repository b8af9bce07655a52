/*
 * Builds the shared control template on a fresh form: the drawing frame and the controls on it,
 * the print sheet and scroll bars, the gallery, the parameter page, free text boxes, the
 * command-button bar, a timer and the menus. The helpers single and element0 add a control hidden,
 * the second as element 0 of a control array, and picture adds a hidden, borderless, white picture
 * box. A control added with a container argument is placed inside that container. Creation order
 * matters, because later controls lie in front of earlier ones.
 */
#include "typewin/shell/muban.h"

#include <initializer_list>

#include "platform/form.h"
#include "platform/picturebox.h"
#include "platform/richtextbox.h"
#include "typewin/framework/errlog.h"

namespace bj {

namespace {

using namespace plat;

// Adds one named control, inside the container `in` when one is given, and hides it so that each
// page shows only what it needs.
template <class T>
T& single(Form& f, const char* name, Control* in = nullptr) {
    T& c = f.add<T>(name, in);
    c.setVisible(false);
    return c;
}
// Adds the control as element 0 of the array `name`, hidden in the same way as single.
template <class T>
T& element0(Form& f, const char* name, Control* in = nullptr) {
    T& c = f.addElement<T>(name, 0, in);
    c.setVisible(false);
    return c;
}

// A picture box of the template. Drawing surfaces hold other controls (text boxes, shapes, images).
Control& picture(Form& f, const char* name, Control* in = nullptr) {
    PictureBox& c = f.add<PictureBox>(name, in);
    c.setBorderStyle(0);
    c.setBackColor(vbWhite);
    c.setVisible(false);
    return c;
}

}  // namespace

void jianMuban(Form& f) {
    f.setBackColor(qbColor(15));

    // The drawing frame and what lies on it (positions there are relative to the frame).
    Control& frame = picture(f, "Picframe");
    // These seven picture boxes are children of the frame, so they move and hide with it.
    for (const char* n : {"Picture1", "Picture2", "Picture3", "Picture4", "Picsj", "Picbtl", "Pictext"})
        picture(f, n, &frame);
    single<Shape>(f, "Shapezhi", &frame);
    single<Shape>(f, "Shapedyyl", &frame);
    single<Label>(f, "Labeldaichuan", &frame);
    single<TextBox>(f, "Textbili", &frame).setBorderStyle(0);
    single<Image>(f, "Imatext", &frame);
    // Stretching scales each picture to the image box instead of sizing the box to the picture.
    for (const char* n : {"Imagetext", "Imagetext2", "Imagetext3", "Imagetext4"})
        single<Image>(f, n, &frame).setStretch(true);
    element0<TextBox>(f, "Textbiti", &frame);
    element0<TextBox>(f, "Textbtl", &frame);
    for (const char* n : {"Textpic1", "Textpic2", "Textpic3", "Textpic4", "Textpic5"}) {
        TextBox& t = single<TextBox>(f, n, &frame);
        t.setMultiLine(true);
        t.setBorderStyle(0);
    }
    // Element 0 of the Textpic array is multi-line, but unlike Textpic1..5 it keeps its border.
    element0<TextBox>(f, "Textpic", &frame).setMultiLine(true);
    element0<Shape>(f, "Shapepic", &frame);
    single<Shape>(f, "Shapex", &frame);

    // The print sheet lies on the form: it is shown while the frame is hidden.
    picture(f, "Picdayin");
    single<Shape>(f, "Shapezhix");
    // Both scroll bars sit on the form, not on the frame, so they stay in place while the frame
    // moves.
    single<HScrollBar>(f, "HScroll1");
    single<VScrollBar>(f, "VScroll1");

    // Gallery.
    element0<Shape>(f, "Shapexigmu");
    element0<Image>(f, "Imaxigmu");
    element0<Image>(f, "Imagest");
    element0<Label>(f, "Labgjbt");
    for (const char* n : {"Labgjs", "Labelzubiti", "Labelcasu", "Label1", "Labcsxh", "Labelzhihao", "Labeltzfx"})
        single<Label>(f, n);

    // Parameter page.
    Image& images = single<Image>(f, "Images");
    images.setStretch(true);
    single<Image>(f, "Imaslt");
    element0<Image>(f, "Imagjt");
    element0<Image>(f, "Imazkt");
    element0<Label>(f, "Labelsrcasu");
    element0<Label>(f, "Labsrcs");
    element0<Shape>(f, "sptext");
    element0<TextBox>(f, "Text1");
    element0<CheckBox>(f, "Check1");
    {
        // Locked keeps the help text read-only; setScrollBars is given the value 2.
        RichTextBox& help = single<RichTextBox>(f, "RcText2");
        help.setLocked(true);
        help.setScrollBars(2);
    }
    Frame& zhihao = single<Frame>(f, "Framezhihao");
    // The array's element 0 is placed inside its frame, so elements added to the array belong to
    // the same group.
    element0<OptionButton>(f, "Opzhihao", &zhihao);
    element0<Label>(f, "Labzhihao", &zhihao);
    Frame& tzfx = single<Frame>(f, "Frametzfx");
    element0<OptionButton>(f, "Optzfx", &tzfx);
    element0<Label>(f, "Labtzfx", &tzfx);

    // Free texts and the AutoCAD status box.
    for (const char* n : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Textcad"}) {
        TextBox& t = single<TextBox>(f, n);
        t.setMultiLine(true);
    }

    // The command-button bar and the parameter-page buttons; created last so they lie in front.
    for (const char* n :
         {"Comxiangmuye", "Comhuitu",  "Comshilicanshu", "Comyhcs",    "Comhotu",     "Comsurucasu",  "Comfada",
          "Comsuxi",      "Comzihaji", "Comzihajian",    "Comjgjia",   "Comjgjian",   "Comqupihuitu", "Comyulahuitu",
          "Comsixihuitu", "Comshitu",  "Comshitu2",      "Comxiatu1",  "Comxiatu2",   "Comxiatu3",    "Comxiatu4",
          "Comxiatu5",    "Comxiatu6", "Comxiatu7",      "Comxiatu1a", "Comxiatu2a",  "Comxiatu3a",   "Comzbsj",
          "Comtuxuhao",   "Comquantu", "Comzhutu",       "Comcrtxt",   "Comdayiyula", "Comdayi",      "Comsave",
          "Comsavepm",    "ComCAD",    "Comsuju",        "Comzhebian", "Comkjzk",     "Comdgbtl",     "Comygbtl"})
        single<CommandButton>(f, n);

    // Added directly rather than through single, so no visibility is set on the timer.
    f.add<Timer>("Timer1");

    // Menus: fixed captions, the same in every language.
    struct M {
        const char* name;
        const char* caption;
    };
    // The type menu and the nine menus after it are added without a parent, so each is a top-level
    // menu.
    Menu& leixing = f.addMenu("bjleixing");
    leixing.setCaption("类型");
    for (const M& m : {M{"xiangmu", "项目"}, M{"bjrjsm", "软件说明"}, M{"bjhelp", "帮助"}, M{"zhankaituli", "展开图例"},
                       M{"canshushezhi", "参数设置"}, M{"zhuye", "主页"}, M{"ceshi", "测试"}, M{"ljcad", "连接CAD"},
                       M{"tuichu", "退出"}}) {
        f.addMenu(m.name).setCaption(m.caption);
    }
    Menu& popup = f.addMenu("textcaozuomenu");
    // Hidden, so this menu never shows in the menu bar and its item is reached only as a pop-up.
    popup.setVisible(false);
    // Only the pop-up item is trapped: a failure is logged under the form's name, and the rest of
    // the template is already in place.
    try {
        f.addMenu("deltext", &popup).setCaption("删除文本框");
    } catch (const RuntimeError& e) {
        jilu("  " + f.name() + "/form_load  Err.Number：", e);  // the pop-up menu then offers no item
    }
}

}  // namespace bj
