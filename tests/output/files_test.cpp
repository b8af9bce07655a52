// Files written for the user on a disk that fails: the DXF of a transfer, the PDF in place of a print, the
// bitmap of the drawing and the coordinate listing reach the disk whole or not at all, and the user is told
// which file could not be written and why, never that it was saved.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "coords/formzbsj.h"
#include "fixture.h"
#include "output/baocun.h"
#include "output/cad.h"
#include "output/formdysz.h"
#include "platform/printer.h"
#include "platform/richtextbox.h"
#include "support/paused_write.h"

using namespace bj;
using namespace outtest;

namespace {

struct FilesTest : OutputTest {
    void TearDown() override {
        plat::setWriteFault(std::nullopt);
        OutputTest::TearDown();
    }
    // The files in a folder.
    static int count(const fs::path& folder) {
        int n = 0;
        for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
        return n;
    }
    static std::string why(plat::FileWriteError::Why w) {
        switch (w) {
        case plat::FileWriteError::Why::DiskFull: return "t1341";
        case plat::FileWriteError::Why::NoPermission: return "t1342";
        case plat::FileWriteError::Why::ReadOnlyFile: return "t1343";
        case plat::FileWriteError::Why::NotAFolder: return "t1344";
        case plat::FileWriteError::Why::NoFolder: return "t1345";
        default: return "t1346";
        }
    }
    // Picdayin as set up here is the sheet the window shows: composed on its drawing page.
    static void composed() {
        gongzuozt.chuangkouzhuangtai = kPageDrawing;
        dayinsz.dayintuhecheng = 1;
    }
    // A composed A4 landscape sheet with a line on it in window w.
    static void a4Sheet(FamilyWindow& w) {
        plat::PictureBox& dy = w.pictureBox("Picdayin");
        dy.move(0, 0, 4000, 3000);
        dy.canvas().Line(0, 0, 4000, 3000, 0);
        composed();
        tuzhizt.zhikuan = 297;
        tuzhizt.zhigao = 210;
    }
    void outline() {
        lunkuo.lkx[2] = 100;
        lunkuo.lky[3] = 50;
        lunkuo.lkqidian[1] = 1, lunkuo.lkzhongdian[1] = 2;
        lunkuo.lkqidian[2] = 2, lunkuo.lkzhongdian[2] = 3;
    }
    // Every save ready in window w: a drawing for the bitmap, a composed A4 sheet for the print, a line in the
    // listing. Returns the listing.
    static Formzbsj& everySaveReady(FamilyWindow& w) {
        w.control("Picture1").move(0, 0, 1500, 900);
        a4Sheet(w);
        Formzbsj& z = formzbsj().get();
        z.get<plat::RichTextBox>("RcTxt1").setText("  A1      0           0\r\n");
        return z;
    }
};

using Why = plat::FileWriteError::Why;

// The DXF of a transfer on a disk that fills at once or after 4096 bytes, in a folder that refuses the new
// file (read-only: made by the seam, as the tests may run as the administrator, who writes anyway), in a
// documents folder that is a file or lies under one: no drawing file, nothing opened, and one message that
// names the file or folder and the cause instead of a CAD program that would not start.
TEST_F(FilesTest, ADxfThatCannotBeWrittenIsNamedWithItsCause) {
    plat::setCadFactory({});
    window();
    outline();
    plat::writeBytes((dir / "afile").string(), "x");
    struct Case {
        std::string folder;
        std::optional<plat::WriteFault> fault;
        Why why;
        bool namesFolder;
    };
    const std::string out = (dir / "out").string();
    const Case cases[] = {
        {out, plat::WriteFault{plat::WriteStep::Write, 0, ENOSPC}, Why::DiskFull, false},
        {out, plat::WriteFault{plat::WriteStep::Write, 4096, ENOSPC}, Why::DiskFull, false},
        {out, plat::WriteFault{plat::WriteStep::Close, 0, ENOSPC}, Why::DiskFull, false},
        {out, plat::WriteFault{plat::WriteStep::Open, 0, EACCES}, Why::NoPermission, false},
        {(dir / "afile").string(), std::nullopt, Why::NotAFolder, true},
        {(dir / "afile" / "Documents").string(), std::nullopt, Why::NotAFolder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        boxes.clear();
        opened.clear();
        cadzt = Cadzt{};
        plat::setCadOutputDir(c.folder);
        plat::setWriteFault(c.fault);
        cadzubitu(2, 0);
        plat::setWriteFault(std::nullopt);
        ASSERT_EQ(boxes.size(), 1u);
        const std::string& m = boxes[0].prompt;
        if (c.namesFolder) {
            EXPECT_EQ(m, "t1340" + c.folder + "\r\n" + why(c.why));
        } else {
            EXPECT_EQ(m.rfind("t1340" + out + "/bjcad-", 0), 0u) << m;
            EXPECT_NE(m.find(".dxf\r\n" + why(c.why)), std::string::npos) << m;
        }
        EXPECT_EQ(boxes[0].title, "t216");
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(count(dir / "out"), 0);
    }
    // The disk has room again: the next transfer writes its file whole.
    boxes.clear();
    plat::setCadOutputDir(out);
    cadzubitu(2, 0);
    // One message, naming the file the transfer wrote.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt.find("t1340"), std::string::npos) << boxes[0].prompt;
    EXPECT_NE(boxes[0].prompt.find(plat::lastCadFile()), std::string::npos) << boxes[0].prompt;
    EXPECT_EQ(plat::readDxf(plat::lastCadFile()).size(), 2u);
    EXPECT_EQ(count(dir / "out"), 1);
}

// No printer: the sheet's PDF is complete in memory and reaches the disk through the checked writer; on a
// full disk the user is told the print did not finish, which file and why, and no PDF (nor a piece of one)
// is left; with room it is a whole PDF and the user is told where.
TEST_F(FilesTest, APdfInPlaceOfAPrintIsWholeOrNotThereAndTheUserIsTold) {
    plat::setPrinter(nullptr);
    ASSERT_FALSE(plat::printer().available()) << "a printer of the machine is in force";
    a4Sheet(window());
    const std::string pdf = (dir / "out" / "sheet.pdf").string();
    saveAnswer = (dir / "out" / "sheet").string();
    for (size_t after : {size_t{0}, size_t{1000}}) {
        boxes.clear();
        plat::setWriteFault(plat::WriteFault{plat::WriteStep::Write, after, ENOSPC});
        formdysz().get().commandButton("Comqure").onClick();
        plat::setWriteFault(std::nullopt);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].prompt, "t1272\r\nt1274\r\nt1340" + pdf + "\r\nt1341");
        EXPECT_EQ(count(dir / "out"), 0);
    }
    boxes.clear();
    formdysz().get().commandButton("Comqure").onClick();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "t1276\r\n" + pdf);
    const std::string bytes = plat::readBytes(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF", bytes.size() - 8), std::string::npos);
    formdysz().unload();
}

