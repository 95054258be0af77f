/*
 * Draws pixels, lines, fills, text and copies on a 32-bit image, with one excluded rectangle that
 * painting is clipped out of. Pixels and lines go through Plot straight into the buffer; the other
 * drawing uses a QPainter clipped by ClipPainter. Painting can move a shared image to new memory,
 * so those methods end the painter, call Bits() to record the address again, and then hand the
 * touched rectangle to Changed.
 */
#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <cstdlib>

namespace lunaqir {

Canvas::Canvas(int width, int height)
{
    Resize(width, height);
}

uchar* Canvas::Bits()
{
    // bits() detaches a shared image; reads must follow the new buffer.
    uchar* bits = image_.bits();
    bits_ = bits;
    return bits;
}

void Canvas::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_ && !image_.isNull())
        return;
    // A QImage of zero width or height is null, so the image is at least 1x1 while width_ and
    // height_ may be 0.
    QImage next(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = next;
    width_ = width;
    height_ = height;
    stride_ = image_.bytesPerLine();
    Bits();
    SetExcluded(excluded_);
    Changed(QRect(0, 0, width_, height_));
}

void Canvas::SetExcluded(const QRect& rect)
{
    const QRect old = excluded_;
    excluded_ = rect.normalized();
    exLeft_ = excluded_.left();
    exTop_ = excluded_.top();
    // These edges lie one past the last pixel: left 10 and width 20 give right() 29 and exRight_
    // 30. An empty rectangle gets equal edges.
    exRight_ = excluded_.isEmpty() ? exLeft_ : excluded_.right() + 1;
    exBottom_ = excluded_.isEmpty() ? exTop_ : excluded_.bottom() + 1;
    const QRect inside = excluded_ & QRect(0, 0, width_, height_);
    if (!inside.isEmpty()) {
        QPainter p(&image_);
        p.fillRect(inside, Qt::white);
        p.end();
        Bits();
    }
    Changed(old | excluded_);
}

void Canvas::SetChangedCallback(std::function<void(const QRect&)> callback)
{
    changed_ = std::move(callback);
}

void Canvas::Changed(const QRect& rect)
{
    if (changed_ && !rect.isEmpty())
        changed_(rect);
}

void Canvas::Plot(int x, int y, QRgb rgb)
{
    // The write below tests no bounds itself, so this check must come first.
    if (Pixel(x, y) == CLR_INVALID)
        return;
    reinterpret_cast<QRgb*>(Bits() + qsizetype(y) * stride_)[x] = rgb;
}

void Canvas::SetPixel(int x, int y, TColor color)
{
    Plot(x, y, ToQRgb(color));
    Changed(QRect(x, y, 1, 1));
}

void Canvas::LineTo(int x, int y)
{
    // Bresenham; exact for the short axis and diagonal lines drawn here.
    const QRgb rgb = ToQRgb(penColor_);
    int x0 = pen_.x(), y0 = pen_.y();
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    // The end point is not plotted. From (0,0) to (3,1), err starts at 3 - 1 = 2 and the loop
    // plots (0,0), (1,0) and (2,1), then stops at (3,1).
    while (x0 != x || y0 != y) {
        Plot(x0, y0, rgb);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    Changed(QRect(QPoint(std::min(pen_.x(), x), std::min(pen_.y(), y)),
                  QPoint(std::max(pen_.x(), x), std::max(pen_.y(), y))));
    pen_ = QPoint(x, y);
}

void Canvas::ClipPainter(QPainter& painter) const
{
    QRegion visible(0, 0, width_, height_);
    if (!excluded_.isEmpty())
        visible -= excluded_;
    // TextOut moves and turns its painter only after this call, so the clip stays in canvas
    // coordinates.
    painter.setClipRegion(visible);
}

void Canvas::FillRect(const QRect& rect, TColor color)
{
    QPainter p(&image_);
    ClipPainter(p);
    p.fillRect(rect, QColor::fromRgb(ToQRgb(color)));
    p.end();
    Bits();
    Changed(rect);
}

int Canvas::TextWidth(const QString& text) const
{
    return QFontMetrics(font_.ToQFont(), &image_).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString&) const
{
    return QFontMetrics(font_.ToQFont(), &image_).height();
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFont qfont = font_.ToQFont();
    const QFontMetrics metrics(qfont, &image_);
    const QRect box(0, 0, metrics.horizontalAdvance(text), metrics.height());

    QPainter p(&image_);
    ClipPainter(p);
    p.translate(x, y);
    // Escapement is in tenths of a degree counter-clockwise and QPainter turns clockwise, hence
    // the sign: 900 becomes rotate(-90).
    p.rotate(-font_.Escapement / 10.0);
    if (brushStyle_ == BrushStyle::Solid)
        p.fillRect(box, QColor::fromRgb(ToQRgb(brushColor_)));
    p.setFont(qfont);
    p.setPen(QColor::fromRgb(ToQRgb(font_.Color)));
    p.drawText(0, metrics.ascent(), text);
    // Glyphs may overhang their advance (italics, synthetic bold).
    const QRect inked = box | metrics.boundingRect(text).translated(0, metrics.ascent());
    const QRect touched = p.transform().mapRect(inked).adjusted(-2, -2, 2, 2);
    p.end();
    Bits();
    Changed(touched);
}

void Canvas::CopyRect(const QRect& dest, const QRect& source)
{
    // The source is copied out first, so that overlapping rectangles do not read pixels already
    // painted over. Parts of the source outside the image stay white.
    QImage part(std::max(source.width(), 1), std::max(source.height(), 1), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter pp(&part);
        pp.drawImage(QPoint(0, 0), image_, source);
    }
    QPainter p(&image_);
    ClipPainter(p);
    p.drawImage(dest, part);
    p.end();
    Bits();
    Changed(dest);
}

} // namespace lunaqir
