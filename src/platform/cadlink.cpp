#include "platform/cadlink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include "platform/errors.h"
#include "platform/seams.h"
#include "platform/textfile.h"

namespace plat {

namespace {

// The file holds degrees at full precision; the drawing code's own pi is not used here.
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

std::string& outputDir() {
    static std::string d;
    return d;
}

std::string& lastFile() {
    static std::string f;
    return f;
}

// The drawing of the stand-in: its layers and the entities added since the last transfer ended.
struct DxfDrawing {
    std::vector<CadLayer> layers;
    std::vector<DxfEntity> entities;
};

// The line types the stand-in knows beyond CONTINUOUS: name, description, dashes in millimetres (a gap
// negative), as the metric line-type files of CAD programs have them.
struct DxfLinetype {
    const char* name;
    const char* description;
    std::vector<double> dashes;
};
const std::vector<DxfLinetype>& linetypes() {
    static const std::vector<DxfLinetype> l = {{"DASHED", "Dashed __ __ __", {12.7, -6.35}}};
    return l;
}

class DxfEntityObj : public CadEntity {
public:
    DxfEntityObj(std::shared_ptr<DxfDrawing> d, size_t i) : d_(std::move(d)), i_(i) {}
    void Update() override {}
    void setLayer(const std::string& name) override {
        if (name != "0" &&
            std::none_of(d_->layers.begin(), d_->layers.end(), [&](const CadLayer& l) { return l.name == name; }))
            raiseError(errInvalidCall);
        // An entity of a transfer already written stays as it was written.
        if (i_ < d_->entities.size()) d_->entities[i_].layer = name;
    }

private:
    std::shared_ptr<DxfDrawing> d_;
    size_t i_;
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
        return add(std::move(e));
    }
    std::shared_ptr<CadEntity> AddArc(const CadPoint& centre, double radius, double startAngle,
                                      double endAngle) override {
        if (!cadUsableArc(centre, radius) || !cadUsable(startAngle) || !cadUsable(endAngle)) raiseError(errInvalidCall);
        DxfEntity e;
        e.arc = true;
        e.a = centre;
        e.radius = radius;
        e.startAngle = startAngle;
        e.endAngle = endAngle;
        return add(std::move(e));
    }

private:
    // The CAD program refuses a point it cannot place.
    static void check(const CadPoint& p) {
        for (double v : p)
            if (!cadUsable(v)) raiseError(errInvalidCall);
    }
    std::shared_ptr<CadEntity> add(DxfEntity e) {
        d_->entities.push_back(std::move(e));
        return std::make_shared<DxfEntityObj>(d_, d_->entities.size() - 1);
    }
    std::shared_ptr<DxfDrawing> d_;
};

class DxfDocument : public CadDocument {
public:
    explicit DxfDocument(std::shared_ptr<DxfDrawing> d) : d_(d), ms_(std::move(d)) {}
    void setWindowState(int) override {}
    void AddLayer(const CadLayer& layer) override {
        const bool knownType = layer.linetype == "CONTINUOUS" ||
                               std::any_of(linetypes().begin(), linetypes().end(),
                                           [&](const DxfLinetype& l) { return layer.linetype == l.name; });
        if (layer.name.empty() || layer.name == "0" || !knownType || layer.colour < 1 || layer.colour > 255)
            raiseError(errInvalidCall);
        for (CadLayer& l : d_->layers)
            if (l.name == layer.name) {
                l = layer;
                return;
            }
        d_->layers.push_back(layer);
    }
    CadModelSpace& ModelSpace() override { return ms_; }

private:
    std::shared_ptr<DxfDrawing> d_;
    DxfModelSpace ms_;
};

std::optional<CadFileReport>& report() {
    static std::optional<CadFileReport> r;
    return r;
}

CadLaterAnswer& laterAnswer() {
    static CadLaterAnswer h;
    return h;
}

// The name of a drawing in the output folder: the time of the transfer and a number.
std::string drawingPath(const QString& stamp, int n) {
    return QDir(QString::fromStdString(cadOutputDir()))
        .filePath(QString("bjcad-%1-%2.dxf").arg(stamp).arg(n))
        .toStdString();
}

// A name drawingPath gives: "bjcad-<yyyyMMdd>-<HHmmss>-<n>.dxf".
bool isDrawingName(const std::string& name) {
    static const QRegularExpression form(QStringLiteral("^bjcad-[0-9]{8}-[0-9]{6}-[1-9][0-9]{0,9}\\.dxf$"));
    return form.match(QString::fromStdString(name)).hasMatch();
}

// The output folder, made when it is missing; one that cannot be made is named in the failure. A drawing
// is written once under a name of its own, so what a transfer cut off by a kill or a power cut left
// behind would lie there for good: it goes at the next transfer.
void needOutputDir() {
    needFolder(cadOutputDir());
    removeStaleTemporaries(cadOutputDir(), isDrawingName);
}

// Writes the drawing under the first of the names nameFor gives that no file has, and returns it.
std::string writeNewDxf(const std::function<std::string(int)>& nameFor, const std::vector<DxfEntity>& entities,
                        const std::vector<CadLayer>& layers);

class DxfApplication : public CadApplication {
public:
    DxfApplication() : d_(std::make_shared<DxfDrawing>()), doc_(std::make_shared<DxfDocument>(d_)) {}
    void setVisible(bool) override {}
    std::shared_ptr<CadDocument> ActiveDocument() override { return doc_; }
    // The end of a transfer: what it added goes to a file of its own, which the desktop shows. Each file
    // holds one transfer, so a transfer costs the same however many came before it.
    void ZoomExtents() override {
        needOutputDir();
        std::vector<DxfEntity> entities;
        entities.swap(d_->entities);
        // The first number after the run's last drawing that no file has when the drawing is complete: a
        // drawing another copy of the program wrote meanwhile under the same time keeps its name.
        static int n = 0;
        const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        const int before = n;
        const std::string path = writeNewDxf(
            [&](int k) {
                n = before + k;
                return drawingPath(stamp, n);
            },
            entities, d_->layers);
        lastFile() = path;
        report() = CadFileReport{path, Opened::NoProgram};
        report()->shown =
            openDocument(QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString(), [path](Opened o) {
                if (laterAnswer()) laterAnswer()(CadFileReport{path, o});
            });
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

bool cadUsable(double v) { return std::isfinite(v) && std::fabs(v) <= kCadCoordinateLimit; }

bool cadUsableLine(const CadPoint& a, const CadPoint& b) {
    return std::all_of(a.begin(), a.end(), cadUsable) && std::all_of(b.begin(), b.end(), cadUsable);
}

bool cadUsableArc(const CadPoint& c, double radius) {
    return std::all_of(c.begin(), c.end(), cadUsable) && cadUsable(radius) && radius > 0 &&
           cadUsable(std::fabs(c[0]) + radius) && cadUsable(std::fabs(c[1]) + radius);
}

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

CadLaterAnswer setCadLaterAnswer(CadLaterAnswer h) {
    CadLaterAnswer old = std::move(laterAnswer());
    laterAnswer() = std::move(h);
    return old;
}

namespace {

// The OBJECTS section: the root dictionary, the groups, and the layouts the block records point to, each
// object naming its owner, so that readers take the file without repairs.
void dxfObjects(DL_WriterA& dw) {
    dw.dxfString(0, "SECTION");
    dw.dxfString(2, "OBJECTS");
    const auto dictionary = [&](const char* handle, const char* owner,
                                std::initializer_list<std::pair<const char*, const char*>> entries) {
        dw.dxfString(0, "DICTIONARY");
        dw.dxfString(5, handle);
        dw.dxfString(330, owner);
        dw.dxfString(100, "AcDbDictionary");
        dw.dxfInt(281, 1);
        for (const auto& [name, object] : entries) {
            dw.dxfString(3, name);
            dw.dxfString(350, object);
        }
    };
    dictionary("C", "0", {{"ACAD_GROUP", "D"}, {"ACAD_LAYOUT", "1A"}});
    dictionary("D", "C", {});
    dictionary("1A", "C", {{"Layout1", "1E"}, {"Layout2", "26"}, {"Model", "22"}});
    // The layouts and the block records that dxflib's block-record table gives them.
    struct Layout {
        const char* handle;
        const char* name;
        int order;
        const char* blockRecord;
    };
    for (const Layout& l :
         {Layout{"1E", "Layout1", 1, "1B"}, Layout{"22", "Model", 0, "1F"}, Layout{"26", "Layout2", 2, "23"}}) {
        dw.dxfString(0, "LAYOUT");
        dw.dxfString(5, l.handle);
        dw.dxfString(330, "1A");
        dw.dxfString(100, "AcDbPlotSettings");
        dw.dxfString(1, "");
        dw.dxfString(2, "none_device");
        dw.dxfString(4, "");
        dw.dxfString(6, "");
        dw.dxfInt(70, 688);
        dw.dxfString(100, "AcDbLayout");
        dw.dxfString(1, l.name);
        dw.dxfInt(70, 1);
        dw.dxfInt(71, l.order);
        dw.dxfString(330, l.blockRecord);
    }
    dw.sectionEnd();
}

// The smallest box round the entities: line ends, arc ends and the arcs' points at the quarter angles
// they pass. None: a box round the origin.
struct Waikuang {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Waikuang waikuang(const std::vector<DxfEntity>& entities) {
    Waikuang u;
    bool kong = true;
    const auto shou = [&](double x, double y) {
        if (kong) u = {x, y, x, y};
        kong = false;
        u.x0 = std::min(u.x0, x), u.y0 = std::min(u.y0, y), u.x1 = std::max(u.x1, x), u.y1 = std::max(u.y1, y);
    };
    constexpr double kLiangPi = 2 * std::numbers::pi;
    for (const DxfEntity& e : entities) {
        if (!e.arc) {
            shou(e.a[0], e.a[1]);
            shou(e.b[0], e.b[1]);
            continue;
        }
        const auto hudian = [&](double w) { shou(e.a[0] + e.radius * std::cos(w), e.a[1] + e.radius * std::sin(w)); };
        hudian(e.startAngle);
        hudian(e.endAngle);
        const double kuadu = std::fmod(std::fmod(e.endAngle - e.startAngle, kLiangPi) + kLiangPi, kLiangPi);
        for (int q = 0; q < 4; ++q) {
            const double w = q * kLiangPi / 4;
            if (std::fmod(std::fmod(w - e.startAngle, kLiangPi) + kLiangPi, kLiangPi) <= kuadu) hudian(w);
        }
    }
    return u;
}

// The view a CAD program opens the drawing with: the whole drawing with a margin.
void dxfShitu(DL_WriterA& dw, const Waikuang& u) {
    constexpr double kKuangao = 1.5;  // width to height of the view
    const double kuan = std::max(u.x1 - u.x0, 1.0), gao = std::max(u.y1 - u.y0, 1.0);
    dw.table("VPORT", 1, 8);
    dw.dxfString(0, "VPORT");
    dw.handle();
    dw.dxfString(100, "AcDbSymbolTableRecord");
    dw.dxfString(100, "AcDbViewportTableRecord");
    dw.dxfString(2, "*Active");
    dw.dxfInt(70, 0);
    const std::pair<int, std::pair<double, double>> dian[] = {
        {10, {0, 0}}, {11, {1, 1}},   {12, {(u.x0 + u.x1) / 2, (u.y0 + u.y1) / 2}},
        {13, {0, 0}}, {14, {10, 10}}, {15, {10, 10}}};
    for (const auto& [code, p] : dian) {
        dw.dxfReal(code, p.first);
        dw.dxfReal(code + 10, p.second);
    }
    dw.dxfReal(16, 0), dw.dxfReal(26, 0), dw.dxfReal(36, 1);
    dw.dxfReal(17, 0), dw.dxfReal(27, 0), dw.dxfReal(37, 0);
    dw.dxfReal(40, 1.1 * std::max(gao, kuan / kKuangao));
    dw.dxfReal(41, kKuangao);
    dw.dxfReal(42, 50);
    dw.dxfReal(43, 0), dw.dxfReal(44, 0), dw.dxfReal(50, 0), dw.dxfReal(51, 0);
    for (const auto& [code, v] : {std::pair{71, 0}, {72, 100}, {73, 1}, {74, 3}, {75, 0}, {76, 0}, {77, 0}, {78, 0}})
        dw.dxfInt(code, v);
    dw.tableEnd();
}

// The whole drawing: header in millimetres, tables, the space blocks, the entities and the objects.
void dxfNeirong(DL_Dxf& dxf, DL_WriterA& dw, const std::vector<DxfEntity>& entities,
                const std::vector<CadLayer>& layers) {
    dxf.writeHeader(dw);
    // Millimetres, so that a CAD program inserts the pattern at its true size.
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 4);
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, 1);
    const Waikuang u = waikuang(entities);
    dw.dxfString(9, "$EXTMIN");
    dw.coord(10, u.x0, u.y0, 0);
    dw.dxfString(9, "$EXTMAX");
    dw.coord(10, u.x1, u.y1, 0);
    dw.sectionEnd();
    dw.sectionTables();
    dxfShitu(dw, u);
    dw.tableLinetypes(static_cast<int>(3 + linetypes().size()));
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    for (const DxfLinetype& l : linetypes()) {
        std::vector<double> dashes = l.dashes;
        double length = 0;
        for (double d : dashes) length += std::fabs(d);
        dxf.writeLinetype(
            dw, DL_LinetypeData(l.name, l.description, 0, static_cast<int>(dashes.size()), length, dashes.data()));
    }
    dw.tableEnd();
    dw.tableLayers(static_cast<int>(1 + layers.size()));
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
    for (const CadLayer& l : layers)
        dxf.writeLayer(dw, DL_LayerData(l.name, 0), DL_Attributes("", l.colour, 100, l.linetype, 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    // "Standard" as every CAD program spells it: the dimension style points to the style of that name.
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();
    dw.sectionEntities();
    for (const DxfEntity& e : entities) {
        const DL_Attributes attr(e.layer, 256, -1, "BYLAYER", 1.0);
        if (e.arc) {
            dxf.writeArc(dw,
                         DL_ArcData(e.a[0], e.a[1], e.a[2], e.radius, e.startAngle * kRadToDeg, e.endAngle * kRadToDeg),
                         attr);
        } else {
            dxf.writeLine(dw, DL_LineData(e.a[0], e.a[1], e.a[2], e.b[0], e.b[1], e.b[2]), attr);
        }
    }
    dw.sectionEnd();
    dxfObjects(dw);
    dw.dxfEOF();
}

}  // namespace

namespace {

// The drawing made in memory, for the one checked writer to put on the disk whole or not at all.
void dxfInMemory(const MemoryFile& mem, const std::vector<DxfEntity>& entities, const std::vector<CadLayer>& layers) {
    // The library writes every real in fixed point into a buffer of its own: nothing it cannot hold, and
    // nothing a CAD program could not use, reaches it.
    for (const DxfEntity& e : entities) {
        const bool usable = e.arc ? cadUsableArc(e.a, e.radius) && cadUsable(e.startAngle) && cadUsable(e.endAngle)
                                  : cadUsableLine(e.a, e.b);
        if (!usable) raiseError(errOverflow);
    }
    // The library writes only to a named file: it writes into memory.
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(mem.path().c_str(), DL_Codes::AC1015));
    if (!dw || dw->openFailed()) raiseError(errOutOfMemory);
    dxfNeirong(dxf, *dw, entities, layers);
    dw->close();
}

}  // namespace

void writeDxf(const std::string& path, const std::vector<DxfEntity>& entities, const std::vector<CadLayer>& layers) {
    const MemoryFile mem;
    dxfInMemory(mem, entities, layers);
    mem.saveAs(path);
}

namespace {

std::string writeNewDxf(const std::function<std::string(int)>& nameFor, const std::vector<DxfEntity>& entities,
                        const std::vector<CadLayer>& layers) {
    const MemoryFile mem;
    dxfInMemory(mem, entities, layers);
    return mem.saveAsNew(nameFor);
}

class DxfReader : public DL_CreationAdapter {
public:
    std::vector<DxfEntity> out;
    void addLine(const DL_LineData& d) override {
        DxfEntity e;
        e.layer = attributes.getLayer();
        e.a = {d.x1, d.y1, d.z1};
        e.b = {d.x2, d.y2, d.z2};
        out.push_back(e);
    }
    void addArc(const DL_ArcData& d) override {
        DxfEntity e;
        e.layer = attributes.getLayer();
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
