// The one instance of each shared record; they live for the whole run.
#include "model/canshukuai.h"
#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"

namespace bj {
Gongzuozt gongzuozt;
Canshukuai canshukuai;
Yuyanwenzi yuyanwenzi;
Cuowujl cuowujl;
}  // namespace bj
