#include "canvas.h"

#include "image_memory.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace lunaqir {

Canvas::Canvas(int width, int height)
{
    Resize(width, height);
}

uchar* Canvas::Bits()
{
    // bits() detaches a shared image; reads must follow the new buffer.
    writable_ = image_.bits();
    bits_ = writable_;
    return writable_;
}

void Canvas::Grow(int width, int height)
{
    if (!image_.isNull() && width <= image_.width() && height <= image_.height())
        return;
    QImage next = NewImage(QSize(std::max({width, image_.width(), 1}), std::max({height, image_.height(), 1})),
                           QImage::Format_RGB32);
    if (next.isNull())
        throw std::bad_alloc();
    next.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    // Moved, not shared: Bits() would copy a shared image.
    image_ = std::move(next);
    stride_ = image_.bytesPerLine();
    Bits();
}

void Canvas::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_ && !image_.isNull())
        return;
    Grow(width, height);
    width_ = width;
    height_ = height;
    SetExcluded(excluded_);
    Changed(QRect(0, 0, width_, height_));
}

void Canvas::SetExcluded(const QRect& rect)
{
    excluded_ = rect.normalized();
    exLeft_ = excluded_.left();
    exTop_ = excluded_.top();
    exRight_ = excluded_.isEmpty() ? exLeft_ : excluded_.right() + 1;
    exBottom_ = excluded_.isEmpty() ? exTop_ : excluded_.bottom() + 1;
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
    if (!image_.rect().contains(x, y))
        return;
    reinterpret_cast<QRgb*>(WritableBits() + qsizetype(y) * stride_)[x] = rgb;
}

void Canvas::SetPixel(int x, int y, TColor color)
{
    Plot(x, y, ToQRgb(color));
    Changed(QRect(x, y, 1, 1));
}

void Canvas::LineTo(int x, int y)
{
    // Hot: the search draws one short line a step, so fetch the buffer once,
    // and walk axis and diagonal lines without Bresenham's branches (the
    // pixels are the same).
    const QRgb rgb = ToQRgb(penColor_);
    QRgb* bits = nullptr;
    const qsizetype stride = stride_ / qsizetype(sizeof(QRgb));
    // Locals, so that the pixel stores cannot make the compiler reload them.
    const unsigned w = unsigned(image_.width()), h = unsigned(image_.height());
    auto plot = [&](int px, int py) {
        if (unsigned(px) >= w || unsigned(py) >= h)
            return;
        if (!bits)
            bits = reinterpret_cast<QRgb*>(WritableBits());
        bits[qsizetype(py) * stride + px] = rgb;
    };
    int x0 = pen_.x(), y0 = pen_.y();
    const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
    const int dy = std::abs(y - y0), sy = y0 < y ? 1 : -1;
    if (dx == 0 || dy == 0 || dx == dy) {
        const int ux = dx ? sx : 0, uy = dy ? sy : 0;
        for (int n = std::max(dx, dy); n > 0; --n, x0 += ux, y0 += uy)
            plot(x0, y0);
    } else {
        int err = dx - dy;
        while (x0 != x || y0 != y) {
            plot(x0, y0);
            const int e2 = 2 * err;
            if (e2 >= -dy) {
                err -= dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    if (changed_)
        Changed(QRect(QPoint(std::min(pen_.x(), x), std::min(pen_.y(), y)),
                      QPoint(std::max(pen_.x(), x), std::max(pen_.y(), y))));
    pen_ = QPoint(x, y);
}

void Canvas::FillRect(const QRect& rect, TColor color)
{
    QPainter p(&image_);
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
    p.translate(x, y);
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
    // Only the part of the destination on the surface is copied: with a very
    // large font the squares the ant walk copies reach far beyond it.
    const QRect target = dest.size() == source.size() ? dest & image_.rect() : dest;
    if (target.isEmpty())
        return;
    const QRect from = dest.size() == source.size() ? target.translated(source.topLeft() - dest.topLeft()) : source;
    QImage part(std::max(from.width(), 1), std::max(from.height(), 1), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter pp(&part);
        pp.drawImage(QPoint(0, 0), image_, from);
    }
    QPainter p(&image_);
    p.drawImage(target, part);
    p.end();
    Bits();
    Changed(target);
}

void Canvas::DrawImage(QPoint at, const QImage& image)
{
    if (image.isNull())
        return;
    const QRect area(at, image.size());
    Grow(area.right() + 1, area.bottom() + 1);
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, image);
    p.end();
    Bits();
    Changed(area);
}

} // namespace lunaqir
