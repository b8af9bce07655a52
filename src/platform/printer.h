// The printer object: the default printer with the classic properties (colour mode, print quality,
// orientation, copies, paper size), PaintPicture of a picture's drawing and EndDoc, which sends the job;
// where no printer is installed it can write the document as a PDF file instead.
// The printer in force is replaceable: tests install a RecordingPrinter and nothing reaches a real one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/errors.h"

namespace plat {

// Classic values of the properties.
enum PrinterColorModes : int { vbPRCMMonochrome = 1, vbPRCMColor = 2 };
enum PrinterQualities : int { vbPRPQDraft = -1, vbPRPQLow = -2, vbPRPQMedium = -3, vbPRPQHigh = -4 };
enum PrinterOrientations : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
enum PrinterPaperSizes : int {
    vbPRPSLetter = 1,
    vbPRPSA3 = 8,
    vbPRPSA4 = 9,
    vbPRPSA5 = 11,
    vbPRPSUser = 256,
};

// A part of the page, in twips from the paper's top-left corner.
struct PaperArea {
    double x = 0, y = 0, width = 0, height = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Each raises 380 for a value the printer does not take, 482 when there is no printer.
    virtual void setColorMode(int mode) = 0;           // 1 monochrome, 2 colour
    virtual void setPrintQuality(int quality) = 0;     // -1 .. -4, or dots per inch > 0
    virtual void setOrientation(int orientation) = 0;  // 1 portrait, 2 landscape
    virtual void setCopies(int copies) = 0;            // 1 .. 9999
    virtual void setPaperSize(int paper) = 0;          // classic paper code
    // A paper of its own size, in millimetres (paper code becomes user defined).
    virtual void setCustomPaperSize(double widthMm, double heightMm) = 0;
    // Paints the drawing of a picture: destination (x, y, width, height) on the page in twips from the paper's
    // top-left corner, source rect in the picture's twips; the source is scaled to fit.
    virtual void PaintPicture(const Canvas& picture, double x, double y, double width, double height, double srcX,
                              double srcY, double srcWidth, double srcHeight) = 0;
    // Ends the document: what was painted is sent as one job.
    virtual void EndDoc() = 0;
    // The part of the page the document prints on, for the paper, orientation and output set: the whole paper
    // in a PDF file, on a printer the paper less the margins its driver says it cannot print on. The document
    // begins with it, as with the first PaintPicture (and raises what that would raise).
    virtual PaperArea printableArea() = 0;

    // Whether a printer is installed to print on.
    virtual bool available() = 0;
    // The next document goes to this PDF file instead of a printer, at the paper and orientation set, the
    // page's top left at the paper's corner; the one after it to the printer again.
    virtual void setOutputFile(const std::string& pdfPath) = 0;
    // The name the next document carries in the printer's queue (and as the PDF's title); a printer
    // without names ignores it.
    virtual void setDocName(const std::string& name) { (void)name; }
};

// The printer in force: the one a test installed, else the default printer of the system.
Printer& printer();
// Installs a printer (not owned; nullptr: back to the system's default printer).
void setPrinter(Printer* p);

// The printer system as the system's default printer asks it: which queue is the default and whether a
// queue takes jobs now. A queue that refuses them (stopped by its administrator) would swallow the job
// without a word, so the printer asks before it sends one. Replaceable: tests stand in queues of their own.
class PrintQueues {
public:
    virtual ~PrintQueues() = default;
    // The default queue's name; empty when no printer is installed.
    virtual std::string defaultQueue() = 0;
    // Empty when the queue takes jobs, else the printer system's reason.
    virtual std::string refusal(const std::string& queue) = 0;
};
// The queues in force: the ones installed, else the fallback queues.
PrintQueues& printQueues();
// The printer system's own queues, whatever is installed in their place.
PrintQueues& systemPrintQueues();
// What `lpstat -a` says of `queue` when the queue refuses jobs: its line and the reason lines indented under
// it, joined by blanks; empty when it takes them or is not named.
std::string refusalInLpstat(const std::string& output, const std::string& queue);

// A job the printer system's queue refused: which queue, and what the system said. Its number is the
// printer error's.
class QueueRefusal : public RuntimeError {
public:
    QueueRefusal(std::string queue, std::string said);
    const std::string& queue() const { return queue_; }
    const std::string& said() const { return said_; }

private:
    std::string queue_, said_;
};
// Installs the queues asked (not owned; nullptr: back to the fallback queues).
void setPrintQueues(PrintQueues* q);
// The queues asked when none are installed (not owned; nullptr: the printer system's, as the program has
// them). A program that must never send a job to a printer of the machine it runs on (the tests, the
// benchmarks) puts a stand-in here once, before anything prints; a tear-down that installs nullptr then comes
// back to the stand-in, not to the machine's queues.
void setFallbackPrintQueues(PrintQueues* q);

// A printer that prints nothing and keeps every call: settings in order, the pictures painted (as
// snapshots of their drawing) and the documents ended.
class RecordingPrinter : public Printer {
public:
    struct Call {
        std::string what;     // "ColorMode", "PrintQuality", "Orientation", "Copies", "PaperSize", "CustomPaper",
                              // "PaintPicture", "EndDoc"
        double a = 0, b = 0;  // the value(s) set
    };
    struct Painted {
        std::shared_ptr<const CanvasContent> content;
        double x = 0, y = 0, width = 0, height = 0, srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
        int document = 0;  // documents ended before it
    };
    std::vector<Call> calls;
    std::vector<Painted> painted;
    int documents = 0;  // EndDoc calls
    // When set, every call raises this error number first (a missing or refusing printer).
    int failWith = 0;
    bool installed = true;   // what available() answers
    std::string outputFile;  // set by setOutputFile
    std::string docName;     // set by setDocName
    // When set, EndDoc raises this error number: the printer system refused the job it was sent.
    int refuseWith = 0;

    int colorMode = vbPRCMColor, printQuality = vbPRPQMedium, orientation = vbPRORPortrait, copies = 1,
        paperSize = vbPRPSA4;
    double customWidthMm = 0, customHeightMm = 0;
    // Twips at each edge of the paper the device cannot print on (a printer's driver reports them; a file has
    // none), whatever the output set.
    double unprintableLeft = 0, unprintableTop = 0, unprintableRight = 0, unprintableBottom = 0;

    void setColorMode(int mode) override;
    void setPrintQuality(int quality) override;
    void setOrientation(int orientation) override;
    void setCopies(int copies) override;
    void setPaperSize(int paper) override;
    void setCustomPaperSize(double widthMm, double heightMm) override;
    void PaintPicture(const Canvas& picture, double x, double y, double width, double height, double srcX, double srcY,
                      double srcWidth, double srcHeight) override;
    void EndDoc() override;
    PaperArea printableArea() override;
    bool available() override { return installed; }
    void setOutputFile(const std::string& pdfPath) override;
    void setDocName(const std::string& name) override;
};

}  // namespace plat
