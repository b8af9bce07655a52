/*
 * Records and reports errors. jilu appends a line to the run's log and counts it, and jiluGaozhi
 * also counts what was reported. errchul flags the message and notes the failing step, errtishi
 * shows the flagged messages and clears them, and ErrorTrap routes each error through its handler
 * kind. wenjianShibai turns a failed file write into a message text.
 */
#include "typewin/framework/errlog.h"

#include <limits>

#include "model/cuowujl.h"
#include "model/gongzuozt.h"
#include "model/yuyanwenzi.h"
#include "platform/seams.h"

namespace bj {

void jilu(std::string_view weizhi, int number, std::string_view description, int dots) {
    Cuowujl& c = cuowujl;
    c.errweizhi.assign(weizhi);
    c.errbianhao = number;
    // errn stops at the int32 maximum instead of wrapping. Past kErrJiluShangxian, the location,
    // number and count still change, but neither errsthao nor errjilu grows.
    if (c.errn < std::numeric_limits<int32_t>::max()) ++c.errn;
    if (c.errn > kErrJiluShangxian) return;
    // A dots value below 1 becomes one dot: number 13 with dots 0 appends "13.".
    c.errsthao += std::to_string(number) + std::string(static_cast<size_t>(dots < 1 ? 1 : dots), '.');
    c.errjilu += c.errweizhi;
    // Negative numbers take the blank's place with their sign.
    c.errjilu += number < 0 ? std::to_string(number) : " " + std::to_string(number);
    c.errjilu += "---";
    c.errjilu += description;
    c.errjilu += "\r\n";
}

void jiluGaozhi(std::string_view weizhi, int number, std::string_view description) {
    const int32_t yuanlai = cuowujl.errn;
    jilu(weizhi, number, description);
    // Only an error jilu actually counted adds here, so weigaoShu (errn minus errgaozhi) counts
    // the logged errors that were not reported.
    if (cuowujl.errn != yuanlai) ++cuowujl.errgaozhi;
}

void jiluGaozhi(std::string_view weizhi, const plat::RuntimeError& e) {
    jiluGaozhi(weizhi, e.number(), e.description());
}

int32_t weigaoShu() { return cuowujl.errn - cuowujl.errgaozhi; }

void errchul() {
    // Each statement is trapped on its own: a failure here is recorded and the next statement still runs.
    ErrorTrap t("  modggsub/errchul   Err.Number：");
    Cuowujl& c = cuowujl;
    t([&] {
        if (c.jisuanzhong == 0) {
            gongzuozt.chuangkouzhuangtai = kPageParameters;
            c.errxiaoxi1 = 1;
        } else {
            c.errxiaoxi2 = 1;
        }
    });
    t([&] {
        if (c.errxiaoxi1 == 1 || c.errxiaoxi2 == 1) {
            c.errjisuan = 1;
            const int v = gongzuozt.dqshitu;
            // Only views 0 to 6 get a step text; other views get only the flag.
            if (v >= 0 && v <= 6) {
                c.errbuzhou[v] = texts(189) + std::to_string(gongzuozt.leixinghao) + "－" + texts(186) +
                                 std::to_string(gongzuozt.zileixinghao) + "－" + texts(114) + std::to_string(v) + " " +
                                 texts(190) + "\r\n";
            }
        }
    });
}

std::string wenjianShibai(const plat::RuntimeError& e, const std::string& path) {
    using Why = plat::FileWriteError::Why;
    const auto* f = dynamic_cast<const plat::FileWriteError*>(&e);
    std::string why;
    // A plain RuntimeError takes the Other case, which appends its number to text 1346.
    switch (f ? f->why() : Why::Other) {
    case Why::DiskFull: why = texts(1341); break;
    case Why::NoPermission: why = texts(1342); break;
    case Why::FileNoPermission: why = texts(1348); break;
    case Why::ReadOnlyFile: why = texts(1343); break;
    case Why::ForeignLink:
        // The file the user was saving, then the part of its name another account made, and what to do.
        return texts(1340) + path + "\r\n" + texts(1385) + f->path() + "\r\n" + texts(1384);
    case Why::KeptForItsOwner: why = texts(1352); break;
    case Why::SecondName: why = texts(1353); break;
    case Why::NarrowerThanFolder: why = texts(1386); break;
    case Why::JournalNamesTaken: why = texts(1388); break;
    case Why::NotAFolder: why = texts(1344); break;
    case Why::NoFolder: why = texts(1345); break;
    case Why::NameTooLong: why = texts(1347); break;
    case Why::Other: why = texts(1346) + std::to_string(e.number()); break;
    }
    return texts(1340) + (f ? f->path() : path) + "\r\n" + why;
}

void errtishi() {
    Cuowujl& c = cuowujl;
    if (c.errxiaoxi1 == 1) plat::MsgBox(texts(191), plat::vbCritical, texts(135));
    if (c.errxiaoxi2 == 1) plat::MsgBox("在" + c.errweizhi + texts(192), plat::vbCritical, texts(135));
    // Both flags are cleared after showing, so a message appears again only after a later errchul
    // sets it.
    c.errxiaoxi1 = 0;
    c.errxiaoxi2 = 0;
}

void ErrorTrap::fail(int number) {
    // The description is looked up only while the log still keeps entries.
    handle(number, cuowujl.errn < kErrJiluShangxian ? plat::errorDescription(number) : std::string());
}

void ErrorTrap::handle(int number, const std::string& description) {
    switch (handler_) {
    case Handler::Record: jilu(weizhi_, number, description, dots_); break;
    case Handler::RecordErrchul:
        jilu(weizhi_, number, description, dots_);
        errchul();
        break;
    case Handler::ErrchulOnly: errchul(); break;
    // EndAtOnce logs nothing; it only marks the trap ended, which the caller checks to stop.
    case Handler::EndAtOnce: ended_ = true; break;
    }
}

void installEventErrorSink() {
    plat::setUnhandledErrorSink([](int number, const std::string& description, const std::string& where) {
        // Errors that no trap caught get a location text in the usual frame: two blanks, the where
        // text, then three blanks.
        jilu("  " + where + "   Err.Number：", number, description);
    });
}

}  // namespace bj
