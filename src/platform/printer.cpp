#include "platform/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <memory>

#include "platform/errors.h"
#include "platform/screen.h"
#include "platform/textfile.h"

namespace plat {

namespace {

void checkValues(double x, double y, double w, double h, double sx, double sy, double sw, double sh) {
    for (double v : {x, y, w, h, sx, sy, sw, sh})
        if (!std::isfinite(v) || std::fabs(v) > 1e9) raiseError(errInvalidPropertyValue);
}

// The system's default printer. Settings are kept and applied when a document begins; a document
// begins with the first PaintPicture and ends with EndDoc.
class SystemPrinter : public Printer {
public:
    void setColorMode(int mode) override {
        if (mode != vbPRCMMonochrome && mode != vbPRCMColor) raiseError(errInvalidPropertyValue);
        colorMode_ = mode;
    }
    void setPrintQuality(int quality) override {
        if (quality == 0 || quality < vbPRPQHigh || quality > 4800) raiseError(errInvalidPropertyValue);
        quality_ = quality;
    }
    void setOrientation(int orientation) override {
        if (orientation != vbPRORPortrait && orientation != vbPRORLandscape) raiseError(errInvalidPropertyValue);
        orientation_ = orientation;
    }
    void setCopies(int copies) override {
        if (copies < 1 || copies > 9999) raiseError(errInvalidPropertyValue);
        copies_ = copies;
    }
    void setPaperSize(int paper) override {
        if (pageSizeOf(paper) == QPageSize::Custom) raiseError(errInvalidPropertyValue);
        paper_ = paper;
    }
    void setCustomPaperSize(double widthMm, double heightMm) override {
        if (!(widthMm > 0) || !(heightMm > 0) || widthMm > 10000 || heightMm > 10000)
            raiseError(errInvalidPropertyValue);
        paper_ = vbPRPSUser;
        customW_ = widthMm;
        customH_ = heightMm;
    }

    void PaintPicture(const Canvas& picture, double x, double y, double width, double height, double srcX, double srcY,
                      double srcWidth, double srcHeight) override {
        checkValues(x, y, width, height, srcX, srcY, srcWidth, srcHeight);
        if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
        begin();
        const double tx = screen().twipsPerPixelX > 0 ? screen().twipsPerPixelX : 15.0;
        const double ty = screen().twipsPerPixelY > 0 ? screen().twipsPerPixelY : 15.0;
        const double dev = printer_->resolution() / 1440.0;  // device dots per twip
        painter_.save();
        painter_.translate(x * dev, y * dev);
        // The picture's drawing is in its own pixels (twips / twips per pixel): scale them to the page.
        painter_.scale(width / srcWidth * dev * tx, height / srcHeight * dev * ty);
        painter_.translate(-srcX / tx, -srcY / ty);
        const QRect src(static_cast<int>(std::floor(srcX / tx)), static_cast<int>(std::floor(srcY / ty)),
                        static_cast<int>(std::ceil(srcWidth / tx)), static_cast<int>(std::ceil(srcHeight / ty)));
        paintContent(painter_, picture.content(), src);
        painter_.restore();
    }

    void EndDoc() override {
        if (!painter_.isActive()) return;
        const bool ok = painter_.end();
        printer_.reset();
        const std::string file = std::move(file_);
        file_.clear();
        const std::unique_ptr<MemoryFile> pdf = std::move(pdf_);
        if (!ok) raiseError(!file.empty() ? errPathFileAccess : errPrinter);
        // The document is complete in memory; only now does it go to the user's file.
        if (pdf) pdf->saveAs(file);
    }

