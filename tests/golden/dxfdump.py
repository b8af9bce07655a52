#!/usr/bin/python3
"""Canonical text of a DXF drawing's entities, read with ezdxf (a reader of its own, not the program's).

One entity per line, model space in file order, numbers at 0.01 (millimetres; angles in degrees), then the
drawing units. The header beyond the units is left out, so that a change of the header does not read as a
change of the drawing. Usage: dxfdump.py FILE  (writes to standard output; exit 2 when unreadable).
"""
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf is missing: install python3-ezdxf (scripts/deps)", file=sys.stderr)
    sys.exit(3)


def num(v):
    r = round(float(v) * 100) / 100
    if r == 0:
        r = 0.0
    return "%.2f" % r


def pt(p):
    return " ".join(num(c) for c in (p[0], p[1], p[2] if len(p) > 2 else 0))


def entity(e):
    t = e.dxftype()
    layer = " layer=" + e.dxf.get("layer", "0")
    if t == "LINE":
        return "line " + pt(e.dxf.start) + " " + pt(e.dxf.end) + layer
    if t == "ARC":
        return ("arc " + pt(e.dxf.center) + " r=" + num(e.dxf.radius) + " " + num(e.dxf.start_angle) + " "
                + num(e.dxf.end_angle) + layer)
    if t == "CIRCLE":
        return "circle " + pt(e.dxf.center) + " r=" + num(e.dxf.radius) + layer
    if t in ("TEXT", "MTEXT"):
        text = e.dxf.text if t == "TEXT" else e.text
        return t.lower() + " " + pt(e.dxf.insert) + " h=" + num(e.dxf.get("height", e.dxf.get("char_height", 0))) \
            + " " + repr(text) + layer
    if t == "LWPOLYLINE":
        return "lwpolyline " + " ".join(num(x) + "," + num(y) for x, y, *_ in e.get_points()) + layer
    if t == "POINT":
        return "point " + pt(e.dxf.location) + layer
    return t.lower() + layer


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 1
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except (IOError, ezdxf.DXFStructureError) as err:
        print("unreadable DXF: %s" % err, file=sys.stderr)
        return 2
    lines = ["[dxf]"]
    for e in doc.modelspace():
        lines.append(entity(e))
    lines.append("units " + str(doc.header.get("$INSUNITS", "none")))
    sys.stdout.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
