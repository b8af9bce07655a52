#include "shell/shezhi.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "model/biaotilan.h"
#include "model/cadzt.h"
#include "model/shezhixiang.h"
#include "model/yuyanwenzi.h"
#include "platform/seams.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/profile.h"
#include "typewin/framework/errlog.h"

namespace bj {

namespace {
// While the start-up reads its settings, the defaults of missing keys are gathered here and written in one
// go (each write of the file waits for the disk); null at any other time.
std::vector<ProfileKey>*& morenDaixie() {
    static std::vector<ProfileKey>* p = nullptr;
    return p;
}
}  // namespace

std::string appprofilename(const std::string& name) {
    std::string path;
    ErrorTrap t("  xiruducumod/appprofilename   Err.Number：");
    t([&] { path = plat::joinPath(plat::appPath(), name + ".ini"); });
    return path;
}

std::string shezhiPath() { return plat::joinPath(plat::appPath(), "bjshezhi.ini"); }

std::string getinis(const std::string& section, const std::string& key, const std::string& def) {
    ErrorTrap t("  xiruducumod/getinis   Err.Number：");
    std::string path, value;
    t([&] { path = appprofilename(shezhixiang.peizhiming); });
    t([&] { value = getPrivateProfileString(section, key, "", 144, path); });
    if (plat::Len(value) < 1) {
        if (morenDaixie()) morenDaixie()->push_back({section, key, def, true});
        else t([&] { writePrivateProfileStrings({{section, key, def, true}}, path); });
        return def;
    }
    return value;
}

void xieShezhi(const std::string& section, const std::string& key, const std::string& value) {
    writePrivateProfileString(section, key, value, shezhiPath());
}

void duBiaotilanZihao(ErrorTrap& trap) {
    const std::string path = appprofilename(shezhixiang.peizhiming);
    const YiciDu yici(path);
    for (int i = 1; i <= biaotilan.btlgeshu; ++i) {
        trap([&] {
            // A size is a row-height table index later: keep it inside the table even when the file is odd.
            biaotilan.btlzihao[i] = kBtlZihaoMin;
            const double v = plat::Val(getPrivateProfileString("biaotilanzihao", std::to_string(i), "10", 256, path));
            const double clamped = std::clamp(v, kBtlZihaoMin, kBtlZihaoMax);
            biaotilan.btlzihao[i] = plat::CLng(clamped);
        });
    }
}

void duShezhiXiang(ErrorTrap& trap) {
    trap([] { shezhixiang.peizhiming = "bjshezhi"; });
    // A write cut off by a kill or a power cut in an earlier run left its temporary beside the file.
    trap([] { plat::removeStaleTemporaries(appprofilename(shezhixiang.peizhiming)); });
    // Made by an earlier run with an umask that kept it from the folder's other users: theirs again.
    trap([] { plat::shareWithFolder(appprofilename(shezhixiang.peizhiming)); });
    std::optional<YiciDu> yici;
    trap([&] { yici.emplace(appprofilename(shezhixiang.peizhiming)); });
    std::vector<ProfileKey> daixie;
    struct Daixie {
        explicit Daixie(std::vector<ProfileKey>& d) { morenDaixie() = &d; }
        ~Daixie() { morenDaixie() = nullptr; }
    };
    std::optional<Daixie> shouji(daixie);
    trap([] { shezhixiang.shoucicadsz = plat::CByte(plat::Val(getinis("qidong", "shoucicad", ""))); });
    trap([] { zhuyewangzhi = getinis("wangzhi", "yueheng", ""); });
    trap([] { shezhixiang.kaijidonghuasz = getinis("qidong", "kaijidonghua", ""); });
    trap([] { shezhixiang.guanjidonghuasz = getinis("qidong", "guanjidonghua", ""); });
    trap([] {
        // Only the two Chinese tables are ever filled: any other language would start without a caption.
        const uint8_t v = plat::CByte(plat::Val(getinis("yuyan", "ztyuyan", "")));
        yuyanwenzi.yuyanhao = v <= 1 ? v : 0;
    });
    trap([] {
        // The index picks a version label and a link name later: a value beyond the last one means none.
        const uint8_t v = plat::CByte(plat::Val(getinis("CADbanben", "banbenxuhao", "")));
        cadzt.cadbanbenhao = std::min<uint8_t>(v, kCadBanbenMax);
    });
    shouji.reset();
    if (!daixie.empty()) trap([&] { writePrivateProfileStrings(daixie, appprofilename(shezhixiang.peizhiming)); });
}

void xieBiaotilanZihao(ErrorTrap& trap) {
    const std::string path = shezhiPath();
    // One write: each write may wait for another run's lock.
    std::vector<ProfileKey> keys;
    for (int i = 1; i <= biaotilan.btlgeshu; ++i)
        trap([&] { keys.push_back({"biaotilanzihao", std::to_string(i), plat::CStr(biaotilan.btlzihao[i])}); });
    trap([&] {
        if (!writePrivateProfileStrings(keys, path)) plat::raiseError(plat::errPathFileAccess);
    });
    // The run's last write of the file: what it could not write would be lost without a word.
    if (!keptProfileKeys(path).empty())
        trap([&] { plat::MsgBox(texts(1340) + path + "\r\n" + texts(1364), plat::vbExclamation, texts(135)); });
}

}  // namespace bj
