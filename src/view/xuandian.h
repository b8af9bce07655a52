// The shared bodies behind the view pictures' presses and the view buttons of every family window.
#pragma once

namespace bj {

// Hover over view button n (1..7): output mode 1, the coordinate button parked at the button, view n
// requested; any other n hides the coordinate button. Nothing is redrawn.
void xiatuyidong(int n);
// The requested view as the labelled coordinate figure (output mode 2).
void zbsjxianshi();
// The requested view in output mode 4 (quick unfold); nothing for view 1 of family 1.
void kjzkxianshi();
// Presses on Picture1..Picture4 and Picsj: pick point, drag toggle, font-size focus, pressed picture.
void picture1mousedown(int button, int shift, double x, double y);
void picture2mousedown(int button, int shift, double x, double y);
void picture3mousedown(int button, int shift, double x, double y);
void picture4mousedown(int button, int shift, double x, double y);
void picsjmousedown(int button, int shift, double x, double y);

}  // namespace bj
