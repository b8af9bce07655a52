// The arc divided into equal parts: a developed fan view drawn with the outline routines of this
// subsystem and the figure and dimension routines below it.
#pragma once
#include "platform/vb.h"

namespace bj {

// The equal-parts fan view: the sheet offset pianyichang, fenshu parts, suxianshu generators with their
// lengths beyond the arc in suxianchang (1..suxianshu, mm), chord, sweep (degrees), arc length, part
// length and inner radius.
struct Dengfen {
    double pianyichang = 0;
    int fenshu = 0, suxianshu = 0;
    double xianchang = 0, shanjiao = 0, huchang = 0, fenchang = 0, neibanjing = 0;
    const plat::Arr<double, 0, 400>* suxianchang = nullptr;
};

// The whole equal-parts fan view (outline, then by output mode AutoCAD, labelled figure or drawing).
void yuanhudengfen(const Dengfen& a);

}  // namespace bj
