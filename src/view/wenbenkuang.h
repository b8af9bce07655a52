// The five free annotation text boxes on the drawing of a family window: text-insert mode and its commit,
// the selection frames, placing a box with a rubber band (on a tool image or on the sheet), moving and
// resizing an editing box, dragging a fixed box, the text-box menu and deletion, and the title-block cells'
// focus. Everything acts on the active family window, reached by control name.
#pragma once

namespace plat {
class Form;
}

namespace bj {

class FamilyForm;

// ---- text-insert mode and the slots ----
// The insert-text command (Comcrtxt): covers the shown pictures with still copies of themselves and
// opens the used slots' editing boxes, in page states 3 and 5.
void crtxt();
// Leaves text-insert mode, committing the editing boxes into the fixed boxes Textpic1..Textpic5.
void crtxttohuitu();
// The editing boxes placed as every layout places the notes (wbkBujuGaozhi), text-insert mode kept.
void wbkBujuBianji();
// The selection frame Shapepic(k) around the editing box Textpic(k).
void shapepicxianshi(int k);
// Press on the fixed box of slot k (1..5): the right button opens the text-box menu, any other starts a drag.
void textpicnmousedown(int k, int button, int shift, double x, double y);
// The menu entry deltext: frees the active slot and empties both of its boxes.
void deltextclick();

// ---- a new box from a rubber band ----
// The slot a new box takes: the lowest free one handed out so far, else the next, else slot 1 again.
// Makes it the active slot and marks it used.
int xinKongwei();
// Band rectangle from the press point (kuangqix, kuangqiy) to (x, y), in frame twips.
void lakuangJuxing(double x, double y);
// Places the editing box of a new slot on the band pressed at (kuangqix, kuangqiy) and released at (x, y):
// slot, box with font size 12 and the focus, selection frame, Shapex hidden, centre fractions.
void fangWenbenkuang(double x, double y);

// ---- the tool images Imagetext, Imagetext2..4 (n 1..4): x, y relative to the image ----
void imagetextmousedown(int n, int button, int shift, double x, double y);
void imagetextmousemove(int n, int button, int shift, double x, double y);
void imagetextmouseup(int n, int button, int shift, double x, double y);

// ---- the editing boxes Textpic(1..5) ----
void textpicmousedown(int index, int button, int shift, double x, double y);
void textpicmousemove(int index, int button, int shift, double x, double y);
// The window's release on an editing box: ends a move, or fits the box into the resize frame.
void textpicmouseup(int index, int button, int shift, double x, double y);

// ---- the window's handlers of the fixed boxes and the title-block cells ----
// Drag of fixed box k while a press holds it.
void textpicnmousemove(int k, int button, int shift, double x, double y);
void textpicnmouseup(int k, int button, int shift, double x, double y);
// A title-block cell took the focus: the font-size buttons act on the title block.
void textbtlgotfocus(int index);

// Binds the text-box, tool-image and title-block handlers of a family window.
void bangdingWenbenkuang(FamilyForm& w);
// Run once at start-up (through installHuitu): the insert command and the commit into the dispatcher's
// hooks, and the binder above.
void installWenbenkuang();

}  // namespace bj
