// The rich-text box: formatted text shown (and, unless locked, edited) in a box, with the classic calls —
// Text, TextRTF, SelStart, SelLength, SelText, SelFontSize, SelColor, SelBold …, LoadFile, SaveFile.
// The document model (rtf.h) is the truth; the Qt widget shows it and hands the user's edits back.
#pragma once
#include <functional>
#include <string>

#include "platform/control.h"
#include "platform/rtf.h"

namespace plat {

class RichTextBox : public Control {
public:
    static constexpr Kind kKind = Kind::RichTextBox;

    // Plain text: paragraphs joined by CR LF. Setting it replaces the content in the box's font.
    std::string text() const { return doc_.text(); }
    void setText(const std::string& t);
    std::string textRTF() const { return doc_.toRtf(); }
    void setTextRTF(const std::string& rtf);
    // LoadFile/SaveFile (RTF). Missing file 53, missing folder 76, read or write failure 75; a failed load
    // leaves the content as it was.
    void loadFile(const std::string& path);
    void saveFile(const std::string& path) const;

    long selStart() const { return doc_.selStart(); }
    void setSelStart(long pos);
    long selLength() const { return doc_.selLength(); }
    void setSelLength(long n);
    std::string selText() const { return doc_.selText(); }
    void setSelText(const std::string& t);
    double selFontSize() const { return doc_.selFontSize(); }
    void setSelFontSize(double points);
    Color selColor() const { return static_cast<Color>(doc_.selColor()); }
    void setSelColor(Color c);
    bool selBold() const { return doc_.selBold(); }
    void setSelBold(bool b);
    bool selItalic() const { return doc_.selItalic(); }
    void setSelItalic(bool b);
    bool selUnderline() const { return doc_.selUnderline(); }
    void setSelUnderline(bool b);
    int selAlignment() const { return doc_.selAlignment(); }
    void setSelAlignment(int a);

    // Locked: the user may read and select but not change the text.
    bool locked() const { return locked_; }
    void setLocked(bool b);
    int scrollBars() const { return scrollBars_; }
    void setScrollBars(int s);  // 0 none, 1 horizontal, 2 vertical, 3 both; else 380
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);  // 0 none, 1 fixed single; else 380

    const RichDoc& document() const { return doc_; }
    // Columns set with blanks are saved with tab stops (RichDoc::setColumnsAsTabs).
    void setColumnsAsTabs(bool on) { doc_.setColumnsAsTabs(on); }

    // Change: the text changed (by the program or the user); SelChange: the selection moved.
    std::function<void()> onChange, onSelChange;

protected:
    friend class Form;
    RichTextBox(Form* f, const std::string& n, int i, Control* c);
    RichTextBox(const RichTextBox&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyFont() override;
    void applyColors() override;
    std::unique_ptr<Control> clone() const override;

private:
    void show();           // the whole model into the widget
    void showSelection();  // the model's selection into the widget
    void fromWidget();     // the user's edit into the model
    void selectionFromWidget();
    void contentChanged();

    RichDoc doc_;
    bool locked_ = false;
    int scrollBars_ = 3;
    int borderStyle_ = 1;
    bool syncing_ = false;
};

}  // namespace plat
