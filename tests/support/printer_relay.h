// A printer that hands every call on to another one (the system's), for the tests that change one answer of
// it or record what goes through.
#pragma once
#include <string>

#include "platform/printer.h"

namespace support {

class PrinterRelay : public plat::Printer {
public:
    explicit PrinterRelay(plat::Printer& p) : p_(p) {}
    void setColorMode(int v) override { p_.setColorMode(v); }
    void setPrintQuality(int v) override { p_.setPrintQuality(v); }
    void setOrientation(int v) override { p_.setOrientation(v); }
    void setCopies(int v) override { p_.setCopies(v); }
    void setPaperSize(int v) override { p_.setPaperSize(v); }
    void setCustomPaperSize(double w, double h) override { p_.setCustomPaperSize(w, h); }
    void setDocName(const std::string& n) override { p_.setDocName(n); }
    void PaintPicture(const plat::Canvas& c, double x, double y, double w, double h, double sx, double sy, double sw,
                      double sh) override {
        p_.PaintPicture(c, x, y, w, h, sx, sy, sw, sh);
    }
    void EndDoc() override { p_.EndDoc(); }
    plat::PaperArea printableArea() override { return p_.printableArea(); }
    bool available() override { return p_.available(); }
    void setOutputFile(const std::string& f) override { p_.setOutputFile(f); }

protected:
    plat::Printer& p_;
};

}  // namespace support
