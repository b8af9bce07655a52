// The retained drawing of a picture box: everything drawn on it is kept as a display list in twips and
// painted on demand, so a sheet of any size at any zoom costs no bitmap of its own. The list is plain data
// that tests can read. Colours are classic 0x00BBGGRR longs; the high bit marks a system colour.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/picture.h"
#include "unfold/dian.h"

class QImage;
class QStaticText;
class QPainter;
class QRect;

namespace plat {

// Writes an image as an uncompressed 24-bit Windows bitmap, bottom-up, rows padded to 4 bytes.
// The file is written beside its final name and renamed over it; any failure raises 75.
void SaveBitmap(const QImage& img, const std::string& path);

// ---- display list -----------------------------------------------------------------------------------
enum class OpKind : uint8_t {
    Line,         // (x1, y1)-(x2, y2)
    Box,          // Line ... B: outline, inside by fillStyle/fillColor
    FilledBox,    // Line ... BF: filled with the line colour
    Point,        // PSet at (x1, y1), a dot of `width` pixels
    Circle,       // circle, ellipse, arc or pie about (x1, y1)
    Text,         // Print: top-left of the text cell at (x1, y1), measured size w x h
    RotatedText,  // text turned about its top-left corner (x1, y1) by escapement
    Polygon,      // filled polygon without border (a region fill)
    PaintCanvas,  // another canvas's content painted into the rect (x1, y1, w, h)
    PaintImage,   // a picture painted into the rect (x1, y1, w, h)
};

// A font as the picture's Font properties give it.
struct FontSpec {
    std::string name;
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A logical font for rotated text, the few fields the program sets.
struct LogFont {
    int height = 0;        // > 0 cell height in pixels, < 0 character height in pixels, 0 a default size
    int escapement = 0;    // tenths of a degree, counter-clockwise as seen on the screen
    int weight = 0;        // 0 default (normal), 400 normal, 700 bold
    std::string faceName;  // empty: a plain face of the platform's choice
};

struct CanvasContent;

struct DrawOp {
    OpKind kind = OpKind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
    double w = 0, h = 0;                    // text: measured size; pictures: destination size (twips)
    long color = 0;                         // line, outline, dot or text colour
    int width = 1;                          // draw width, pixels
    int style = 0;                          // draw style 0..6
    int fillStyle = 1;                      // 0 solid, 1 transparent, 2..7 hatches
    long fillColor = 0;
    // Circle
    double radius = 0;
    double aspect = 1;
    bool arc = false;            // start/end given
    double start = 0, end = 0;   // radians, absolute values of the angles given
    bool radiusToStart = false;  // start was given negative
    bool radiusToEnd = false;    // end was given negative
    // Text
    std::string text;
    FontSpec font;    // Text
    LogFont logFont;  // RotatedText
    // Polygon
    std::vector<bj::Dian> points;
    // Pictures: source rect in the source's twips
    double sx = 0, sy = 0, sw = 0, sh = 0;
    std::shared_ptr<const CanvasContent> canvas;
    Picture picture;
    // Bounds in twips (pen width included) for culling.
    double bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    // Rotated text at an odd angle is rendered upright once and then turned as an image.
    mutable std::shared_ptr<const QImage> textImage;
    // Upright text, shaped on its first paint.
    mutable std::shared_ptr<QStaticText> staticText;
};

// Where an item puts ink, in twips: line and box end points, a text cell as measured, the swept part of an
// arc or ellipse, a turned text's cell; without the padding of the culling bounds.
struct InkRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
InkRect inkBounds(const DrawOp& op);

// What a canvas shows: its size, background and display list. PaintPicture of one canvas into another
// keeps a snapshot of this, not a bitmap.
struct CanvasContent {
    double widthTwips = 0, heightTwips = 0;
    long backColor = 0x8000000F;
    Picture picture;
    std::vector<DrawOp> ops;
};

// Largest image a canvas hands out (Image, SavePicture): beyond it raises 7, out of memory.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 200LL * 1000 * 1000;

// ---- the canvas -------------------------------------------------------------------------------------
class Canvas {
public:
    Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Called after every change of what paint() shows (the picture box schedules a repaint).
    std::function<void()> onChanged;

    // Size of the client area in twips (ScaleWidth, ScaleHeight); a size clientSizeTaken refuses raises 380.
    void setClientSize(double widthTwips, double heightTwips);
    static bool clientSizeTaken(double widthTwips, double heightTwips);
    double scaleWidth() const { return c_.widthTwips; }
    double scaleHeight() const { return c_.heightTwips; }
    int widthPixels() const;  // client size in pixels, twips / twips per pixel rounded
    int heightPixels() const;

    // ---- drawing state
    double CurrentX = 0;
    double CurrentY = 0;
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels);  // 1..32767, else 380
    int drawStyle() const { return drawStyle_; }
    void setDrawStyle(int style);  // 0..6, else 380
    long foreColor() const { return foreColor_; }
    void setForeColor(long c) { foreColor_ = c; }
    long backColor() const { return c_.backColor; }
    void setBackColor(long c);  // erases the drawing, as the original does
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int style);  // 0..7, else 380
    long fillColor() const { return fillColor_; }
    void setFillColor(long c) { fillColor_ = c; }

    const std::string& fontName() const { return font_.name; }
    void setFontName(const std::string& name);
    double fontSize() const { return font_.size; }
    void setFontSize(double points);  // > 0 and <= 2160, else 380
    bool fontBold() const { return font_.bold; }
    void setFontBold(bool b) { font_.bold = b; }
    bool fontItalic() const { return font_.italic; }
    void setFontItalic(bool b) { font_.italic = b; }
    bool fontUnderline() const { return font_.underline; }
    void setFontUnderline(bool b) { font_.underline = b; }
    const FontSpec& font() const { return font_; }

