#pragma once
// The window's drawing surface: an image that remembers everything drawn on
// it. The client area says which part of it is shown and readable; the
// control panel's rectangle hides what lies beneath without cutting it out.
//
// Typed text lives on one layer that searches read, earlier magnified
// outlines included. A picture lies on a layer of its own beneath the
// drawing: searches read the picture alone, and the drawing shows over it.
#include "platform/font.h"
#include "platform/tcolor.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace lunaqir {

enum class BrushStyle { Solid, Clear };

// How large the memory may grow, for a picture or for what is drawn beyond
// the window: 4 bytes a pixel, so 100 megapixels is already 400 MB.
inline constexpr std::int64_t kMaxDrawingPixels = 100'000'000;

class Canvas {
public:
    explicit Canvas(int width = 0, int height = 0);
    // `surface` itself, not a copy, as the memory and the client area: a
    // large picture traced once need not be held twice.
    explicit Canvas(QImage surface);

    int ClientWidth() const { return width_; }
    int ClientHeight() const { return height_; }
    // Once drawn on, the surface reaches over all that was ever drawn and
    // every size the window had since, and never shrinks: what a smaller
    // window hides, a larger one shows again, and a view can scroll to it,
    // up to kMaxDrawingPixels; what lies beyond is cut. Memory is held only
    // from the origin as far as something not white was drawn: beyond it
    // all is white. Until the first drawing, and after a Clear to white,
    // there is none.
    void Resize(int width, int height);
    // What was drawn since the last Clear or picture, the picture included.
    QRect Drawn() const;
    // The memory's size where a drawing since then could not grow it further.
    std::optional<QSize> Cut() const { return cut_; }
    void SetMaxPixels(std::int64_t pixels) { maxPixels_ = pixels; }

    // A child window over the surface: reads there give CLR_INVALID, as
    // outside the client area; drawing still goes into the memory beneath.
    void SetExcluded(const QRect& rect);
    QRect Excluded() const { return excluded_; }

