#include "platform/canvas.h"

#include "platform/image_memory.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace lunaqir {

Canvas::Canvas(int width, int height)
{
    Resize(width, height);
}

Canvas::Canvas(QImage surface)
{
    if (surface.isNull()) {
        Resize(0, 0);
        return;
    }
    if (surface.format() != QImage::Format_RGB32)
        surface = surface.convertToFormat(QImage::Format_RGB32);
    drawing_ = std::move(surface); // moved, so Refresh() finds it unshared and copies nothing
    width_ = drawing_.width();
    height_ = drawing_.height();
    reach_ = drawing_.size();
    Refresh();
    Drew(drawing_.rect());
}

namespace {

std::int64_t Pixels(QSize size)
{
    return std::int64_t(size.width()) * size.height();
}

// Transparent where nothing was drawn: 0 in a premultiplied image.
constexpr QImage::Format kOverPicture = QImage::Format_ARGB32_Premultiplied;

// A larger copy of `image`, the new part filled with `fill`.
QImage Enlarged(const QImage& image, QSize size, QImage::Format format, QRgb fill)
{
    QImage next = NewImage(size, format);
    if (next.isNull())
        throw std::bad_alloc();
    next.fill(fill);
    if (!image.isNull()) {
        QPainter p(&next);
        // Source mode copies the old pixels as they are, transparency included, instead of
        // blending them with the fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image);
    }
    return next;
}

// Text is measured as on any image of the default resolution, which the
// surface is, before there is one.
const QPaintDevice* Measured(const QImage& surface)
{
    static const QImage plain(1, 1, QImage::Format_RGB32);
    return surface.isNull() ? &plain : &surface;
}

// Adds to `region` the row from the first to the last pixel where `was` and
// `now`, `width` pixels from `at`, differ.
void AddDifference(QRegion& region, const QRgb* was, const QRgb* now, int width, QPoint at)
{
    int first = 0, last = width - 1;
    while (first <= last && was[first] == now[first])
        ++first;
    while (last >= first && was[last] == now[last])
        --last;
    if (first <= last)
        region += QRect(at.x() + first, at.y(), last - first + 1, 1);
}

} // namespace

uchar* Canvas::Refresh()
{
    composedStale_ = true;
    if (drawing_.isNull()) {
        writable_ = nullptr;
        read_ = nullptr; // nothing is read: the readable part is empty
        stride_ = 0;
        widthMemory_ = heightMemory_ = 0;
    } else {
        // bits() detaches a shared image; reads must follow the new buffer.
        writable_ = drawing_.bits();
        widthMemory_ = drawing_.width();
        heightMemory_ = drawing_.height();
        read_ = picture_.isNull() ? writable_ : picture_.constBits();
        stride_ = drawing_.bytesPerLine();
    }
    readWidth_ = std::min(width_, widthMemory_);
    readHeight_ = std::min(height_, heightMemory_);
    return writable_;
}

// Enlarges both layers and never shrinks either: memory of 800 × 600 asked for 1000 × 100 becomes
// 1000 × 600. The pixel bound is the caller's business, and std::bad_alloc is thrown when there is
// no memory.
void Canvas::Grow(int width, int height)
{
    if (!drawing_.isNull() && width <= drawing_.width() && height <= drawing_.height())
        return;
    const QSize size(std::max({width, drawing_.width(), 1}), std::max({height, drawing_.height(), 1}));
    // Both layers made before either is replaced, so a failure changes nothing.
    QImage picture = HasPicture() ? Enlarged(picture_, size, QImage::Format_RGB32, 0xFFFFFFFFu) : QImage();
    // New ground is white when the drawing stands alone, but transparent over a picture, which
    // would otherwise be hidden there.
    QImage drawing = Enlarged(drawing_, size, drawing_.isNull() ? QImage::Format_RGB32 : drawing_.format(),
                              HasPicture() ? 0u : 0xFFFFFFFFu);
    // Moved, not shared: Refresh() would copy a shared image.
    picture_ = std::move(picture);
    drawing_ = std::move(drawing);
    Refresh();
}