    bool available() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
    void setOutputFile(const std::string& pdfPath) override {
        if (painter_.isActive()) raiseError(errInvalidCall);
        file_ = pdfPath;
    }

private:
    static QPageSize::PageSizeId pageSizeOf(int paper) {
        switch (paper) {
        case 1: return QPageSize::Letter;
        case 5: return QPageSize::Legal;
        case 8: return QPageSize::A3;
        case 9: return QPageSize::A4;
        case 11: return QPageSize::A5;
        case 66: return QPageSize::A2;
        default: return QPageSize::Custom;
        }
    }
    void begin() {
        if (painter_.isActive()) return;
        // No printer installed and no file to print into: the classic printer error.
        if (file_.empty() && !available()) raiseError(errPrinter, "打印机错误");
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!file_.empty()) {
            // The PDF engine does not report a failed write: it writes into memory, and the checked writer
            // puts the finished document on the disk.
            pdf_ = std::make_unique<MemoryFile>();
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(QString::fromStdString(pdf_->path()));
            // The sheet carries its own frame: the page is the whole paper, as the sheet was laid out.
            printer_->setFullPage(true);
        }
        printer_->setColorMode(colorMode_ == vbPRCMColor ? QPrinter::Color : QPrinter::GrayScale);
        if (quality_ > 0) printer_->setResolution(quality_);
        else
            printer_->setResolution(quality_ == vbPRPQDraft    ? 150
                                    : quality_ == vbPRPQLow    ? 300
                                    : quality_ == vbPRPQMedium ? 600
                                                               : 1200);
        printer_->setCopyCount(copies_);
        if (paper_ == vbPRPSUser) printer_->setPageSize(QPageSize(QSizeF(customW_, customH_), QPageSize::Millimeter));
        else printer_->setPageSize(QPageSize(pageSizeOf(paper_)));
        printer_->setPageOrientation(orientation_ == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!painter_.begin(printer_.get())) {
            printer_.reset();
            pdf_.reset();
            // A file that cannot be written is a file error; anything else the printer's.
            if (!file_.empty()) raiseError(errPathFileAccess, "路径/文件访问错误");
            raiseError(errPrinter, "打印机错误");
        }
    }

    int colorMode_ = vbPRCMColor, quality_ = vbPRPQMedium, orientation_ = vbPRORPortrait, copies_ = 1,
        paper_ = vbPRPSA4;
    double customW_ = 210, customH_ = 297;
    std::string file_;                 // the PDF file documents go to; empty: the default printer
    std::unique_ptr<MemoryFile> pdf_;  // the document being written to file_
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
};

Printer*& installed() {
    static Printer* p = nullptr;
    return p;
}

}  // namespace

Printer& printer() {
    if (installed()) return *installed();
    static SystemPrinter system;
    return system;
}

void setPrinter(Printer* p) { installed() = p; }

// ---- the recording printer ----------------------------------------------------------------------------
namespace {
void failIf(int n) {
    if (n != 0) raiseError(n);
}
}  // namespace

void RecordingPrinter::setColorMode(int mode) {
    failIf(failWith);
    if (mode != vbPRCMMonochrome && mode != vbPRCMColor) raiseError(errInvalidPropertyValue);
    colorMode = mode;
    calls.push_back({"ColorMode", static_cast<double>(mode)});
}
void RecordingPrinter::setPrintQuality(int quality) {
    failIf(failWith);
    if (quality == 0 || quality < vbPRPQHigh) raiseError(errInvalidPropertyValue);
    printQuality = quality;
    calls.push_back({"PrintQuality", static_cast<double>(quality)});
}
void RecordingPrinter::setOrientation(int o) {
    failIf(failWith);
    if (o != vbPRORPortrait && o != vbPRORLandscape) raiseError(errInvalidPropertyValue);
    orientation = o;
    calls.push_back({"Orientation", static_cast<double>(o)});
}
void RecordingPrinter::setCopies(int n) {
    failIf(failWith);
    if (n < 1 || n > 9999) raiseError(errInvalidPropertyValue);
    copies = n;
    calls.push_back({"Copies", static_cast<double>(n)});
}
void RecordingPrinter::setPaperSize(int paper) {
    failIf(failWith);
    paperSize = paper;
    calls.push_back({"PaperSize", static_cast<double>(paper)});
}
void RecordingPrinter::setCustomPaperSize(double w, double h) {
    failIf(failWith);
    paperSize = vbPRPSUser;
    customWidthMm = w;
    customHeightMm = h;
    calls.push_back({"CustomPaper", w, h});
}
void RecordingPrinter::PaintPicture(const Canvas& picture, double x, double y, double width, double height, double srcX,
                                    double srcY, double srcWidth, double srcHeight) {
    failIf(failWith);
    checkValues(x, y, width, height, srcX, srcY, srcWidth, srcHeight);
    Painted p;
    p.content = std::make_shared<const CanvasContent>(picture.content());
    p.x = x, p.y = y, p.width = width, p.height = height;
    p.srcX = srcX, p.srcY = srcY, p.srcWidth = srcWidth, p.srcHeight = srcHeight;
    p.document = documents;
    painted.push_back(std::move(p));
    calls.push_back({"PaintPicture", width, height});
}
void RecordingPrinter::setOutputFile(const std::string& pdfPath) {
    failIf(failWith);
    outputFile = pdfPath;
    calls.push_back({"OutputFile"});
}
void RecordingPrinter::EndDoc() {
    failIf(failWith);
    ++documents;
    calls.push_back({"EndDoc"});
}

}  // namespace plat
