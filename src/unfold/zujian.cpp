#include "unfold/zujian.h"

#include "model/gongzuozt.h"
#include "typewin/framework/errlog.h"

namespace bj::unfold {

namespace {
template <class Hua>
void guocheng(int jiazu, const catalogue::Row& canshu, Chongsuan chongsuan, Hua hua) {
    if (gongzuozt.chuangkouzhuangtai == kPageGallery) {
        catalogue::run(jiazu, canshu);
        return;
    }
    ErrorTrap t(catalogue::locationText(jiazu, canshu), Handler::RecordErrchul);
    if (gongzuozt.chongsuan == kRecomputePending || gongzuozt.chongsuan == kRecomputeAsked) {
        if (!chongsuan(t)) return;
    }
    hua(t);
}
}  // namespace

void zujianGuocheng(int jiazu, const catalogue::Row& canshu, Chongsuan chongsuan, Shitu shitu) {
    guocheng(jiazu, canshu, chongsuan, shitu);
}

void zujianGuocheng(int jiazu, const catalogue::Row& canshu, Chongsuan chongsuan, std::initializer_list<Shitu> shitu) {
    guocheng(jiazu, canshu, chongsuan, [&](ErrorTrap& t) {
        const int n = gongzuozt.dqshitu;
        if (n >= 0 && n < static_cast<int>(shitu.size())) shitu.begin()[n](t);
    });
}

}  // namespace bj::unfold