QRect Canvas::Reach(const QRect& area)
{
    const QRect wanted = area & QRect(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    if (wanted.isEmpty())
        return {};
    // The first drawing takes in the window, as every later size of it does.
    const QSize base = reach_.isEmpty() ? QSize(width_, height_) : reach_;
    const QSize need = base.expandedTo(QSize(wanted.right() + 1, wanted.bottom() + 1));
    if (Pixels(need.expandedTo(QSize(width_, height_))) <= maxPixels_) {
        reach_ = need;
        return wanted;
    }
    // Drawn as far as the surface reaches now, the window included.
    cut_ = base.expandedTo(QSize(width_, height_));
    const QRect allowed = wanted & QRect(QPoint(0, 0), *cut_);
    reach_ = allowed.isEmpty() ? *cut_ : cut_->expandedTo(QSize(allowed.right() + 1, allowed.bottom() + 1));
    return allowed;
}

void Canvas::Hold(const QRect& area)
{
    if (area.isEmpty() || drawing_.rect().contains(area))
        return;
    const QSize memory = drawing_.size();
    const QSize need = memory.expandedTo(QSize(area.right() + 1, area.bottom() + 1));
    // In steps, as an outline drawn a few pixels at a time reaches further,
    // but never past the surface's reach.
    constexpr int kStep = 64;
    const QSize extent = MemorySize();
    auto stepped = [](int n, int at, int most) {
        if (n <= at)
            return at;
        const std::int64_t up = (std::int64_t(n) + kStep - 1) / kStep * kStep;
        return int(std::max<std::int64_t>(n, std::min<std::int64_t>(up, most)));
    };
    const QSize next(stepped(need.width(), memory.width(), extent.width()),
                     stepped(need.height(), memory.height(), extent.height()));
    try {
        Grow(next.width(), next.height());
    } catch (const std::bad_alloc&) {
        cut_ = memory; // no memory for it now: drawn as far as there is
    }
}

void Canvas::CropTo(QSize size)
{
    if (!drawing_.isNull() && (drawing_.width() > size.width() || drawing_.height() > size.height())) {
        const QRect kept(QPoint(0, 0), drawing_.size().boundedTo(size));
        picture_ = picture_.isNull() ? QImage() : picture_.copy(kept);
        drawing_ = drawing_.copy(kept);
        Refresh();
    }
    SetDrawn(Drawn());
}

QRect Canvas::InkOf(const QImage& image, QPoint at, const QRect& within, bool overPicture)
{
    const QRect area = QRect(at, image.size()) & within;
    if (area.isEmpty())
        return {};
    QImage converted;
    const QImage* source = &image;
    if (image.depth() != 32) {
        converted = image.convertToFormat(QImage::Format_ARGB32);
        source = &converted;
    }
    // Over a picture, nothing drawn is transparent, and shows as white beyond it.
    const auto white = [overPicture](QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu || (overPicture && p == 0); };
    int left = std::numeric_limits<int>::max(), right = -1, top = -1, bottom = -1;
    const int width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source->constScanLine(y - at.y())) + (area.left() - at.x());
        int first = 0;
        while (first < width && white(line[first]))
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (last > first && white(line[last]))
            --last;
        top = top < 0 ? y : top;
        bottom = y;
        left = std::min(left, area.left() + first);
        right = std::max(right, area.left() + last);
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect Canvas::MakeRoomFor(const QImage& image, QPoint at, const QRect& area)
{
    const QRect reached = Reach(area);
    const QRect memory = drawing_.rect();
    if (memory.contains(reached))
        return reached;
    // What lands to the right of the memory, and below it.
    constexpr int kFar = 1 << 30;
    const QRect right = reached & QRect(QPoint(memory.width(), 0), QPoint(kFar, kFar));
    const QRect below = reached & QRect(QPoint(0, memory.height()), QPoint(memory.width() - 1, kFar));
    Hold(InkOf(image, at, right, HasPicture()) | InkOf(image, at, below, HasPicture()));
    return reached;
}

void Canvas::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    const QSize reach = reach_.expandedTo(QSize(width, height));
    if (!reach_.isEmpty() && Pixels(reach) > maxPixels_ && Pixels(QSize(width, height)) <= maxPixels_) {
        // Drawing far out in one direction and a window grown in the other:
        // the window's area is kept whole and the far drawing cut.
        const int keptHeight =
            std::max<int>({height, 1, int(std::min<std::int64_t>(reach.height(), maxPixels_ / std::max(width, 1)))});
        const int keptWidth = std::max<int>(width, int(std::min<std::int64_t>(reach.width(), maxPixels_ / keptHeight)));
        reach_ = reach.boundedTo(QSize(keptWidth, keptHeight));
        cut_ = reach_;
        CropTo(reach_);
    } else if (!reach_.isEmpty()) {
        reach_ = reach;
    }
    // The memory holds the drawing, not the window: it neither grows nor
    // shrinks with it.
    width_ = width;
    height_ = height;
    readWidth_ = std::min(width_, widthMemory_);
    readHeight_ = std::min(height_, heightMemory_);
    SetExcluded(excluded_);
    Changed(QRect(0, 0, width_, height_));
}

