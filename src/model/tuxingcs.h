// The figure origin and the fan frame, each one instance for the whole run, written by the view and
// figure routines and read by the later steps of the same drawing. The figure and arc routines (dims/)
// take their requests as arguments and read none of this. Picture units are twips with the y axis pointing
// down; angles are radians counter-clockwise as seen on the picture: (cx + r cos a, cy - r sin a).
#pragma once
#include <cstdint>

#include "platform/vb.h"

namespace bj {

struct Tuxingcs {
    // Origin (apex or corner) of the figure in Picture1 twips, set by the view or figure that draws it and
    // read by the steps of the same drawing that run later (the coordinate figure, a view's dimension step).
    double tuyuandianx = 0, tuyuandiany = 0;
};
extern Tuxingcs tuxingcs;

// The frame of a fan (yhdhwthg): model millimetres unless the comment says twips.
struct Shankuang {
    double shankuan = 0;                  // width of the fan frame
    double shangao = 0;                   // height of the fan frame
    double shangaozhi = 0;                // value of the height dimension, floored to 0.1
    double shandiy = 0;                   // depth of the lowest arc point below the apex
    double shandingx = 0, shandingy = 0;  // upper end of the height dimension, from the apex, y down
    double shanshangchu = 0;              // how far the fan rises above its apex
    double shanzuobian = 0;               // twips: room left of the frame
    double shanshangbian = 0;             // twips: room above the frame
    double shanzongkuan = 0;              // twips: total width
    double shanzonggao = 0;               // twips: total height
};
extern Shankuang shankuang;

}  // namespace bj
