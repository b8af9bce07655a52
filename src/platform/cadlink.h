// The CAD link: the automation objects the program drives to put lines and arcs into a CAD drawing
// (an application created by its ProgID, its active document, the document's model space and the
// entities added there). Creation goes through a replaceable factory: the default one stands in for the
// CAD program by collecting the entities and writing them as a DXF drawing that the desktop's DXF
// handler opens; tests install a factory that records the calls.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/seams.h"

namespace plat {

// A point as the automation interface takes it: x, y, z.
using CadPoint = std::array<double, 3>;

// The largest coordinate (millimetres, either sign) a CAD program is given. Below it a point has at most
// 14 digits before the point, so that with the tenth of a millimetre it takes 15 significant digits: one
// fewer than a double carries, the last one left for the CAD program's own arithmetic. Beyond it the point
// cannot be placed to 0.1 mm, and the DXF library's fixed-point text of a coordinate outgrows its buffer
// from about 1e238 on.
constexpr double kCadCoordinateLimit = 1e14;
// A coordinate (or a centre's coordinate with the radius added) a CAD program can use: finite and within
// kCadCoordinateLimit.
bool cadUsable(double v);
// A line's ends, an arc's centre and radius (its whole circle) a CAD program can use.
bool cadUsableLine(const CadPoint& a, const CadPoint& b);
bool cadUsableArc(const CadPoint& centre, double radius);

// An entity added to model space (line or arc).
class CadEntity {
public:
    virtual ~CadEntity() = default;
    // Redraws the entity in the CAD program.
    virtual void Update() = 0;
    // Puts the entity on a layer of the document (one added by AddLayer, or "0").
    virtual void setLayer(const std::string& name) = 0;
};

// A layer as the document keeps it: its name, its colour (the CAD program's colour number) and line type
// ("CONTINUOUS" or "DASHED").
struct CadLayer {
    std::string name;
    int colour = 7;
    std::string linetype = "CONTINUOUS";
};

class CadModelSpace {
public:
    virtual ~CadModelSpace() = default;
    virtual std::shared_ptr<CadEntity> AddLine(const CadPoint& start, const CadPoint& end) = 0;
    // Angles in radians; the arc runs counter-clockwise from start to end.
    virtual std::shared_ptr<CadEntity> AddArc(const CadPoint& centre, double radius, double startAngle,
                                              double endAngle) = 0;
};

class CadDocument {
public:
    virtual ~CadDocument() = default;
    virtual void setWindowState(int state) = 0;  // 3: maximised
    // Adds a layer to the drawing, or gives an existing one of that name these properties.
    virtual void AddLayer(const CadLayer& layer) = 0;
    // The model-space collection; a document that is gone raises an automation error.
    virtual CadModelSpace& ModelSpace() = 0;
};

class CadApplication {
public:
    virtual ~CadApplication() = default;
    virtual void setVisible(bool v) = 0;
    // The active document; none raises an automation error.
    virtual std::shared_ptr<CadDocument> ActiveDocument() = 0;
    virtual void ZoomExtents() = 0;
};

// Error number of a failed creation ("ActiveX component can't create object").
constexpr int errCannotCreateObject = 429;

// Creates the application registered under progId; a failure raises 429.
using CadFactory = std::function<std::shared_ptr<CadApplication>(const std::string& progId)>;
std::shared_ptr<CadApplication> CreateObject(const std::string& progId);
// Replaces the factory (tests); an empty one restores the DXF stand-in. Returns the previous one.
CadFactory setCadFactory(CadFactory f);

// ---- the DXF stand-in ---------------------------------------------------------------------------------
// The ProgIDs it answers to: "AutoCAD.Application.<n>"; anything else raises 429.
// ZoomExtents (the end of a transfer) writes the lines and arcs added since the previous transfer to a
// file of their own in the output folder, atomically and under a name no file has (another copy of the
// program may write there in the same second), and hands it to the desktop's program (openDocument with a
// file URL), without waiting for it. A write failure raises 75.
struct DxfEntity {
    bool arc = false;
    CadPoint a{}, b{};                                // line: start and end; arc: a is the centre
    double radius = 0, startAngle = 0, endAngle = 0;  // radians
    std::string layer = "0";
};
// Writes lines and arcs (model space) as an ASCII DXF drawing with the given layers besides layer "0";
// the same entities give the same bytes. Failure raises 75; an entity a CAD program cannot use (see
// cadUsable) raises 6 before anything is written.
void writeDxf(const std::string& path, const std::vector<DxfEntity>& entities,
              const std::vector<CadLayer>& layers = {});
// Reads the lines and arcs of a DXF drawing's entities (angles back in radians, with their layers); a
// missing or unreadable file raises 53.
std::vector<DxfEntity> readDxf(const std::string& path);
// Folder the stand-in writes its drawings to (default: the desktop's documents folder, else the home folder).
void setCadOutputDir(const std::string& dir);
std::string cadOutputDir();
// The file of the stand-in's most recent transfer (empty before any).
std::string lastCadFile();
// What became of the stand-in's last transfer: its file and whether a desktop program opened it (Handed:
// its answer comes later).
struct CadFileReport {
    std::string file;
    Opened shown = Opened::NoProgram;
};
// The report of the transfer ended since the last call, if any; taking it clears it.
std::optional<CadFileReport> takeCadFileReport();
// Told the answer of the desktop program a drawing was handed to, once, when it comes (from the event
// loop): the file and Yes, Failed or NoProgram. Returns the previous one.
using CadLaterAnswer = std::function<void(const CadFileReport&)>;
CadLaterAnswer setCadLaterAnswer(CadLaterAnswer h);

}  // namespace plat