    // On the surface and not under the child window.
    bool Visible(int x, int y) const
    {
        return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_) && !Excluded(x, y);
    }
    // The 3 x 3 block around (x, y) is visible and in the memory: its pixels
    // may be read unchecked. Hot: the search asks this every step.
    bool NeighboursVisible(int x, int y) const
    {
        return x >= 1 && y >= 1 && x + 1 < readWidth_ && y + 1 < readHeight_
               && (x + 1 < exLeft_ || x - 1 >= exRight_ || y + 1 < exTop_ || y - 1 >= exBottom_);
    }
    // Reads see what a search sees: the picture when there is one, else the
    // drawing. Unchecked, only where NeighboursVisible says so.
    TColor PixelUnchecked(int x, int y) const { return ToTColor(Raw(x, y)); }
    bool BlackUnchecked(int x, int y) const { return (Raw(x, y) & 0xFFFFFFu) == 0; }
    // Hot: the search asks this several times a step. Beyond the memory all is white.
    bool Black(int x, int y) const
    {
        return unsigned(x) < unsigned(readWidth_) && unsigned(y) < unsigned(readHeight_) && !Excluded(x, y)
               && BlackUnchecked(x, y);
    }
    TColor Pixel(int x, int y) const
    {
        if (!Visible(x, y))
            return CLR_INVALID;
        return x < readWidth_ && y < readHeight_ ? PixelUnchecked(x, y) : clWhite;
    }
    void SetPixel(int x, int y, TColor color);

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color) { penColor_ = color; }
    QPoint PenPos() const { return pen_; }
    void MoveTo(int x, int y) { pen_ = QPoint(x, y); }
    // One pixel wide; the end point is not painted.
    void LineTo(int x, int y)
    {
        const int across = x - pen_.x(), down = y - pen_.y();
        if (across == 0 || down == 0 || across == down || across == -down)
            LineBy((across > 0) - (across < 0), (down > 0) - (down < 0), std::max(std::abs(across), std::abs(down)));
        else
            LineToAnyhow(x, y);
    }
    // LineTo(pen + n (dx, dy)), straight or at 45 degrees: dx and dy are
    // -1, 0 or 1. Hot: the search draws one such line a step, nearly always
    // in the memory, where no pixel needs checking.
    void LineBy(int dx, int dy, int n)
    {
        const int x = pen_.x() + n * dx, y = pen_.y() + n * dy;
        const int left = std::min(pen_.x(), x), top = std::min(pen_.y(), y);
        const int right = std::max(pen_.x(), x), bottom = std::max(pen_.y(), y);
        if (left < 0 || top < 0 || right >= std::min(widthMemory_, reach_.width())
            || bottom >= std::min(heightMemory_, reach_.height())) {
            LineToAnyhow(x, y);
            return;
        }
        const qsizetype stride = stride_ / qsizetype(sizeof(QRgb));
        const qsizetype step = dy * stride + dx;
        QRgb* at = reinterpret_cast<QRgb*>(WritableBits()) + qsizetype(pen_.y()) * stride + pen_.x();
        const QRgb rgb = ToQRgb(penColor_);
        for (int i = 0; i < n; ++i, at += step)
            *at = rgb;
        Drew(left, top, right, bottom);
        if (changed_)
            Changed(QRect(QPoint(left, top), QPoint(right, bottom)));
        pen_ = QPoint(x, y);
    }

    BrushStyle Brush() const { return brushStyle_; }
    void SetBrush(BrushStyle style) { brushStyle_ = style; }
    TColor BrushColor() const { return brushColor_; }

    const lunaqir::Font& CurrentFont() const { return font_; }
    lunaqir::Font& CurrentFont() { return font_; }
    void SetFont(const lunaqir::Font& font) { font_ = font; }

    // Unrotated, in the current font.
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // (x, y) is the top-left corner of the text's box, turned with the text
    // when the font has an escapement. A solid brush fills the box first.
    void TextOut(int x, int y, const QString& text);

    void FillRect(const QRect& rect, TColor color);
    // All of the memory, shown or not, as one surface again: a picture goes.
    void Clear(TColor color = clWhite);
    // Copies `image` into the drawing with its top-left corner at `at`,
    // growing the memory to hold it, whether the client area shows it or not.
    void DrawImage(QPoint at, const QImage& image);
    // Puts a black-and-white picture at `at` beneath an empty drawing; from
    // then on searches read the picture alone. Throws std::bad_alloc with
    // nothing changed.
    void SetPicture(QPoint at, const QImage& picture);
    bool HasPicture() const { return !picture_.isNull(); }
    QRect PictureRect() const { return pictureRect_; }
    // A teacher's edit by hand: the pixel searches read made black or
    // white, the picture's when there is one (within it), else the drawing's.
    void EditPixel(int x, int y, bool black);
    // Whether the picture differs from what came in, since it came in.
    bool PictureEdited() const { return pictureEdited_; }
    // The picture alone, its own size, as it now is.
    QImage PictureAsItIs() const { return picture_.copy(pictureRect_); }
    // Through a temporary, so overlapping rectangles copy right; what lies
    // outside the memory copies as white. With a picture, the drawing alone
    // is copied, on white.
    void CopyRect(const QRect& dest, const QRect& source);

    // The whole surface as shown: the drawing over the picture, white where
    // nothing is held. At least as large as the client area.
    QImage Image() const;
    // How far the surface reaches: what was drawn, or the client area where
    // that reaches further.
    QSize MemorySize() const { return reach_.expandedTo(QSize(width_, height_)); }
    // The memory held for it, which may be less.
    QSize HeldSize() const { return drawing_.size(); }
    // Part of it, opaque; without the picture beneath when `withPicture` is false.
    QImage Shown(const QRect& rect, bool withPicture = true) const;
    // Paints `source` of the shown memory into `target` of a painter, pixels
    // as crisp blocks at any scale.
    void Paint(QPainter& painter, const QRectF& target, const QRect& source, bool withPicture = true) const;
    // Told of every rectangle that changed, so a widget can repaint it.
    void SetChangedCallback(std::function<void(const QRect&)> callback);

    // What is drawn and the picture beneath, with the pen, brush and font:
    // a value that shares its pixels until either side changes, so that a
    // lesson can be put aside and given back.
    struct Content {
        QImage drawing, picture;
        QSize reach;
        QRect pictureRect, drawn;
        bool pictureEdited = false;
        std::optional<QSize> cut;
        TColor penColor = clBlack, brushColor = clWhite;
        QPoint pen;
        BrushStyle brushStyle = BrushStyle::Solid;
        lunaqir::Font font;
    };
    Content Save() const;
    // Back to `content`; the client area and the panel's rectangle stay as
    // they are now.
    void Restore(const Content& content);

