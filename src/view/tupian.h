// The drawing surface of a family window: presses, drags and releases on the pictures and the sheet,
// the print-page drag, the scroll bars and the paper options. The window's handlers call these.
#pragma once
#include "platform/form.h"
#include "view/xuandian.h"

namespace bj {

// Pan of a picture: the picture moves on the sheet, or the sheet moves where the picture would leave it.
void picture1mousemove(int button, int shift, double x, double y);
void picture2mousemove(int button, int shift, double x, double y);
void Picture3MouseMove(int button, int shift, double x, double y);
void Picture4MouseMove(int button, int shift, double x, double y);
void PicsjMouseMove(int button, int shift, double x, double y);
// Release on a picture (n 1..4 Picture1..4, 5 Picsj): the drag ends.
void tupianmouseup(int n);
// The sheet itself: drag within the screen.
void picframemousedown(int button, int shift, double x, double y);
void picframemousemove(int button, int shift, double x, double y);
void picframemouseup(int button, int shift, double x, double y);
// The composed sheet: a drag moves it; a click into a title-block cell of a composed print page takes the
// sheet back to its layout with that cell ready for typing.
void picdayinmousedown(int button, int shift, double x, double y);
void picdayinmousemove(int button, int shift, double x, double y);
void picdayinmouseup(int button, int shift, double x, double y);
// Scroll bars: they move the sheet, or the composed print page with its outline.
void hscroll1change();
void vscroll1change();
// The mouse wheel over the sheet: it moves the shown scroll bar, the desktop's lines a notch.
void gundonglun(int delta, bool horizontal);
// The bottom of the button bar: the buttons on show straight on the window, less the ones that drop below the
// bar for a moment (the coordinate button, the title-block options).
double anniulanDi(const plat::Form& f);
// Places the scroll bars along the drawing area's right and bottom edges.
void gundongtiaoFang(plat::Form& f);
// The scroll bars' range from the sheet as drawn: from its top-left corner at the drawing area's top-left to
// its bottom-right corner at the area's bottom-right; the bars keep the sheet where it is.
void gundongFanwei();
// The sheet is seen only in the drawing area: left of the vertical scroll bar and above the horizontal one
// where they are on show.
void huituShikou();
// Paper options; they take effect at the next sheet set-up, and print settings open for the window show them.
void opzhihaoclick(int index);
void optzfxclick(int index);
// Records where the pictures stand as fractions of the drawing frame (before a redraw), and commits the
// notes being typed.
void Pictxzbjs();
// Note k in box b where the user put it: records its centre as fractions of the figure's picture where it meets
// what is drawn of the figure, else of the page frame, and the side of each shown picture it lies clear of.
void wbkJilu(const plat::Control& b, int k);
// A note's box b moved inside the frame notes are kept in (on a print page the page frame less the title
// block), to the place in it nearest to where it stands.
void wbkKuangnei(plat::Control& b);
// Every note placed on the sheet as it is drawn now: each at the place the user last gave it (on the figure or on
// the page) where it stands there inside the frame, off the sheet's words, the title block and the notes already
// placed; the others, one after another, at the free place nearest to it on the page. False where the paper has
// no such place for one of them (it then stands inside the frame, over something).
bool wbkBuju();
// wbkBuju, and the user told where the paper has no room for every note.
void wbkBujuGaozhi();
// Note k's box b (k 0: none) sized to hold every row it prints (the print's row pitch at its font size) and every
// row the screen lays out in it, no lower than the user made it; true when its height changed.
bool wbkHangGao(plat::TextBox& b, int k);
// Note k (box b) after the user changed its text (dazi) or font size: sized to its rows; while he types it, grown
// inside the page frame where it is, with its selection frame, and that is its place; a font step then hangs it
// from his place inside the frame; outside text-insert mode every note is placed again.
void wbkZhangGao(plat::TextBox& b, int k, bool dazi);

}  // namespace bj
