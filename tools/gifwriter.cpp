/*
 * Encodes a list of Qt images as one GIF89a file. Every frame is converted to 32-bit RGB, scaled
 * to the first frame's size when needed, and mapped onto the fixed 256-entry palette from
 * palette(). Its index bytes are compressed by lzw(), which streams variable-width codes through
 * BitWriter. write() assembles the header, the global colour table, a loop extension when there
 * are several frames, and a graphic-control block plus image descriptor per frame. It then hands
 * the whole buffer to QSaveFile in one write.
 */
#include "gifwriter.h"

#include <QFile>
#include <QSaveFile>

#include <unordered_map>

namespace gifw {

// A 6 × 6 × 6 cube whose channel steps of 51 run 0, 51, …, 255 gives 216 entries, all before the
// greys.
QVector<QRgb> palette() {
    QVector<QRgb> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p.append(qRgb(r * 51, g * 51, b * 51));
    // The 40 greys bring the table to 216 + 40 = 256, exactly one byte of index; the last grey is
    // 6 + 39 × 6 = 240.
    for (int i = 0; i < 40; ++i) {
        const int v = 6 + i * 6;  // greys between the cube's own steps
        p.append(qRgb(v, v, v));
    }
    return p;
}

namespace {

// Packs codes of varying width least significant bit first.
class BitWriter {
public:
    // ORs the code in above the bits already held and flushes every whole byte low end first. For
    // example, put(256, 9) on an empty writer emits 0x00 and keeps one bit (value 1) pending. The
    // code must fit in `bits`, or its high bits run into the next code.
    void put(int code, int bits) {
        acc_ |= static_cast<unsigned long>(code) << used_;
        used_ += bits;
        while (used_ >= 8) {
            out_.push_back(static_cast<unsigned char>(acc_ & 0xff));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // Pads the last partial byte with zero bits and resets the counters before handing the buffer
    // out.
    std::vector<unsigned char> finish() {
        if (used_ > 0) out_.push_back(static_cast<unsigned char>(acc_ & 0xff));
        acc_ = 0;
        used_ = 0;
        return std::move(out_);
    }

private:
    std::vector<unsigned char> out_;
    unsigned long acc_ = 0;
    int used_ = 0;
};

}  // namespace

// Matches the longest run already in the dictionary, emits its code, and adds that run plus the
// next index as a new entry. `cur` holds the code of the run matched so far, or -1 before the
// first pixel.
std::vector<unsigned char> lzw(const std::vector<unsigned char>& indices, int minCodeSize) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    BitWriter bw;
    // A key is the prefix code shifted left 8 bits ORed with the next index; an index is below
    // 256, so no two (prefix, index) pairs share a key.
    std::unordered_map<unsigned, int> dict;
    dict.reserve(8192);
    int codeSize = minCodeSize + 1;
    int nextCode = endCode + 1;
    // The stream opens with a clear code at minCodeSize + 1 bits; for minCodeSize 8, clear is 256,
    // end is 257, the first free code is 258 and the width starts at 9.
    bw.put(clearCode, codeSize);
    int cur = -1;
    for (unsigned char px : indices) {
        if (cur < 0) {
            cur = px;
            continue;
        }
        const unsigned key = (static_cast<unsigned>(cur) << 8) | px;
        auto it = dict.find(key);
        if (it != dict.end()) {
            cur = it->second;
            continue;
        }
        // The prefix is written at the current width before the new entry can widen it, keeping
        // the encoder in step with a decoder that lags one entry behind.
        bw.put(cur, codeSize);
        dict.emplace(key, nextCode);
        // The decoder widens its codes once the table reaches the current width's limit.
        if (nextCode >= (1 << codeSize) && codeSize < 12) ++codeSize;
        // For example, at width 9 the entry given code 512 raises the width to 10; the width never
        // exceeds 12.
        ++nextCode;
        // Resets before the table can pass 4096 codes; the clear code goes out at the current
        // width, and both sides then restart at minCodeSize + 1 bits with fresh codes.
        if (nextCode >= 4095) {
            bw.put(clearCode, codeSize);
            dict.clear();
            codeSize = minCodeSize + 1;
            nextCode = endCode + 1;
        }
        cur = px;
    }
    // Flushes the last run; for empty input only the clear and end codes are written.
    if (cur >= 0) bw.put(cur, codeSize);
    bw.put(endCode, codeSize);
    return bw.finish();
}

namespace {

// Appends a 16-bit little-endian value, the GIF byte order; anything above 65535 loses its high
// bits, which is why write() rejects larger sizes.
void put16(QByteArray& a, int v) {
    a.append(static_cast<char>(v & 0xff));
    a.append(static_cast<char>((v >> 8) & 0xff));
}

}  // namespace

bool write(const QString& path, const std::vector<QImage>& frames, int delayCs) {
    // With no frames, returns false and writes nothing.
    if (frames.empty()) return false;
    const QVector<QRgb> pal = palette();
    const int w = frames.front().width();
    const int h = frames.front().height();
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;

    // Logical screen: width, height, a packed byte whose 0xf7 sets the global-table flag and a
    // size field of 7, meaning 2^(7+1) = 256 entries.
    QByteArray gif("GIF89a");
    put16(gif, w);
    put16(gif, h);
    gif.append(static_cast<char>(0xf7));  // global table of 256 entries, 8 bits per primary
    gif.append('\0');                     // background colour index
    gif.append('\0');                     // pixel aspect ratio: not given
    // Entries past the end of the palette are padded with black so the table always holds the 256
    // entries the header declares.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < pal.size() ? pal[i] : qRgb(0, 0, 0);
        gif.append(static_cast<char>(qRed(c)));
        gif.append(static_cast<char>(qGreen(c)));
        gif.append(static_cast<char>(qBlue(c)));
    }
    // Only an animation gets the application extension; a single frame plays once.
    if (frames.size() > 1) {
        // Introducer 0x21, label 0xff, an 11-byte identifier block, then a 3-byte sub-block whose
        // first byte is 1 and whose next two bytes are the loop count.
        gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
        put16(gif, 0);  // loop forever
        gif.append('\0');
    }
    for (const QImage& frame : frames) {
        QImage img = frame.convertToFormat(QImage::Format_RGB32);
        // Frames of another size are stretched to the first frame's size, ignoring aspect ratio.
        if (img.size() != QSize(w, h)) img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // ThresholdDither maps each pixel to a near palette colour without error diffusion.
        const QImage idx = img.convertToFormat(QImage::Format_Indexed8, pal, Qt::ThresholdDither);
        // Qt may shorten the colour table it was given; map its indices back onto ours.
        QVector<int> remap(idx.colorCount());
        // indexOf returns -1 for a colour not in the palette; std::max turns that into index 0.
        for (int i = 0; i < idx.colorCount(); ++i) remap[i] = std::max(0, static_cast<int>(pal.indexOf(idx.color(i))));
        std::vector<unsigned char> pixels;
        pixels.reserve(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const uchar* line = idx.constScanLine(y);
            // remap.value yields 0 for an index beyond Qt's table instead of reading past it.
            for (int x = 0; x < w; ++x) pixels.push_back(static_cast<unsigned char>(remap.value(line[x], 0)));
        }
        gif.append("\x21\xf9\x04", 3);  // graphic control: no transparency, delay
        // Disposal method 1 (0x04) leaves each frame in place until the next one replaces it; a
        // single frame gets 0.
        gif.append(static_cast<char>(frames.size() > 1 ? 0x04 : 0x00));
        // The delay is in hundredths of a second; for a single frame it is still written but no
        // animation follows.
        put16(gif, delayCs);
        gif.append('\0');
        gif.append('\0');
        gif.append('\x2c');  // image descriptor, whole screen, global table
        put16(gif, 0);
        put16(gif, 0);
        put16(gif, w);
        put16(gif, h);
        // Packed byte 0: no local colour table and no interlacing, so the global table applies.
        gif.append('\0');
        gif.append('\x08');  // LZW minimum code size
        // Minimum code size 8 because indices span the whole range 0 to 255.
        const std::vector<unsigned char> data = lzw(pixels, 8);
        // Image data goes out in sub-blocks of at most 255 bytes, each led by its length; for
        // example, 600 bytes become blocks of 255, 255 and 90, and the zero byte after them ends
        // the image.
        for (size_t pos = 0; pos < data.size(); pos += 255) {
            const size_t n = std::min<size_t>(255, data.size() - pos);
            gif.append(static_cast<char>(n));
            gif.append(reinterpret_cast<const char*>(data.data() + pos), static_cast<qsizetype>(n));
        }
        gif.append('\0');
    }
    // The trailer byte 0x3b ends the file.
    gif.append('\x3b');

    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves any earlier file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(gif);
    return f.commit();
}

}  // namespace gifw
