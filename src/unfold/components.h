// The computing component procedures, one per family (component 1), and their parameter tables.
#pragma once
#include "typewin/framework/canshuhang.h"

namespace bj {

void a101();  // obliquely cut round pipe
void a201();  // right circular cone
void a301();  // reducing bend
void a401();  // round-to-square transition
void a501();  // offset rectangular reducer
void a601();  // rectangular branch on a round pipe
void a701();  // sphere gores
// The section detail of the sphere's component view (the family-7 window's public operation).
void yuanpoumian();

namespace unfold {
const catalogue::Row& a101Parameters();
const catalogue::Row& a201Parameters();
const catalogue::Row& a301Parameters();
const catalogue::Row& a401Parameters();
const catalogue::Row& a501Parameters();
const catalogue::Row& a601Parameters();
const catalogue::Row& a701Parameters();
}  // namespace unfold

}  // namespace bj