void Canvas::SetExcluded(const QRect& rect)
{
    excluded_ = rect.normalized();
    exLeft_ = excluded_.left();
    exTop_ = excluded_.top();
    // The right and bottom edges are kept one past the last pixel: left 10 and width 5 give 15. An
    // empty rectangle gets equal edges, a range that holds nothing.
    exRight_ = excluded_.isEmpty() ? exLeft_ : excluded_.right() + 1;
    exBottom_ = excluded_.isEmpty() ? exTop_ : excluded_.bottom() + 1;
}

QRect Canvas::Drawn() const
{
    if (drawnLeft_ > drawnRight_ || drawnTop_ > drawnBottom_)
        return QRect();
    // What a cut left out never reached the surface.
    return QRect(QPoint(drawnLeft_, drawnTop_), QPoint(drawnRight_, drawnBottom_)) & QRect(QPoint(0, 0), reach_);
}

void Canvas::SetDrawn(const QRect& area)
{
    // Empty is stored as 0 to -1, the crossed edges by which Drawn() recognises it.
    drawnLeft_ = area.isEmpty() ? 0 : area.left();
    drawnTop_ = area.isEmpty() ? 0 : area.top();
    drawnRight_ = area.isEmpty() ? -1 : area.right();
    drawnBottom_ = area.isEmpty() ? -1 : area.bottom();
}

Canvas::Content Canvas::Save() const
{
    return {drawing_, picture_,  reach_,      pictureRect_, Drawn(),     pictureEdited_,
            cut_,     penColor_, brushColor_, pen_,         brushStyle_, font_};
}

