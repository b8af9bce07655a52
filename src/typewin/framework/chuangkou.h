// How the shared procedures reach the active family window: through gongzuozt.dqchuangkou, by control name.
#pragma once
#include "platform/form.h"

namespace bj {

// The active family window as a form, or nullptr while no family window is active.
plat::Form* dqForm();
// The active family window as a form; none raises object variable not set (91).
plat::Form& dq();

}  // namespace bj
