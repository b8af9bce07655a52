// A CAD program for tests: installed as the CAD link's factory, it keeps the ProgIDs it was created under,
// every line and arc sent to it (as the DXF stand-in's entities) and the ends of transfers (ZoomExtents).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/cadlink.h"

namespace support {

struct CadRecord {
    std::vector<std::string> created;  // ProgIDs, one per CreateObject
    std::vector<plat::DxfEntity> entities;
    int zooms = 0;
};

// One object answers as the application, its active document and the document's model space.
class RecordingCad final : public plat::CadApplication,
                           public plat::CadDocument,
                           public plat::CadModelSpace,
                           public std::enable_shared_from_this<RecordingCad> {
public:
    explicit RecordingCad(CadRecord& r) : r_(r) {}

    void setVisible(bool) override {}
    std::shared_ptr<plat::CadDocument> ActiveDocument() override { return shared_from_this(); }
    void ZoomExtents() override { ++r_.zooms; }
    void setWindowState(int) override {}
    plat::CadModelSpace& ModelSpace() override { return *this; }
    std::shared_ptr<plat::CadEntity> AddLine(const plat::CadPoint& a, const plat::CadPoint& b) override {
        plat::DxfEntity e;
        e.a = a;
        e.b = b;
        r_.entities.push_back(e);
        return nullptr;
    }
    std::shared_ptr<plat::CadEntity> AddArc(const plat::CadPoint& c, double radius, double start, double end) override {
        plat::DxfEntity e;
        e.arc = true;
        e.a = c;
        e.radius = radius;
        e.startAngle = start;
        e.endAngle = end;
        r_.entities.push_back(e);
        return nullptr;
    }

private:
    CadRecord& r_;
};

// Every CreateObject from now on makes a RecordingCad into `r`; plat::setCadFactory({}) puts the DXF
// stand-in back.
inline void recordCad(CadRecord& r) {
    plat::setCadFactory([&r](const std::string& id) -> std::shared_ptr<plat::CadApplication> {
        r.created.push_back(id);
        return std::make_shared<RecordingCad>(r);
    });
}

}  // namespace support