    // The background picture (Picture::load), drawn at 0,0 at its natural size; Cls keeps it.
    const Picture& picture() const { return c_.picture; }
    void setPicture(const Picture& p);
    double pictureWidthTwips() const { return c_.picture.widthTwips(); }
    double pictureHeightTwips() const { return c_.picture.heightTwips(); }

    // ---- drawing (coordinates in twips; a non-finite or absurd coordinate raises 6)
    void Cls();  // clears the drawing, CurrentX/Y := 0
    // Moves everything drawn so far, and the current position, by (dx, dy) twips.
    void shiftDrawing(double dx, double dy);
    enum class LineForm { Line, Box, BoxFilled };
    void Line(double x1, double y1, double x2, double y2, std::optional<long> color = {},
              LineForm form = LineForm::Line);
    void LineTo(double x2, double y2, std::optional<long> color = {},
                LineForm form = LineForm::Line);  // Line -(x2, y2): from CurrentX/Y
    void PSet(double x, double y, std::optional<long> color = {});
    // Angles in radians, counter-clockwise on the screen, -2 pi..2 pi (else 5); a negative angle also
    // draws the radius to that end. Aspect < 1: r is the x radius; > 1: r is the y radius.
    void Circle(double x, double y, double r, std::optional<long> color = {}, std::optional<double> start = {},
                std::optional<double> end = {}, std::optional<double> aspect = {});
    // Text at CurrentX/CurrentY (the top-left of the cell). With newLine CurrentX returns to 0 and CurrentY
    // moves down by TextHeight; without (the ";" form) CurrentX moves right by TextWidth.
    void Print(const std::string& text, bool newLine = true);
    double TextWidth(const std::string& text) const;   // twips; the longest line of a multi-line text
    double TextHeight(const std::string& text) const;  // twips; one row per line
    // Text in a logical font, turned about its top-left corner at (x, y), in the fore colour.
    void PrintRotated(double x, double y, const std::string& text, const LogFont& font);
    // Size in twips of a text in a logical font before turning (width along the text, cell height).
    static void measureRotated(const std::string& text, const LogFont& font, double& widthTwips, double& heightTwips);
    // A filled polygon without border (points in twips, winding fill).
    void FillPolygon(const std::vector<bj::Dian>& points, long color);
    // Paints the content of another canvas (a snapshot of it as it is now) or a picture into the
    // destination rect, from the source rect (default: the whole source), scaled to fit.
    void PaintPicture(const Canvas& src, double x, double y, std::optional<double> width = {},
                      std::optional<double> height = {}, std::optional<double> srcX = {},
                      std::optional<double> srcY = {}, std::optional<double> srcWidth = {},
                      std::optional<double> srcHeight = {});
    void PaintPicture(const Picture& src, double x, double y, std::optional<double> width = {},
                      std::optional<double> height = {}, std::optional<double> srcX = {},
                      std::optional<double> srcY = {}, std::optional<double> srcWidth = {},
                      std::optional<double> srcHeight = {});

    // ---- measuring
    // While measuring, the drawing calls store nothing and schedule no repaint; they keep only where they
    // would have put ink. For a drawing made only to learn its extent and then thrown away: positions,
    // measures and errors are as when recording.
    void setMeasuring(bool on);
    bool measuring() const { return measuring_; }
    // r grown by the ink of everything drawn since the drawing was last cleared: the stored items and what
    // was measured.
    InkRect inkExtent(InkRect r) const;

    // ---- output
    const std::vector<DrawOp>& displayList() const { return c_.ops; }
    const CanvasContent& content() const { return c_; }
    // Paints background colour, background picture and the display list in client pixels, only inside
    // dirtyPixels.
    void paint(QPainter& p, const QRect& dirtyPixels) const;
    // How many primitives the last paint() drew after culling (for tests and profiling).
    int lastPaintCount() const { return lastPaintCount_; }
    // The whole client area as an image at pixel size; a size beyond the limits raises 7.
    QImage Image() const;
    // SavePicture of the Image as a 24-bit bitmap; errors as Image and SaveBitmap.
    void SavePicture(const std::string& path) const;

private:
    void changed();
    void add(DrawOp&& op);
    void keep(const InkRect& r);
    void forgetInk() { ink_ = {kNoInk, kNoInk, -kNoInk, -kNoInk}; }

    CanvasContent c_;
    int drawWidth_ = 1;
    int drawStyle_ = 0;
    long foreColor_ = 0x80000012;
    int fillStyle_ = 1;
    long fillColor_ = 0;
    FontSpec font_;
    mutable int lastPaintCount_ = 0;
    bool measuring_ = false;
    // What was measured since the drawing was last cleared; none is a rect turned inside out, which grows
    // into the first ink exactly.
    static constexpr double kNoInk = std::numeric_limits<double>::infinity();
    InkRect ink_{kNoInk, kNoInk, -kNoInk, -kNoInk};
};

// How items reach the pixels: Marks copies short thick lines and turned texts from images made once where
// that lays the same pixels; Plain has the painter draw every item (the reference the copies are held to).
enum class PaintWay { Marks, Plain };

// Paints a content snapshot into a painter whose origin is the content's top-left pixel; dirty is in
// the content's pixels. Returns how many primitives were drawn.
int paintContent(QPainter& p, const CanvasContent& c, const QRect& dirtyPixels, PaintWay way = PaintWay::Marks);

}  // namespace plat
