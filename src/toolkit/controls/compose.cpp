// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/compose.h"

#include <algorithm>
#include <cstring>

namespace puckrush::toolkit {

namespace {

// x * a / 255 on each byte, rounded as Qt's raster engine rounds it.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    // Red and blue are multiplied in one word, green and alpha in another; adding t>>8 and 0x80
    // then shifting by 8 divides by 255 with rounding, e.g. 255*255=65025, plus 254 plus 128 is
    // 65407, >>8 gives 255.
    std::uint32_t t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// Source over, premultiplied.
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    // With premultiplied pixels source over is src + dst*(255-alpha)/255; opaque and transparent
    // sources skip the multiply.
    const std::uint32_t alpha = src >> 24;
    if (alpha == 255)
        return src;
    if (alpha == 0)
        return dst;
    return src + byteMul(dst, 255 - alpha);
}

} // namespace

void Composer::start(const QImage& under, QRect part) {
    // The part is clipped to the image, and resize keeps the vector's capacity, so parts no larger
    // than before reuse the buffer.
    part_ = part & under.rect();
    pixels_.resize(static_cast<std::size_t>(part_.width()) *
                   static_cast<std::size_t>(part_.height()));
    for (int y = 0; y < part_.height(); ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(part_.width())],
                    reinterpret_cast<const std::uint32_t*>(under.constScanLine(part_.top() + y)) +
                        part_.left(),
                    static_cast<std::size_t>(part_.width()) * sizeof(std::uint32_t));
}

void Composer::lay(const QImage& over_, QPoint at) {
    // Only the overlap with the part is composed; src starts where the overlap begins inside
    // over_, dst where it begins inside the part.
    const QRect area = QRect(at, over_.size()) & part_;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(over_.constScanLine(y - at.y())) +
                          (area.left() - at.x());
        std::uint32_t* dst = &pixels_[static_cast<std::size_t>(y - part_.top()) *
                                          static_cast<std::size_t>(part_.width()) +
                                      static_cast<std::size_t>(area.left() - part_.left())];
        for (int x = 0; x < area.width(); ++x)
            dst[x] = over(src[x], dst[x]);
    }
}

QImage Composer::image() {
    // The image wraps pixels_ without copying; each row is the part's width in 32-bit words.
    return QImage(reinterpret_cast<const uchar*>(pixels_.data()), part_.width(), part_.height(),
                  part_.width() * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

QImage asPremultiplied(const QImage& image) {
    // Formats Composer reads directly are returned as they are; any other is converted.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
}

} // namespace puckrush::toolkit