private:
    bool Excluded(int x, int y) const
    {
        return unsigned(x - exLeft_) < unsigned(exRight_ - exLeft_)
               && unsigned(y - exTop_) < unsigned(exBottom_ - exTop_);
    }
    QRgb Raw(int x, int y) const { return reinterpret_cast<const QRgb*>(read_ + qsizetype(y) * stride_)[x]; }
    uchar* WritableBits()
    {
        composedStale_ = true;
        return drawing_.isDetached() ? writable_ : Refresh();
    }
    uchar* Refresh();
    void Changed(const QRect& rect);
    // Copies the memory's `to.size()` pixels at `from` to `to`, both within it,
    // overlapping or not, and reports the pixels that changed.
    void CopyInPlace(const QRect& to, QPoint from);
    // Reports the pixels of `area` that differ from `before`, its earlier content.
    void ChangedFrom(const QImage& before, const QRect& area);
    QImage Before(const QRect& area) const;
    void Plot(int x, int y, QRgb rgb);
    void LineToAnyhow(int x, int y);
    // Grows the memory to at least (width, height).
    void Grow(int width, int height);
    // Extends the reach to `area` as far as the bound allows; the part of
    // `area` within it.
    QRect Reach(const QRect& area);
    // Memory for `area`, which lies within the reach.
    void Hold(const QRect& area);
    // Both, for a drawing that may not be white.
    void MakeRoom(const QRect& area) { Hold(Reach(area)); }
    // The memory cut back to `size`, what was drawn beyond it gone.
    void CropTo(QSize size);
    // Where `image`, put at `at`, is not white (nor, over a picture,
    // transparent), within `within`.
    static QRect InkOf(const QImage& image, QPoint at, const QRect& within, bool overPicture);
    // Room for what of `image`, put at `at`, lands in `area` beyond the
    // memory and is not white; the part of `area` within the reach.
    QRect MakeRoomFor(const QImage& image, QPoint at, const QRect& area);
    // Hot: the search draws a line a step. Kept as plain bounds, clipped when asked.
    void Drew(int left, int top, int right, int bottom)
    {
        drawnLeft_ = std::min(drawnLeft_, left);
        drawnTop_ = std::min(drawnTop_, top);
        drawnRight_ = std::max(drawnRight_, right);
        drawnBottom_ = std::max(drawnBottom_, bottom);
    }
    void Drew(const QRect& area)
    {
        if (!area.isEmpty())
            Drew(area.left(), area.top(), area.right(), area.bottom());
    }
    void SetDrawn(const QRect& area);

    // Opaque RGB32 alone; premultiplied and transparent where nothing was
    // drawn while a picture lies beneath.
    QImage drawing_;
    QImage picture_; // RGB32, as large as the drawing; null without a picture
    QRect pictureRect_;
    bool pictureEdited_ = false;
    // The drawing over the picture, made when asked for and kept until the next change.
    mutable QImage composed_;
    mutable bool composedStale_ = true;
    const uchar* read_ = nullptr;
    uchar* writable_ = nullptr; // the drawing's bits, while it shares its buffer with no copy
    qsizetype stride_ = 0;
    int widthMemory_ = 0, heightMemory_ = 0; // the drawing's, kept at hand
    int readWidth_ = 0, readHeight_ = 0; // the part of the client area in the memory
    QSize reach_{0, 0}; // MemorySize() without the window of now
    int width_ = 0;
    int height_ = 0;
    int drawnLeft_ = 0, drawnTop_ = 0, drawnRight_ = -1, drawnBottom_ = -1; // empty
    std::optional<QSize> cut_;
    std::int64_t maxPixels_ = kMaxDrawingPixels;
    QRect excluded_;
    int exLeft_ = 0, exTop_ = 0, exRight_ = 0, exBottom_ = 0;
    TColor penColor_ = clBlack;
    QPoint pen_;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    TColor brushColor_ = clWhite;
    lunaqir::Font font_;
    std::function<void(const QRect&)> changed_;
};

} // namespace lunaqir
