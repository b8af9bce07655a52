// How the shared procedures reach the active family window: through gongzuozt.dqchuangkou, by control name.
#pragma once
#include "platform/form.h"

namespace bj {

// A family window as the shared frame, the drawing sheet and the output see it: a form whose controls they
// reach by name, with its family, its drawing driver and command entry, and its turn as the active window.
// The family windows themselves (Formbj1hb .. Formbj7hb) derive from it.
class FamilyForm : public plat::Form {
public:
    using plat::Form::Form;

    virtual int family() const = 0;
    virtual void bjzkt() = 0;  // the drawing driver
    virtual void azgl() = 0;   // the stored command word through the dispatcher
    // Makes this window the active family window (its state into the shared records).
    virtual void activate() = 0;
    // Keeps this window's state aside while it is the active one: the shared records then belong to no
    // family window until one is activated (see tingkaoChuangkou).
    virtual void tingkao() = 0;
    bool isActive() const;
};

// The active family window as a form, or nullptr while no family window is active.
plat::Form* dqForm();
// The active family window as a form; none raises object variable not set (91).
plat::Form& dq();

}  // namespace bj
