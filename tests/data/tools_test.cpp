// The build-time writers: the GIF encoder (pixel-exact through Qt's reader) and the code-page step that
// must stop the build on a character GBK cannot hold.
#include "../../tools/gifwriter.cpp"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

QImage paletteImage(int w, int h, unsigned seed, int colours) {
    const QVector<QRgb> pal = gifw::palette();
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, pal[static_cast<int>(rng() % static_cast<unsigned>(colours))]);
    return img;
}

TEST(GifWriter, RoundTripsThroughQtPixelForPixel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        int w, h, colours;
    } cases[] = {{1, 1, 1}, {7, 3, 2}, {96, 72, 5}, {300, 200, 256}, {640, 33, 40}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "/" + std::to_string(c.colours));
        // Random pixels over many colours overflow the 4096-entry code table, so clears are exercised.
        const QImage src = paletteImage(c.w, c.h, seed++, c.colours);
        const QString path = dir.filePath("t.gif");
        ASSERT_TRUE(gifw::write(path, {src}));
        QImageReader r(path);
        const QImage back = r.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), src.size()) << r.errorString().toStdString();
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) ASSERT_EQ(back.pixel(x, y), src.pixel(x, y)) << x << "," << y;
    }
}

TEST(GifWriter, AnimationKeepsEveryFrame) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.gif");
    std::vector<QImage> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(paletteImage(40, 30, 100 + i, 216));
    ASSERT_TRUE(gifw::write(path, frames, 10));
    QImageReader r(path);
    EXPECT_TRUE(r.supportsAnimation());
    for (int i = 0; i < 4; ++i) {
        const QImage f = r.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(f.isNull()) << "frame " << i;
        EXPECT_EQ(f.pixel(5, 5), frames[i].pixel(5, 5));
        EXPECT_EQ(f.pixel(39, 29), frames[i].pixel(39, 29));
    }
    EXPECT_TRUE(r.read().isNull());
    EXPECT_FALSE(gifw::write(path, {}));
}

// Runs the text step of the data build on one source; returns its exit status.
int convert(const std::filesystem::path& in, const std::filesystem::path& out, bool traditional) {
    const std::string script = std::string(KESTRUNE_SOURCE_DIR) + "/data/cmake/gbk_text.cmake";
    std::string cmd =
        "cmake -DIN=" + in.string() + " -DOUT=" + out.string() + " -DOPENCC=opencc -DICONV=iconv -DONLY_ENTRIES=ON";
    if (traditional)
        cmd += " -DTRADITIONAL=ON -DOVERRIDES=" + std::string(KESTRUNE_SOURCE_DIR) + "/data/src/ft_overrides.txt";
    cmd += " -P " + script + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

TEST(TextBuild, CharacterOutsideGbkStopsTheBuildAndCommentsAreDropped) {
    if (std::system("cmake --version >/dev/null 2>&1") != 0 || std::system("iconv --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cmake or iconv not on PATH";
    QTemporaryDir dir;
    const std::filesystem::path base = dir.path().toStdString();
    {
        std::ofstream(base / "good.txt") << "说明行\n#5 圆管内径\n#6 为启动\n#7 被复制到\n";
        std::ofstream(base / "bad.txt") << "#5 圆管\xF0\x9F\x98\x80\n";  // an emoji: no GBK code
    }
    EXPECT_NE(convert(base / "bad.txt", base / "bad.gbk", false), 0);
    EXPECT_FALSE(std::filesystem::exists(base / "bad.gbk"));

    ASSERT_EQ(convert(base / "good.txt", base / "good.gbk", false), 0);
    std::ifstream g(base / "good.gbk", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("#5 ", 0), 0u) << "the comment line must be gone";
    EXPECT_NE(bytes.find("\r\n#6 "), std::string::npos);

    if (std::system("opencc --version >/dev/null 2>&1") == 0 || std::system("command -v opencc >/dev/null") == 0) {
        ASSERT_EQ(convert(base / "good.txt", base / "good.ft", true), 0);
        std::ifstream t(base / "good.ft", std::ios::binary);
        const std::string ft((std::istreambuf_iterator<char>(t)), std::istreambuf_iterator<char>());
        // The override turns OpenCC's 爲 and 啓 into the usual 為 and 啟.
        const std::string u = plat::fromGbk(ft);
        EXPECT_NE(u.find("#5 圓管內徑"), std::string::npos) << u;
        EXPECT_NE(u.find("#6 為啟動"), std::string::npos) << u;
        // OpenCC reads 被复 as one word and leaves 制: the override makes it 複製 (copied).
        EXPECT_NE(u.find("#7 被複製到"), std::string::npos) << u;
    }
}

}  // namespace