// The bitmap of the drawing and the coordinate listing: a full disk and a folder under a file are told
// with the file and the cause, and nothing is left.
TEST_F(FilesTest, ABitmapAndAListingThatCannotBeWrittenAreNamed) {
    FamilyWindow& w = window();
    w.control("Picture1").move(0, 0, 1500, 900);
    plat::writeBytes((dir / "afile").string(), "x");
    Formzbsj& z = formzbsj().get();
    z.get<plat::RichTextBox>("RcTxt1").setText("  A1      0           0\r\n");
    struct Case {
        std::string typed;
        std::optional<plat::WriteFault> fault;
        Why why;
    };
    const auto run = [&](const std::string& written, const auto& save) {
        for (const Case& c : {Case{"out/x", plat::WriteFault{plat::WriteStep::Write, 30, ENOSPC}, Why::DiskFull},
                              Case{"afile/x", std::nullopt, Why::NotAFolder}}) {
            boxes.clear();
            saveAnswer = (dir / c.typed).string();
            plat::setWriteFault(c.fault);
            save();
            plat::setWriteFault(std::nullopt);
            ASSERT_EQ(boxes.size(), 1u) << c.typed;
            const std::string file = (dir / c.typed).string() + written;
            EXPECT_EQ(boxes[0].prompt, "t1340" + file + "\r\n" + why(c.why));
            EXPECT_EQ(count(dir / "out"), 0);
        }
    };
    run(".bmp", [] { savepm(); });
    run(".rtf", [&] { z.menu("savefile").onClick(); });
    formzbsj().unload();
}

