#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include "platform/app.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/richtextbox.h"

using plat::RichTextBox;

namespace {

struct Box : ::testing::Test {
    void SetUp() override {
        plat::ensureApp();
        form = std::make_unique<plat::Form>("formhelp");
        box = &form->add<RichTextBox>("RcTxt1");
        box->move(0, 0, 6000, 3000);
        edit = static_cast<QTextEdit*>(box->widget());
    }
    std::unique_ptr<plat::Form> form;
    RichTextBox* box = nullptr;
    QTextEdit* edit = nullptr;
};

}  // namespace

TEST_F(Box, InsertedTextShowsWithItsFormatAndTheCaretAtTheStart) {
    EXPECT_EQ(&form->get<RichTextBox>("rctxt1"), box);  // reached by name like every control
    int changes = 0;
    box->onChange = [&] { ++changes; };
    box->setText("");
    box->setSelFontSize(20);
    box->setSelColor(plat::RGB(0, 0, 255));
    box->setSelText("  Title\r\n");
    box->setSelColor(plat::qbColor(0));
    box->setSelFontSize(14);
    box->setSelText("help line\r\n");
    box->setSelText("\r\n\r\n");
    box->setSelStart(0);

    EXPECT_EQ(box->text(), "  Title\r\nhelp line\r\n\r\n\r\n");
    EXPECT_EQ(edit->toPlainText().toStdString(), "  Title\nhelp line\n\n\n");
    EXPECT_EQ(edit->textCursor().position(), 0);
    EXPECT_GE(changes, 4);
    const QTextBlock first = edit->document()->begin();
    const QTextCharFormat f = first.begin().fragment().charFormat();
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    const int px20 = f.intProperty(QTextFormat::FontPixelSize);
    const int px14 = first.next().begin().fragment().charFormat().intProperty(QTextFormat::FontPixelSize);
    EXPECT_GT(px20, px14);
    EXPECT_EQ(box->selFontSize(), 20);
}

