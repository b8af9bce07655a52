// What a family window owns of the shared state. Several family windows can be open at once, but the shared
// records and the state kept beside the code of a subsystem exist once: while a window is active they are
// its own; when another becomes active they are copied aside with the window and put back when it is
// active again. chuangkouzt.cpp declares, field by field and each once, every field of the shared records the
// window's or the run's; a subsystem registers its own file-level state that belongs to one window's work
// with chuangkouSuoyou beside it, and the list in chuangkouzt.cpp names the file.
#pragma once
#include <functional>
#include <tuple>
#include <vector>

namespace bj {

// A copy of one piece of window-owned state; calling it puts the copy back.
using Huanyuan = std::function<void()>;

// Registers a piece of window-owned state: `kaobei` copies it as it is now.
void dengjiChuangkouZhuangtai(std::function<Huanyuan()> kaobei);

// Declares variables the active window's: a window switch copies them aside by value and puts them back. The
// fields of the shared records are declared in chuangkouzt.cpp, file-level state beside its code. Returns
// true, so that a file can register at its start: `[[maybe_unused]] const bool d = chuangkouSuoyou(a, b);`.
template <class... T>
bool chuangkouSuoyou(T&... v) {
    dengjiChuangkouZhuangtai([&v...] { return Huanyuan([&v..., c = std::tuple<T...>(v...)] { std::tie(v...) = c; }); });
    return true;
}

// Declares variables the run's: no window keeps a copy of them. It does nothing; naming them beside the
// window's keeps the declaration whole (every field said whose it is) and a renamed field fails the build.
template <class... T>
constexpr void yunxingSuoyou(T&...) {}

// All window-owned state as it is now: the fields declared the window's and every registered piece.
struct ChuangkouZhuangtai {
    std::vector<Huanyuan> fen;
};
ChuangkouZhuangtai quChuangkouZhuangtai();
// Puts a copy back whole.
void fangChuangkouZhuangtai(const ChuangkouZhuangtai& z);

// The active family window keeps its state aside and the shared records belong to no window until a family
// window is activated again: what the main window writes then (the family hovered or chosen, its component
// names, the page a new window opens on) reaches no window's state.
void tingkaoChuangkou();

}  // namespace bj
