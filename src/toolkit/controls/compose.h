// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of a frame composed by hand: part of an opaque picture with
// premultiplied pictures laid over it, giving the very pixels QPainter's
// source-over gives, without a painter (whose set-up costs more than the
// few small squares a frame has). The buffer is kept from rectangle to
// rectangle, so a frame allocates nothing once the squares stop growing.
#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace puckrush::toolkit {

class Composer {
  public:
    // Starts with `part` of `under` (RGB32 or opaque premultiplied ARGB32).
    void start(const QImage& under, QRect part);
    // Lays `over` (premultiplied ARGB32) with its top-left corner at `at`,
    // in `under`'s pixels; what falls outside the part is left out.
    void lay(const QImage& over, QPoint at);
    // The part as composed (RGB32), good until the next start().
    QImage image();

  private:
    std::vector<std::uint32_t> pixels_;
    QRect part_;
};

// `image` as RGB32 or premultiplied ARGB32 (shared when it is one already).
QImage asPremultiplied(const QImage& image);

} // namespace puckrush::toolkit