TEST_F(Box, UserEditsReachTheModelUnlessLocked) {
    box->setText("ab\r\ncd");
    box->setSelStart(4);  // before "c": model counts the break as two
    EXPECT_EQ(edit->textCursor().position(), 3);
    edit->textCursor().insertText("X");  // the user types
    EXPECT_EQ(box->text(), "ab\r\nXcd");
    EXPECT_EQ(box->selStart(), 5);
    // The user's caret moves: SelStart follows in model characters.
    QTextCursor c = edit->textCursor();
    c.setPosition(1);
    c.setPosition(5, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    EXPECT_EQ(box->selStart(), 1);
    EXPECT_EQ(box->selText(), "b\r\nXc");

    box->setLocked(true);
    EXPECT_TRUE(edit->isReadOnly());
    box->setSelStart(0);
    box->setSelText("program ");  // the program still writes into a locked box
    EXPECT_EQ(box->text(), "program ab\r\nXcd");
}

TEST_F(Box, LoadAndSaveFiles) {
    box->setText("RichTextBox1");
    try {
        box->loadFile("/nonexistent-folder-for-test/none.rtf");
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_TRUE(e.number() == 53 || e.number() == 76);
    }
    EXPECT_EQ(box->text(), "RichTextBox1");  // the placeholder stays
    box->setTextRTF("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1\\fs40 \\'d6\\'d0\\par x}");
    EXPECT_EQ(edit->toPlainText().toStdString(), "中\nx");
    const std::string path = ::testing::TempDir() + "rtb_save.rtf";
    box->saveFile(path);
    auto& other = form->add<RichTextBox>("RcTxt2");
    other.loadFile(path);
    EXPECT_EQ(other.text(), "中\r\nx");
    EXPECT_EQ(other.textRTF(), box->textRTF());
    // The box's font size is the base of its text.
    other.setFontSize(11);
    other.setSelStart(0);
    EXPECT_EQ(other.selFontSize(), 11);
}

// A document's paragraph layout shows: indents, hanging bullets whose text lines up under itself, space
// before and after, centred, right-aligned and justified paragraphs; an edit keeps it.
TEST_F(Box, ParagraphLayoutShows) {
    form->show();
    box->move(0, 0, 6000, 6000);  // 400 x 400 pixels at 15 twips a pixel
    const std::string item = "\\bullet\\tab " + std::string(40, 'w') + " " + std::string(40, 'w');
    box->setTextRTF("{\\rtf1\\ansi \\pard\\li840\\fi-360\\sa60 " + item +
                    "\\par"
                    "\\pard\\qc\\sb120\\sa240 centred\\par"
                    "\\pard\\qj\\li300\\ri600 " +
                    std::string(30, 'j') +
                    " j j j j j j j j j j j j j j j j j j j j j j"
                    " j j j j j j j j j j j j j j j j j j j j j j j j j j j j j j j j j j j j end\\par"
                    "\\pard\\qr right}");
    QTextDocument* doc = edit->document();
    doc->setTextWidth(380);
    struct Want {
        Qt::Alignment align;
        double left, right, indent, top, bottom;  // pixels
    };
    const Want want[] = {{Qt::AlignLeft, 56, 0, -24, 0, 4},
                         {Qt::AlignHCenter, 0, 0, 0, 8, 16},
                         {Qt::AlignJustify, 20, 40, 0, 0, 0},
                         {Qt::AlignRight, 0, 0, 0, 0, 0}};
    QTextBlock b = doc->begin();
    for (const Want& w : want) {
        ASSERT_TRUE(b.isValid());
        const QTextBlockFormat bf = b.blockFormat();
        EXPECT_EQ(bf.alignment() & Qt::AlignHorizontal_Mask, w.align) << b.text().toStdString();
        EXPECT_DOUBLE_EQ(bf.leftMargin(), w.left);
        EXPECT_DOUBLE_EQ(bf.rightMargin(), w.right);
        EXPECT_DOUBLE_EQ(bf.textIndent(), w.indent);
        EXPECT_DOUBLE_EQ(bf.topMargin(), w.top);
        EXPECT_DOUBLE_EQ(bf.bottomMargin(), w.bottom);
        b = b.next();
    }
    // The bullet hangs at the first-line indent; the text after its tab and the wrapped line both start
    // at the left indent.
    const QTextBlock bullet = doc->begin();
    QTextLayout* lay = bullet.layout();
    ASSERT_GE(lay->lineCount(), 2);
    const double origin = lay->position().x() - doc->documentMargin();
    const QTextLine first = lay->lineAt(0), second = lay->lineAt(1);
    EXPECT_NEAR(origin + first.cursorToX(0), 56 - 24, 1.5);
    EXPECT_NEAR(origin + first.cursorToX(2), 56, 1.5);  // after the bullet and its tab
    EXPECT_NEAR(origin + second.x(), 56, 1.5);
    EXPECT_EQ(bullet.text().left(1), QString(QChar(0x2022)));
    // the bullet in a face that draws it as a bullet, the text in the document's own
    const QStringList bulletFaces = bullet.begin().fragment().charFormat().fontFamilies().toStringList();
    ASSERT_FALSE(bulletFaces.isEmpty());
    EXPECT_NE(bulletFaces.front(), QString::fromStdString(box->document().fontName()));
    // Reading the widget back (as after an edit) keeps the layout in the model.
    const std::string before = box->textRTF();
    box->setLocked(false);
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    c.insertText("!");
    const std::vector<plat::RichRun> runs = box->document().runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().fmt.leftIndent, 840);
    EXPECT_EQ(runs.front().fmt.firstIndent, -360);
    EXPECT_EQ(runs.back().fmt.align, plat::alignRight);
    EXPECT_NE(box->textRTF().find("\\qj\\li300\\ri600"), std::string::npos) << box->textRTF();
    EXPECT_NE(before, box->textRTF());
}
