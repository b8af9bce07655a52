#!/usr/bin/python3
"""Reads a DXF drawing back with ezdxf, independently of the program, and prints what a test compares:
AUDIT <errors>, INSUNITS <n>, MEASUREMENT <n>, then one LINE x1 y1 x2 y2 or ARC cx cy r start end (degrees)
per model-space entity, in drawing order, and OTHER <type> for anything else."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("AUDIT", len(auditor.errors))
print("INSUNITS", doc.header.get("$INSUNITS", -1))
print("MEASUREMENT", doc.header.get("$MEASUREMENT", -1))
for e in doc.modelspace():
    t = e.dxftype()
    if t == "LINE":
        s, f = e.dxf.start, e.dxf.end
        print("LINE %.9f %.9f %.9f %.9f" % (s.x, s.y, f.x, f.y))
    elif t == "ARC":
        c = e.dxf.center
        print("ARC %.9f %.9f %.9f %.9f %.9f" % (c.x, c.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle))
    else:
        print("OTHER", t)
