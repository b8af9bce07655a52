#!/usr/bin/python3
"""Reads a DXF drawing back with ezdxf, independently of the program, and prints what a test compares:
AUDIT <errors> <fixes> (and a FAULT line each), INSUNITS <n>, MEASUREMENT <n>, EXTMIN <x y>, EXTMAX <x y>, DIMTEXTSTYLE <name>, one LAYER <name> <colour> <line type> per layer of the
layer table, then one LINE <layer> x1 y1 x2 y2 or ARC <layer> cx cy r start end (degrees) per model-space
entity, in drawing order, and OTHER <type> for anything else."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
# The audit runs on the drawing as read: every fix it makes is a fault of the file.
auditor = doc.audit()
print("AUDIT", len(auditor.errors), len(auditor.fixes))
for fault in list(auditor.errors) + list(auditor.fixes):
    print("FAULT", fault.message)
print("INSUNITS", doc.header.get("$INSUNITS", -1))
print("MEASUREMENT", doc.header.get("$MEASUREMENT", -1))
for v in ("$EXTMIN", "$EXTMAX"):
    p = doc.header.get(v, (float("nan"), float("nan")))
    print(v[1:], "%.9f %.9f" % (p[0], p[1]))
# The text style the standard dimension style points to, "none" when its pointer leads nowhere.
print("DIMTEXTSTYLE", doc.dimstyles.get("Standard").dxf.get("dimtxsty", "none") if doc.dimstyles.has_entry("Standard")
      else "none")
for layer in doc.layers:
    print("LAYER", layer.dxf.name, layer.dxf.color, layer.dxf.linetype)
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        s, f = e.dxf.start, e.dxf.end
        print("LINE %s %.9f %.9f %.9f %.9f" % (e.dxf.layer, s.x, s.y, f.x, f.y))
    elif t == "ARC":
        c = e.dxf.center
        print("ARC %s %.9f %.9f %.9f %.9f %.9f" % (e.dxf.layer, c.x, c.y, e.dxf.radius, e.dxf.start_angle,
                                                   e.dxf.end_angle))
    else:
        print("OTHER", t)
