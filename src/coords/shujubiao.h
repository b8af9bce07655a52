// The label-point choice along a run of values and the tables printed into Picture2 of the active family
// window beside or below the figure: the value tables zbbiaoa / zbbiaob and the result-data table jgsju.
#pragma once
#include <cstdint>
#include <string>

namespace bj {

// Marks the label points of rows qi..zhi of series xulie in zbbiao.bzxuandian, sets bzxuandianshu and
// returns the number of marked points. kongjian: the room along which the labels spread (twips); duanshu
// is used only when kongjian is 0 (0 there means 8).
double bzdianxuan(uint8_t xulie, double kongjian, int16_t duanshu, int16_t qi, int16_t zhi);

// The value table: series k = 1..xulieshu printed as rows qi_k..zhi_k of zbshuju under its name; all four
// ranges are floored to 0.01 in place (quzheng2, as every shown value). Mode 2 lays out and prints; other modes only floor and set flags.
// A run-time error ends the routine and reaches the caller.
void zbbiaoa(uint8_t moshi, uint8_t xulieshu, const std::string& m1, int16_t q1, int16_t z1, const std::string& m2,
             int16_t q2, int16_t z2, const std::string& m3, int16_t q3, int16_t z3, const std::string& m4, int16_t q4,
             int16_t z4);
// The same with series k printed as rows 1..n_k.
void zbbiaob(uint8_t moshi, uint8_t xulieshu, const std::string& m1, int16_t n1, const std::string& m2, int16_t n2,
             const std::string& m3, int16_t n3, const std::string& m4, int16_t n4);

// The result-data table of the sphere gores: all six series floored to 0.01, the first xulieshu printed
// into Picture2 (mubiao 2). Every step is trapped ("  formhtsub/jgsju   Err.Number：", then errchul).
void jgsju(uint8_t mubiao, uint8_t xulieshu, const std::string& m1, int16_t q1, int16_t z1, const std::string& m2,
           int16_t q2, int16_t z2, const std::string& m3, double q3, int16_t z3, const std::string& m4, int16_t q4,
           int16_t z4, const std::string& m5, int16_t q5, int16_t z5, const std::string& m6, int16_t q6, int16_t z6);

}  // namespace bj
