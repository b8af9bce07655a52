// The one instance of each record of the drawing view and of its neighbours' shared fields.
#include "model/bzqingqiu.h"
#include "model/shubiao.h"
#include "model/wbkcao.h"
#include "model/zbbiao.h"

namespace bj {
Wbkcao wbkcao;
Shubiao shubiao;
Zbbiao zbbiao;
Bzqingqiu bzqingqiu;
}  // namespace bj
