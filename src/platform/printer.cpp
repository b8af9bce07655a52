#include "platform/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/errors.h"
#include "platform/printer_qt.h"
#include "platform/screen.h"
#include "platform/textfile.h"

namespace plat {

namespace {

QPageSize::PageSizeId pageSizeOf(int paper) {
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

// The paper of a classic paper code, or of the custom size in millimetres.
QPageSize paperOf(int paper, double customW, double customH) {
    if (paper == vbPRPSUser) return QPageSize(QSizeF(customW, customH), QPageSize::Millimeter);
    return QPageSize(pageSizeOf(paper));
}

// The whole paper in twips, in its orientation.
PaperArea wholePaper(const QPageLayout& layout) {
    const QRectF full = layout.fullRect(QPageLayout::Point);
    return {0, 0, full.width() * 20, full.height() * 20};
}

// The printer system's queues: Qt's list of printers, and the queue's state as the system's own command
// reports it (Qt sends a job to a refusing queue and drops the answer).
class SystemQueues : public PrintQueues {
public:
    std::string defaultQueue() override {
        QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty()) {
            const QStringList all = QPrinterInfo::availablePrinterNames();
            if (!all.isEmpty()) name = all.front();
        }
        return name.toStdString();
    }
    std::string refusal(const std::string& queue) override {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C");  // the words read below
        p.setProcessEnvironment(env);
        p.start("lpstat", {"-a", QString::fromStdString(queue)});
        // Without the command (not a CUPS system) the job goes as before.
        if (!p.waitForStarted(2000)) return {};
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(1000);
            return {};
        }
        return refusalInLpstat(QString::fromLocal8Bit(p.readAllStandardOutput()).toStdString(), queue);
    }
};

}  // namespace

std::string refusalInLpstat(const std::string& output, const std::string& queue) {
    const QStringList lines = QString::fromStdString(output).split('\n');
    const QString name = QString::fromStdString(queue) + ' ';
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(name) || !lines[i].contains("not accepting")) continue;
        // The reason the administrator gave follows on lines of its own, indented.
        QString said = lines[i].trimmed();
        for (qsizetype j = i + 1; j < lines.size() && !lines[j].isEmpty() && lines[j].front().isSpace(); ++j)
            said += ' ' + lines[j].trimmed();
        return said.toStdString();
    }
    return {};
}

QueueRefusal::QueueRefusal(std::string queue, std::string said)
    : RuntimeError(errPrinter, queue + ": " + said), queue_(std::move(queue)), said_(std::move(said)) {}

namespace {

PrintQueues*& installedQueues() {
    static PrintQueues* q = nullptr;
    return q;
}
PrintQueues*& fallbackQueues() {
    static PrintQueues* q = nullptr;
    return q;
}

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

    PaperArea printableArea() override {
        begin();
        // A file has no margins: its page is the paper.
        if (!file_.empty()) return wholePaper(printer_->pageLayout());
        return plat::printableArea(printer_->pageLayout());
    }

