// The state of the one mouse gesture on the drawing surface.
#pragma once
#include <cstdint>

namespace bj {

struct Shubiao {
    double xuandianx = 0, xuandiany = 0;  // pick point of the last press on a drawing picture, twips
    double tuozhuaix = 0, tuozhuaiy = 0;  // start point of the drag, in the pressed control's twips
    uint8_t anxia = 0;                    // a button is held for a rubber band or a print-page drag
    int16_t tuozhuai = 0;                 // a picture or frame drag is under way
    uint8_t dianjitu = 0;                 // picture of the last press: 1..4 Picture1..4, 5 Picsj, 0 none
};
extern Shubiao shubiao;

}  // namespace bj
