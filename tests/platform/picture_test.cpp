// Pictures are read by what the file holds, whatever its name says.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/errors.h"
#include "support/errors.h"

namespace {

TEST(Picture, EachFormatLoadsByItsContentUnderAnyName) {
    plat::ensureApp();
    QTemporaryDir dir;
    QImage src(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.setPixel(x, y, qRgb(x * 30, y * 50, 200));
    // Qt writes no GIF: the delivered flag picture stands for the format.
    const QString flag = QStringLiteral(KESTRUNE_DATA_DIR "/bjpicture/yychinajt.gif");
    const QImage gif(flag, "gif");
    ASSERT_FALSE(gif.isNull());
    struct Case {
        const char* format;
        const char* names[3];
    };
    const Case cases[] = {
        {"gif", {"a.gif", "a.jpg", "a"}},
        {"jpeg", {"b.jpg", "b.gif", "b.bmp"}},
        {"png", {"c.png", "c.jpg", "c.GIF"}},
        {"bmp", {"d.bmp", "d.png", "d.txt"}},
    };
    for (const Case& c : cases) {
        const bool isGif = std::string(c.format) == "gif";
        QImage want = isGif ? gif : src;
        if (std::string(c.format) == "jpeg") {  // lossy: what the format gives back
            ASSERT_TRUE(src.save(dir.filePath("ref.jpg"), "jpeg"));
            want = QImage(dir.filePath("ref.jpg"), "jpeg");
        }
        for (const char* name : c.names) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QFile::remove(path);
            ASSERT_TRUE(isGif ? QFile::copy(flag, path) : src.save(path, c.format)) << name;
            const plat::Picture p = plat::Picture::load(path.toStdString());
            ASSERT_FALSE(p.isNull()) << name;
            EXPECT_EQ(p.image().convertToFormat(QImage::Format_ARGB32), want.convertToFormat(QImage::Format_ARGB32))
                << name;
        }
    }
    // The first bytes of a known format followed by nothing readable are no picture.
    const QString broken = dir.filePath("broken.png");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GIF89a and nothing more");
    }
    EXPECT_EQ(support::errorOf([&] { plat::Picture::load(broken.toStdString()); }), plat::errInvalidPicture);
}

}  // namespace

namespace {

// The application's style reads the menu bar's overflow arrow itself: the same icon as the stock style's,
// at every size and in every mode it is drawn in.
TEST(Picture, TheMenuBarArrowIsTheStockStylesArrow) {
    plat::ensureApp();
    std::unique_ptr<QStyle> stock(QStyleFactory::create(QStringLiteral("fusion")));
    ASSERT_TRUE(stock);
    const QIcon ours = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon want = stock->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(want.isNull());
    EXPECT_EQ(ours.availableSizes(), want.availableSizes());
    for (int size : {5, 8, 12, 16, 24, 32, 48})
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            EXPECT_EQ(ours.pixmap(size, mode).toImage(), want.pixmap(size, mode).toImage()) << size << " " << mode;
}

}  // namespace