void Canvas::Restore(const Content& content)
{
    const QRect before = drawing_.rect();
    drawing_ = content.drawing;
    picture_ = content.picture;
    reach_ = content.reach;
    pictureRect_ = content.pictureRect;
    pictureEdited_ = content.pictureEdited;
    SetDrawn(content.drawn);
    cut_ = content.cut;
    penColor_ = content.penColor;
    brushColor_ = content.brushColor;
    pen_ = content.pen;
    brushStyle_ = content.brushStyle;
    font_ = content.font;
    composed_ = QImage();
    Refresh();
    Changed(before | drawing_.rect());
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

// Call it after MakeRoom and before drawing: ChangedFrom clips the area the same way and compares
// pixel by pixel only if the sizes agree. Without a listener no copy is made.
QImage Canvas::Before(const QRect& area) const
{
    return changed_ ? drawing_.copy(area & drawing_.rect()) : QImage();
}

void Canvas::CopyInPlace(const QRect& to, QPoint from)
{
    // Rows in the order that reads each source row before a copy can
    // overwrite it; each read whole into a row of its own first, white
    // where the source lies beyond the memory.
    const int width = to.width(), height = to.height();
    const bool downwards = to.top() <= from.y();
    auto* bits = reinterpret_cast<QRgb*>(WritableBits());
    const qsizetype stride = stride_ / qsizetype(sizeof(QRgb));
    const int first = std::clamp(-from.x(), 0, width); // columns [first, last) are in the memory
    const int last = std::clamp(widthMemory_ - from.x(), first, width);
    std::vector<QRgb> next(std::size_t(width), 0xFFFFFFFFu);
    QRegion region;
    for (int i = 0; i < height; ++i) {
        const int r = downwards ? i : height - 1 - i;
        QRgb* now = bits + qsizetype(to.top() + r) * stride + to.left();
        const int sy = from.y() + r;
        if (sy < 0 || sy >= heightMemory_ || first == last) {
            std::fill(next.begin(), next.end(), 0xFFFFFFFFu);
        } else {
            std::fill(next.begin(), next.begin() + first, 0xFFFFFFFFu);
            std::memcpy(next.data() + first, bits + qsizetype(sy) * stride + from.x() + first,
                        std::size_t(last - first) * sizeof(QRgb));
            std::fill(next.begin() + last, next.end(), 0xFFFFFFFFu);
        }
        if (changed_)
            AddDifference(region, now, next.data(), width, QPoint(to.left(), to.top() + r));
        std::memcpy(now, next.data(), std::size_t(width) * sizeof(QRgb));
    }
    Drew(to);
    for (const QRect& r : region)
        Changed(r);
}

void Canvas::ChangedFrom(const QImage& before, const QRect& area)
{
    // Only the pixels that differ: a walk re-copies its whole square every
    // step to wipe a small ant, and a repaint costs by the pixel.
    const QRect checked = area & drawing_.rect();
    if (!changed_ || checked.isEmpty())
        return;
    if (before.size() != checked.size()) {
        Changed(checked);
        return;
    }
    QRegion region;
    for (int y = 0; y < checked.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const QRgb*>(drawing_.constScanLine(checked.top() + y)) + checked.left();
        AddDifference(region, was, now, checked.width(), QPoint(checked.left(), checked.top() + y));
    }
    for (const QRect& r : region)
        Changed(r);
}

void Canvas::Plot(int x, int y, QRgb rgb)
{
    // Pixels outside the memory are dropped silently, which is what cuts a drawing at the bound.
    if (!drawing_.rect().contains(x, y))
        return;
    reinterpret_cast<QRgb*>(WritableBits() + qsizetype(y) * stride_)[x] = rgb;
}

void Canvas::SetPixel(int x, int y, TColor color)
{
    MakeRoom(QRect(x, y, 1, 1));
    Plot(x, y, ToQRgb(color));
    Drew(QRect(x, y, 1, 1));
    Changed(QRect(x, y, 1, 1));
}

void Canvas::LineToAnyhow(int x, int y)
{
    // Fetch the buffer once, and walk axis and diagonal lines without
    // Bresenham's branches (the pixels are the same).
    const QRgb rgb = ToQRgb(penColor_);
    const int left = std::min(pen_.x(), x), top = std::min(pen_.y(), y);
    const int right = std::max(pen_.x(), x), bottom = std::max(pen_.y(), y);
    if (unsigned(right) >= unsigned(std::min(widthMemory_, reach_.width()))
        || unsigned(bottom) >= unsigned(std::min(heightMemory_, reach_.height())))
        MakeRoom(QRect(QPoint(left, top), QPoint(right, bottom)));
    QRgb* bits = nullptr;
    const qsizetype stride = stride_ / qsizetype(sizeof(QRgb));
    // Locals, so that the pixel stores cannot make the compiler reload them.
    const unsigned w = unsigned(widthMemory_), h = unsigned(heightMemory_);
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
    Drew(left, top, right, bottom);
    if (changed_)
        Changed(QRect(QPoint(left, top), QPoint(right, bottom)));
    pen_ = QPoint(x, y);
}

void Canvas::FillRect(const QRect& rect, TColor color)
{
    const QRect reached = Reach(rect);
    if (color != clWhite)
        Hold(reached); // beyond the memory all is white already
    Drew(reached);
    const QRect area = reached & drawing_.rect();
    if (area.isEmpty())
        return;
    QPainter p(&drawing_);
    p.fillRect(area, QColor::fromRgb(ToQRgb(color)));
    p.end();
    Refresh();
    Changed(area);
}

// Changes what searches read: the picture itself when there is one, leaving the layer above
// untouched, and otherwise the drawing.
void Canvas::EditPixel(int x, int y, bool black)
{
    if (!HasPicture()) {
        SetPixel(x, y, black ? clBlack : clWhite);
        return;
    }
    if (!pictureRect_.contains(x, y))
        return; // beyond the picture there is nothing to edit
    reinterpret_cast<QRgb*>(picture_.scanLine(y))[x] = black ? 0xFF000000u : 0xFFFFFFFFu;
    pictureEdited_ = true;
    Refresh(); // the picture's buffer may have been copied to be written
    Changed(QRect(x, y, 1, 1));
}

void Canvas::Clear(TColor color)
{
    pictureEdited_ = false;
    cut_.reset();
    if (color == clWhite) {
        // White needs no memory: it is given back, picture and all. The
        // surface still reaches as far as before.
        const QRect before = drawing_.rect();
        drawing_ = QImage();
        picture_ = QImage();
        composed_ = QImage();
        pictureRect_ = QRect();
        SetDrawn(QRect());
        Refresh();
        Changed(before);
        return;
    }
    if (HasPicture()) {
        picture_ = QImage();
        composed_ = QImage();
        pictureRect_ = QRect();
        // Same depth: only the name of the format changes, and every pixel is filled next.
        drawing_.reinterpretAsFormat(QImage::Format_RGB32);
    }
    FillRect(QRect(QPoint(0, 0), MemorySize()), color);
    SetDrawn(QRect());
}

int Canvas::TextWidth(const QString& text) const
{
    return QFontMetrics(font_.ToQFont(), Measured(drawing_)).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString&) const
{
    return QFontMetrics(font_.ToQFont(), Measured(drawing_)).height();
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    const QFont qfont = font_.ToQFont();
    const QFontMetrics metrics(qfont, Measured(drawing_));
    const QRect box(0, 0, metrics.horizontalAdvance(text), metrics.height());
    QTransform turn;
    turn.translate(x, y);
    turn.rotate(-font_.Escapement / 10.0);
    // Glyphs may overhang their advance (italics, synthetic bold).
    const QRect inked = box | metrics.boundingRect(text).translated(0, metrics.ascent());
    const QRect touched = turn.mapRect(inked).adjusted(-2, -2, 2, 2);
    MakeRoom(touched);
    if (drawing_.isNull())
        return;
    const QImage before = Before(touched);

    QPainter p(&drawing_);
    p.setTransform(turn);
    if (brushStyle_ == BrushStyle::Solid)
        p.fillRect(box, QColor::fromRgb(ToQRgb(brushColor_)));
    p.setFont(qfont);
    p.setPen(QColor::fromRgb(ToQRgb(font_.Color)));
    p.drawText(0, metrics.ascent(), text);
    p.end();
    Refresh();
    Drew(touched);
    ChangedFrom(before, touched);
}

void Canvas::CopyRect(const QRect& dest, const QRect& source)
{
    const bool scaled = dest.size() != source.size();
    if (scaled && drawing_.isNull())
        return; // white onto white, as no room is made for a scaled copy
    // Room is made only for what is not white: beyond the memory all is white already.
    const QRect reached = scaled ? Reach(dest & QRect(QPoint(0, 0), MemorySize()))
                                 : MakeRoomFor(drawing_, dest.topLeft() - source.topLeft(), dest);
    if (scaled)
        Hold(reached);
    Drew(reached);
    // Only the part of the destination in the memory is copied: what lies
    // beyond is white and stays so, or is past the bound.
    const QRect target = scaled ? reached : reached & drawing_.rect();
    if (target.isEmpty())
        return;
    const QRect from = scaled ? source : target.translated(source.topLeft() - dest.topLeft());
    if (!HasPicture() && !scaled) {
        // The ant's walk copies its square every step: no temporaries.
        CopyInPlace(target, from.topLeft());
        return;
    }
    QImage part(std::max(from.width(), 1), std::max(from.height(), 1), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter pp(&part);
        pp.drawImage(QPoint(0, 0), drawing_, from);
    }
    const QImage before = Before(target);
    QPainter p(&drawing_);
    p.drawImage(target, part);
    p.end();
    Refresh();
    Drew(target);
    ChangedFrom(before, target);
}

void Canvas::DrawImage(QPoint at, const QImage& image)
{
    if (image.isNull())
        return;
    Drew(MakeRoomFor(image, at, QRect(at, image.size())));
    const QRect area = QRect(at, image.size()) & drawing_.rect();
    if (area.isEmpty())
        return;
    if (!HasPicture() && image.format() == QImage::Format_RGB32 && image.devicePixelRatio() == 1.0) {
        // Opaque onto opaque is a plain copy: compared and copied row by
        // row, with no copy of what was there.
        auto* bits = reinterpret_cast<QRgb*>(WritableBits());
        const qsizetype stride = stride_ / qsizetype(sizeof(QRgb));
        const int width = area.width();
        QRegion region;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            QRgb* now = bits + qsizetype(y) * stride + area.left();
            const QRgb* next = reinterpret_cast<const QRgb*>(image.constScanLine(y - at.y())) + (area.left() - at.x());
            if (changed_)
                AddDifference(region, now, next, width, QPoint(area.left(), y));
            std::memcpy(now, next, std::size_t(width) * sizeof(QRgb));
        }
        Drew(area);
        for (const QRect& r : region)
            Changed(r);
        return;
    }
    const QImage before = Before(area);
    QPainter p(&drawing_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, image);
    p.end();
    Refresh();
    Drew(area);
    ChangedFrom(before, area);
}

