// The rich-text model on Qt's text document: what the rich-text box shows, and what the user typed read
// back. Positions differ: the model counts a paragraph break as two characters (CR LF, as Text reports it),
// the Qt document as one.
#pragma once
#include "platform/rtf.h"

class QTextDocument;

namespace plat {

// Replaces the content of `out` by the model's; font sizes follow the screen's twips per pixel, as every
// other control's font does.
void toQTextDocument(const RichDoc& doc, QTextDocument& out);
// Replaces the model's content by the document's (the model keeps its font name and base format).
void fromQTextDocument(const QTextDocument& in, RichDoc& doc);

long qtPosFromModel(const RichDoc& doc, long pos);
long modelPosFromQt(const RichDoc& doc, long qtPos);

}  // namespace plat
