// A small GIF89a writer: Qt reads GIF but cannot write it, and the gallery thumbnails and the cover
// animation are GIF files.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <QVector>

#include <vector>

namespace gifw {

// The fixed 256-colour palette every frame is mapped to: the 216 web colours and 40 greys.
QVector<QRgb> palette();

// Writes the frames (all of the first frame's size) as one GIF file; more than one frame gives an
// animation that loops forever, each frame shown delayCs hundredths of a second. False on failure.
bool write(const QString& path, const std::vector<QImage>& frames, int delayCs = 0);

// The LZW-compressed image data of palette indices (exposed for the tests of the writer).
std::vector<unsigned char> lzw(const std::vector<unsigned char>& indices, int minCodeSize);

}  // namespace gifw