void Canvas::SetPicture(QPoint at, const QImage& image)
{
    const QRect area(at, image.size());
    const QSize size = MemorySize().expandedTo(QSize(area.right() + 1, area.bottom() + 1)).expandedTo(QSize(1, 1));
    QImage picture = NewImage(size, QImage::Format_RGB32);
    QImage drawing = NewZeroedImage(size, kOverPicture); // zero: transparent, nothing drawn
    if (picture.isNull() || drawing.isNull())
        throw std::bad_alloc();
    if (image.format() == QImage::Format_RGB32 && area.left() >= 0 && area.top() >= 0) {
        // Each pixel written once: a picture can be 100 megapixels.
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            if (y < area.top() || y > area.bottom()) {
                std::fill(line, line + size.width(), 0xFFFFFFFFu);
                continue;
            }
            std::fill(line, line + area.left(), 0xFFFFFFFFu);
            std::memcpy(line + area.left(), image.constScanLine(y - area.top()), std::size_t(image.width()) * 4);
            std::fill(line + area.right() + 1, line + size.width(), 0xFFFFFFFFu);
        }
    } else {
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(at, image);
    }
    picture_ = std::move(picture);
    drawing_ = std::move(drawing);
    reach_ = size;
    pictureRect_ = area;
    pictureEdited_ = false;
    SetDrawn(area);
    cut_.reset();
    Refresh();
    Changed(drawing_.rect());
}

