// Figure primitives of the developed patterns: the fan frame and fan, the projected arc, the radial line,
// the dimensioned curve and the arc divided into equal parts. Inputs in tuxingcs, shankuang, quxiancs,
// fanwei and bzqingqiu (model/), set by the caller right before each call.
#pragma once

namespace bj {

// Frame of a fan of angle a (radians) and radius R (mm), inner radius r, rooms m1, m2 (sheet mm), scale k
// (twips per mm, 0 before the scale is known): waibanjing and the record shankuang.
void yhdhwthg(double a, double R, double r, double m1, double m2, double k);
// The fan about tuyuandianx, tuyuandiany with angle jiaodu and radius waibanjing, style tuxingmoshi,
// on Picture1; leaves the arc ends in shanx1..shany2.
void hyhzh();
// Projected arc x = cx + a cos t, y = cy -/+ b sin t from t0 up to the half height e, on Picture1.
void archgjx(double a, double b, double cx, double cy, double e, double t0);
// Radial line at jiaodu about tuyuandianx, tuyuandiany from qibanjing to zhongbanjing (points left in
// bzx1..bzy2).
void huarxian();
// Dimension of the polyline quxiancs at bzpianju, value bzzhi; with celiangbz 1 only the extents.
void squxian();
// The whole equal-parts fan view (outline, then by output mode AutoCAD, labelled figure or drawing);
// generator lengths in tuxingcs.suxianchang(1..suxianshu).
void yuanhudengfen(double pianyichang, int fenshu, int suxianshu, double xianchang, double shanjiao, double huchang,
                   double fenchang, double neibanjing);

}  // namespace bj
