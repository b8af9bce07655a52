// A CAD program for tests: installed as the CAD link's factory, it keeps the ProgIDs it was created under,
// every line and arc sent to it (as the DXF stand-in's entities, with their layers), the layers added and
// the ends of transfers (ZoomExtents).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/cadlink.h"

namespace support {

struct CadRecord {
    std::vector<std::string> created;  // ProgIDs, one per CreateObject
    std::vector<plat::DxfEntity> entities;
    std::vector<plat::CadLayer> layers;  // as added, in order
    int zooms = 0;
};

// An entity of the record: its layer is written into the recorded entity.
class RecordedEntity final : public plat::CadEntity {
public:
    RecordedEntity(CadRecord& r, size_t i) : r_(r), i_(i) {}
    void Update() override {}
    void setLayer(const std::string& name) override {
        if (i_ < r_.entities.size()) r_.entities[i_].layer = name;
    }

private:
    CadRecord& r_;
    size_t i_;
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
    void AddLayer(const plat::CadLayer& l) override { r_.layers.push_back(l); }
    plat::CadModelSpace& ModelSpace() override { return *this; }
    std::shared_ptr<plat::CadEntity> AddLine(const plat::CadPoint& a, const plat::CadPoint& b) override {
        plat::DxfEntity e;
        e.a = a;
        e.b = b;
        r_.entities.push_back(e);
        return std::make_shared<RecordedEntity>(r_, r_.entities.size() - 1);
    }
    std::shared_ptr<plat::CadEntity> AddArc(const plat::CadPoint& c, double radius, double start, double end) override {
        plat::DxfEntity e;
        e.arc = true;
        e.a = c;
        e.radius = radius;
        e.startAngle = start;
        e.endAngle = end;
        r_.entities.push_back(e);
        return std::make_shared<RecordedEntity>(r_, r_.entities.size() - 1);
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