QImage Canvas::Shown(const QRect& rect, bool withPicture) const
{
    if (!HasPicture() && drawing_.rect().contains(rect))
        return drawing_.copy(rect);
    // Beyond the memory, white, as nothing was drawn there.
    QImage shown(rect.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter p(&shown);
    p.translate(-rect.topLeft());
    if (withPicture && HasPicture())
        p.drawImage(rect.topLeft(), picture_, rect);
    if (!drawing_.isNull())
        p.drawImage(rect.topLeft(), drawing_, rect);
    return shown;
}

QImage Canvas::Image() const
{
    const QSize size = MemorySize();
    if (!drawing_.isNull() && !HasPicture() && drawing_.size() == size)
        return drawing_;
    // Composed once until the next change: callers read it a pixel at a time.
    if (composedStale_ || composed_.size() != size) {
        if (drawing_.isNull()) {
            composed_ = QImage(size, QImage::Format_RGB32);
            composed_.fill(Qt::white);
        } else {
            composed_ = Shown(QRect(QPoint(0, 0), size)); // white where nothing is held
        }
        composedStale_ = false;
    }
    return composed_;
}

void Canvas::Paint(QPainter& painter, const QRectF& target, const QRect& source, bool withPicture) const
{
    const QRect part = source & drawing_.rect();
    if (part != source)
        painter.fillRect(target, Qt::white); // beyond the memory nothing was drawn
    if (part.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Typed text alone is shown straight from its layer; a picture is
    // composed first, for the part in view only.
    const QRectF to = part == source ? target
                                     : QRectF(target.x() + (part.x() - source.x()) * target.width() / source.width(),
                                              target.y() + (part.y() - source.y()) * target.height() / source.height(),
                                              part.width() * target.width() / source.width(),
                                              part.height() * target.height() / source.height());
    if (HasPicture())
        painter.drawImage(to, Shown(part, withPicture));
    else
        painter.drawImage(to, drawing_, part);
    painter.restore();
}

} // namespace lunaqir