// A long name the file system takes is saved, Chinese too (the dialog's name with the extension the save
// adds: 77 Chinese characters and more): the bitmap, the listing and the PDF in place of a print. One byte
// more than the file system takes is refused, and the message says the name is too long.
TEST_F(FilesTest, ALongNameIsSavedAndOneTooLongIsToldSo) {
    plat::setPrinter(nullptr);
    ASSERT_FALSE(plat::printer().available()) << "a printer of the machine is in force";
    FamilyWindow& w = window();
    Formzbsj& z = everySaveReady(w);
    // Chinese characters (three bytes each) and letters, n bytes in all.
    const auto stem = [](size_t n) {
        std::string s;
        while (s.size() + 3 <= n) s += "图";
        while (s.size() < n) s += 'x';
        return s;
    };
    struct Route {
        std::string ext;
        std::function<void()> save;
        std::string toldSaved;  // the message of a save that went well
    };
    const Route routes[] = {
        {".bmp", [] { savepm(); }, ""},
        {".rtf", [&] { z.menu("savefile").onClick(); }, ""},
        {".pdf", [&] { formdysz().get().commandButton("Comqure").onClick(); }, "t1276\r\n"},
    };
    for (const Route& r : routes) {
        for (const size_t n : {size_t{246}, size_t{254}, size_t{255}, size_t{256}}) {
            SCOPED_TRACE(r.ext + ", " + std::to_string(n) + " bytes");
            for (const auto& e : fs::directory_iterator(dir / "out")) fs::remove(e.path());
            boxes.clear();
            const fs::path typed = dir / "out" / stem(n - r.ext.size());
            saveAnswer = typed.string();
            r.save();
            const std::string file = typed.string() + r.ext;
            if (n <= 255) {
                EXPECT_TRUE(fs::is_regular_file(file));
                EXPECT_EQ(count(dir / "out"), 1);
                if (r.toldSaved.empty()) {
                    EXPECT_TRUE(boxes.empty()) << boxes.front().prompt;
                } else {
                    ASSERT_EQ(boxes.size(), 1u);
                    EXPECT_EQ(boxes[0].prompt, r.toldSaved + file);
                }
            } else {
                EXPECT_EQ(count(dir / "out"), 0);
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_NE(boxes[0].prompt.find("t1340" + file + "\r\nt1347"), std::string::npos) << boxes[0].prompt;
            }
        }
    }
    formdysz().unload();
    formzbsj().unload();
}

// A DXF, PDF, bitmap or listing whose write a kill or a power cut cut off left its temporary beside the
// file, as large as it: the next write of that file removes it; for the drawings, each written once under a
// name of its own, the next transfer. Files of the user's that only look like temporaries (the names earlier
// versions gave) stay.
TEST_F(FilesTest, TemporariesOfWritesCutOffGoAtTheNextWrite) {
    plat::setCadFactory({});
    plat::setPrinter(nullptr);
    ASSERT_FALSE(plat::printer().available()) << "a printer of the machine is in force";
    FamilyWindow& w = window();
    outline();
    Formzbsj& z = everySaveReady(w);
    const fs::path out = dir / "out";
    plat::setCadOutputDir(out.string());
    struct Case {
        std::string file;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"bjcad-20260101-120000-1.dxf", [] { cadzubitu(2, 0); }},
        {"sheet.pdf", [&] { formdysz().get().commandButton("Comqure").onClick(); }},
        {"x.bmp", [] { savepm(); }},
        {"zb.rtf", [&] { z.menu("savefile").onClick(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
        const std::string stale = support::leftByAKilledWrite((out / c.file).string(), std::string(20000, 'h'));
        ASSERT_TRUE(fs::is_regular_file(stale));
        const std::vector<std::string> kept = {c.file + ".tmp1", c.file + ".tmp999999999",
                                               "bjcad-notes.dxf.tmp999999999", "plan.dxf.tmp999999999",
                                               c.file + ".tmp999999999.bak"};
        for (const std::string& n : kept) plat::writeBytes((out / n).string(), "user's");
        saveAnswer = (out / fs::path(c.file).stem()).string();
        boxes.clear();
        c.write();
        EXPECT_FALSE(fs::exists(stale));
        for (const std::string& n : kept) EXPECT_EQ(plat::readBytes((out / n).string()), "user's") << n;
        EXPECT_EQ(count(out), static_cast<int>(kept.size()) + 1);  // and the file written
    }
    formdysz().unload();
    formzbsj().unload();
}

// The saved listing keeps its columns by tab stops where its blanks set them for 宋体 (a word processor
// without 宋体 substitutes a font whose blanks and digits are narrower or wider).
TEST_F(FilesTest, TheSavedListingKeepsItsColumnsByTabStops) {
    window();
    Formzbsj& z = formzbsj().get();
    z.get<plat::RichTextBox>("RcTxt1").setText("  A1      0           81.05\r\n");
    saveAnswer = (dir / "out" / "zb").string();
    z.menu("savefile").onClick();
    const std::string rtf = plat::readBytes((dir / "out" / "zb.rtf").string());
    EXPECT_NE(rtf.find("\\tx200\\tx1000\\tx2200 \\tab "), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("A1\\tab 0\\tab 81.05"), std::string::npos) << rtf;
    formzbsj().unload();
}

}  // namespace