    bool available() override { return !printQueues().defaultQueue().empty(); }
    void setOutputFile(const std::string& pdfPath) override {
        if (painter_.isActive()) raiseError(errInvalidCall);
        file_ = pdfPath;
    }
    void setDocName(const std::string& name) override {
        if (painter_.isActive()) raiseError(errInvalidCall);
        docName_ = name;
    }

private:
    void begin() {
        if (painter_.isActive()) return;
        std::string queue;
        if (file_.empty()) {
            // No printer installed and no file to print into: the classic printer error.
            queue = printQueues().defaultQueue();
            if (queue.empty()) raiseError(errPrinter, "打印机错误");
            const std::string why = printQueues().refusal(queue);
            if (!why.empty()) throw QueueRefusal(queue, why);
        }
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!file_.empty()) {
            // The PDF engine does not report a failed write: it writes into memory, and the checked writer
            // puts the finished document on the disk.
            pdf_ = std::make_unique<MemoryFile>();
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(QString::fromStdString(pdf_->path()));
        } else {
            printer_->setPrinterName(QString::fromStdString(queue));
        }
        SheetPage page;
        page.paper = paper_;
        page.customW = customW_;
        page.customH = customH_;
        page.landscape = orientation_ == vbPRORLandscape;
        page.copies = copies_;
        page.dpi = quality_ > 0               ? quality_
                   : quality_ == vbPRPQDraft  ? 150
                   : quality_ == vbPRPQLow    ? 300
                   : quality_ == vbPRPQMedium ? 600
                                              : 1200;
        page.color = colorMode_ == vbPRCMColor;
        page.docName = docName_;
        setUpSheetPage(*printer_, page);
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
    std::string docName_;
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

PrintQueues& systemPrintQueues() {
    static SystemQueues system;
    return system;
}

PrintQueues& printQueues() {
    if (installedQueues()) return *installedQueues();
    if (fallbackQueues()) return *fallbackQueues();
    return systemPrintQueues();
}

void setPrintQueues(PrintQueues* q) { installedQueues() = q; }

void setFallbackPrintQueues(PrintQueues* q) { fallbackQueues() = q; }

void setUpSheetPage(QPrinter& printer, const SheetPage& page) {
    printer.setColorMode(page.color ? QPrinter::Color : QPrinter::GrayScale);
    printer.setResolution(page.dpi);
    printer.setCopyCount(page.copies);
    printer.setDocName(QString::fromStdString(page.docName));
    printer.setPageSize(paperOf(page.paper, page.customW, page.customH));
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Last: the full page holds after the paper and orientation have replaced the layout.
    printer.setFullPage(true);
}

PaperArea printableArea(const QPageLayout& layout) {
    QPageLayout inPoints(layout);
    inPoints.setUnits(QPageLayout::Point);
    const QMarginsF m = inPoints.minimumMargins();
    const double clear = std::max({0.0, m.left(), m.top(), m.right(), m.bottom()}) * 20;
    const PaperArea paper = wholePaper(inPoints);
    return {clear, clear, std::max(0.0, paper.width - 2 * clear), std::max(0.0, paper.height - 2 * clear)};
}

// ---- the recording printer ----------------------------------------------------------------------------
namespace {
void failIf(int n) {
    if (n != 0) raiseError(n);
}
// A whole-number property: a set-up failure first, then a value outside its range (youxiao false) raises 380.
void shezhi(RecordingPrinter& p, const char* name, int& field, int v, bool youxiao) {
    failIf(p.failWith);
    if (!youxiao) raiseError(errInvalidPropertyValue);
    field = v;
    p.calls.push_back({name, static_cast<double>(v)});
}
}  // namespace

void RecordingPrinter::setColorMode(int mode) {
    shezhi(*this, "ColorMode", colorMode, mode, mode == vbPRCMMonochrome || mode == vbPRCMColor);
}
void RecordingPrinter::setPrintQuality(int quality) {
    shezhi(*this, "PrintQuality", printQuality, quality, quality != 0 && quality >= vbPRPQHigh);
}
void RecordingPrinter::setOrientation(int o) {
    shezhi(*this, "Orientation", orientation, o, o == vbPRORPortrait || o == vbPRORLandscape);
}
void RecordingPrinter::setCopies(int n) { shezhi(*this, "Copies", copies, n, n >= 1 && n <= 9999); }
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
void RecordingPrinter::setDocName(const std::string& name) {
    failIf(failWith);
    docName = name;
}
PaperArea RecordingPrinter::printableArea() {
    failIf(failWith);
    const QPageLayout layout(paperOf(paperSize, customWidthMm, customHeightMm),
                             orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF());
    const PaperArea paper = wholePaper(layout);
    return {unprintableLeft, unprintableTop, paper.width - unprintableLeft - unprintableRight,
            paper.height - unprintableTop - unprintableBottom};
}
void RecordingPrinter::EndDoc() {
    failIf(failWith);
    failIf(refuseWith);
    ++documents;
    calls.push_back({"EndDoc"});
}

}  // namespace plat
