#include "platform/cadlink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include "platform/errors.h"
#include "platform/seams.h"
#include "platform/textfile.h"

namespace plat {

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

std::string& outputDir() {
    static std::string d;
    return d;
}

std::string& lastFile() {
    static std::string f;
    return f;
}

// The model space of the stand-in: the entities added since the last transfer ended.
struct DxfDrawing {
    std::vector<DxfEntity> entities;
};

class DxfEntityObj : public CadEntity {
public:
    void Update() override {}
};

class DxfModelSpace : public CadModelSpace {
public:
    explicit DxfModelSpace(std::shared_ptr<DxfDrawing> d) : d_(std::move(d)) {}
    std::shared_ptr<CadEntity> AddLine(const CadPoint& start, const CadPoint& end) override {
        check(start);
        check(end);
        DxfEntity e;
        e.a = start;
        e.b = end;
        d_->entities.push_back(e);
        return std::make_shared<DxfEntityObj>();
    }
    std::shared_ptr<CadEntity> AddArc(const CadPoint& centre, double radius, double startAngle,
                                      double endAngle) override {
        check(centre);
        if (!std::isfinite(radius) || radius <= 0 || !std::isfinite(startAngle) || !std::isfinite(endAngle))
            raiseError(errInvalidCall);
        DxfEntity e;
        e.arc = true;
        e.a = centre;
        e.radius = radius;
        e.startAngle = startAngle;
        e.endAngle = endAngle;
        d_->entities.push_back(e);
        return std::make_shared<DxfEntityObj>();
    }

private:
    // The CAD program refuses a point it cannot place.
    static void check(const CadPoint& p) {
        for (double v : p)
            if (!std::isfinite(v)) raiseError(errInvalidCall);
    }
    std::shared_ptr<DxfDrawing> d_;
};

class DxfDocument : public CadDocument {
public:
    explicit DxfDocument(std::shared_ptr<DxfDrawing> d) : ms_(std::move(d)) {}
    void setWindowState(int) override {}
    CadModelSpace& ModelSpace() override { return ms_; }

private:
    DxfModelSpace ms_;
};

std::optional<CadFileReport>& report() {
    static std::optional<CadFileReport> r;
    return r;
}

// A name no drawing has yet in the output folder: the time of the transfer and a number.
std::string newDrawingPath() {
    static int n = 0;
    const QDir dir(QString::fromStdString(cadOutputDir()));
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString path;
    do {
        ++n;
        path = dir.filePath(QString("bjcad-%1-%2.dxf").arg(stamp).arg(n));
    } while (QFile::exists(path));
    return path.toStdString();
}

// The output folder, made when it is missing; one that cannot be made is named in the failure.
void needOutputDir() { needFolder(cadOutputDir()); }

class DxfApplication : public CadApplication {
public:
    DxfApplication() : d_(std::make_shared<DxfDrawing>()), doc_(std::make_shared<DxfDocument>(d_)) {}
    void setVisible(bool) override {}
    std::shared_ptr<CadDocument> ActiveDocument() override { return doc_; }
    // The end of a transfer: what it added goes to a file of its own, which the desktop shows. Each file
    // holds one transfer, so a transfer costs the same however many came before it.
    void ZoomExtents() override {
        needOutputDir();
        const std::string path = newDrawingPath();
        std::vector<DxfEntity> entities;
        entities.swap(d_->entities);
        writeDxf(path, entities);
        lastFile() = path;
        report() = CadFileReport{path, false};
        report()->shown = openAddress(QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString());
    }

private:
    std::shared_ptr<DxfDrawing> d_;
    std::shared_ptr<DxfDocument> doc_;
};

std::shared_ptr<CadApplication> createDxfApplication(const std::string& progId) {
    static const std::string prefix = "AutoCAD.Application.";
    if (progId.size() <= prefix.size() || progId.compare(0, prefix.size(), prefix) != 0)
        raiseError(errCannotCreateObject, "ActiveX 部件不能创建对象");
    needOutputDir();
    return std::make_shared<DxfApplication>();
}

CadFactory& factory() {
    static CadFactory f;
    return f;
}

}  // namespace

std::shared_ptr<CadApplication> CreateObject(const std::string& progId) {
    std::shared_ptr<CadApplication> app = factory() ? factory()(progId) : createDxfApplication(progId);
    if (!app) raiseError(errCannotCreateObject, "ActiveX 部件不能创建对象");
    return app;
}

CadFactory setCadFactory(CadFactory f) {
    CadFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

void setCadOutputDir(const std::string& dir) { outputDir() = dir; }

std::string cadOutputDir() {
    if (!outputDir().empty()) return outputDir();
    // The desktop's documents folder (made on the first transfer when missing), else the home folder;
    // never a temporary folder, which the system may empty behind the user's back.
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty()) d = QDir::homePath();
    return d.toStdString();
}

std::string lastCadFile() { return lastFile(); }

std::optional<CadFileReport> takeCadFileReport() {
    std::optional<CadFileReport> r = std::move(report());
    report().reset();
    return r;
}

void writeDxf(const std::string& path, const std::vector<DxfEntity>& entities) {
    // The library writes only to a named file: it writes into memory, and the one checked writer puts the
    // drawing on the disk, whole or not at all.
    const MemoryFile mem;
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(mem.path().c_str(), DL_Codes::AC1015));
        if (!dw || dw->openFailed()) raiseError(errOutOfMemory);
        dxf.writeHeader(*dw);
        // Millimetres, so that a CAD program inserts the pattern at its true size.
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4);
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);
        dw->sectionEnd();
        dw->sectionTables();
        dxf.writeVPort(*dw);
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        dw->tableEnd();
        dw->tableLayers(1);
        dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();
        dw->sectionBlocks();
        dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Model_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space");
        dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, "*Paper_Space0");
        dw->sectionEnd();
        dw->sectionEntities();
        const DL_Attributes attr("0", 256, -1, "BYLAYER", 1.0);
        for (const DxfEntity& e : entities) {
            if (e.arc) {
                dxf.writeArc(
                    *dw, DL_ArcData(e.a[0], e.a[1], e.a[2], e.radius, e.startAngle * kRadToDeg, e.endAngle * kRadToDeg),
                    attr);
            } else {
                dxf.writeLine(*dw, DL_LineData(e.a[0], e.a[1], e.a[2], e.b[0], e.b[1], e.b[2]), attr);
            }
        }
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    mem.saveAs(path);
}

namespace {

class DxfReader : public DL_CreationAdapter {
public:
    std::vector<DxfEntity> out;
    void addLine(const DL_LineData& d) override {
        DxfEntity e;
        e.a = {d.x1, d.y1, d.z1};
        e.b = {d.x2, d.y2, d.z2};
        out.push_back(e);
    }
    void addArc(const DL_ArcData& d) override {
        DxfEntity e;
        e.arc = true;
        e.a = {d.cx, d.cy, d.cz};
        e.radius = d.radius;
        e.startAngle = d.angle1 / kRadToDeg;
        e.endAngle = d.angle2 / kRadToDeg;
        out.push_back(e);
    }
};

}  // namespace

std::vector<DxfEntity> readDxf(const std::string& path) {
    DxfReader r;
    DL_Dxf dxf;
    if (!QFile::exists(QString::fromStdString(path)) || !dxf.in(path, &r)) raiseError(errFileNotFound);
    return r.out;
}

}  // namespace plat
