#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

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
