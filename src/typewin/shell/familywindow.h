// The family window: one class built from the shared control template, with a traits record for what
// differs between the seven families. Its instances are Formbj1hb .. Formbj7hb.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "typewin/framework/chuangkou.h"
#include "typewin/framework/chuangkouzt.h"

namespace bj {

// What differs between the family windows.
struct FamilyTraits {
    int family = 0;
    const char* formName = "";    // "Formbj1hb"
    int captionText = 0;          // texts(n) of the window caption
    bool captionBlank = true;     // the caption starts with one blank
    int16_t rows = 0;             // parameter rows (cshangshu)
    const char* loadWhere = "";   // location text of the load handler
    bool loadErrchul = false;     // the load handler's trap also calls errchul
    const char* bjzktWhere = "";  // location text of the drawing driver
    bool bjzktErrchul = false;    // the drawing driver's trap also calls errchul
    bool hideXiangmuye = true;    // the load hides the gallery page button
    bool picframeByPage = false;  // the drawing driver shows the frame on the drawing pages itself
    bool dyylShowsBtl = false;    // the print-preview page first shows the title block and sheet outline
    // Handlers the window binds (a control without one does nothing when used).
    bool xiatu567 = false, xiatu1a = false, shitu2 = false, kjzk = false, xiangmuye = false, zhutu = false,
         jgjia = false;
};

// Family f, 1..7; raises 9 outside.
const FamilyTraits& familyTraits(int f);

class FamilyWindow : public FamilyForm {
public:
    explicit FamilyWindow(const FamilyTraits& t);
    ~FamilyWindow() override;

    const FamilyTraits& traits() const { return t_; }
    int family() const override { return t_.family; }

    // ---- public operations ----
    void azgl() override;   // the stored command word through the dispatcher
    void bjzkt() override;  // the drawing driver
    void dyyl();            // the print-preview page

    // The component of the last completed drawing driver run.
    uint8_t shangcizileixinghao = 0;

    // Makes this window the active family window: the shared records take its state and the window that
    // was active keeps its own until it is activated again.
    void activate() override;
    void tingkao() override;

private:
    void formLoad();
    void bindEvents();
    void saveState();
    void restoreState();
    // Wraps an event handler: the window becomes active first.
    template <class F>
    auto guarded(F f);

    const FamilyTraits& t_;
    // The window's state while another window is active (or none is); empty until it first leaves.
    std::unique_ptr<ChuangkouZhuangtai> saved_;
    bool loadDone_ = false;
};

// The family-5 window also exposes its ninth component procedure, the family-7 window the section view of
// its first component.
class Formbj5hb : public FamilyWindow {
public:
    Formbj5hb();
    void a509();
};
class Formbj7hb : public FamilyWindow {
public:
    Formbj7hb();
    void yuanpoumian();
};

// The window of family f (1..7), made and loaded on first use; the one instance until it unloads.
FamilyWindow& familyWindow(int f);
// The window of family f if it is loaded, else nullptr.
FamilyWindow* loadedFamilyWindow(int f);
// Shows the window of family f modeless and maximised and makes it the active family window.
void showFamilyWindow(int f);
// Lets the main window's family labels open the family windows (start-up).
void installFamilyWindows();

}  // namespace bj
