// The shared records of the application shell and the start values' neighbours.
#include "model/biaotilan.h"
#include "model/cadzt.h"
#include "model/dayinsz.h"
#include "model/mulu.h"
#include "model/pingmu.h"
#include "model/shezhixiang.h"
#include "model/tuli.h"
#include "model/tuzhizt.h"
#include "model/yonghucanshu.h"
#include "model/ziti.h"

namespace bj {

Shezhixiang shezhixiang;
std::string zhuyewangzhi;
int fuzhukuangkaiguan = 0;
Pingmu pingmu;
Mulu mulu;
Yonghucanshu yonghucanshu;
Tuli tuli;
Tuzhizt tuzhizt;
Ziti ziti;
Biaotilan biaotilan;
Dayinsz dayinsz;
Cadzt cadzt;

}  // namespace bj
