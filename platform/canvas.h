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
    // The memory never shrinks: what a smaller window hides, a larger one
    // shows again. New memory is white. Drawing beyond the memory makes it
    // grow, so that a view can scroll to it, up to kMaxDrawingPixels; what
    // lies beyond that is cut. Until the first drawing there is no memory:
    // reads see white, as they would in it.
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

    // On the surface and not under the child window. Hot: the search asks
    // this several times a step.
    bool Visible(int x, int y) const
    {
        return unsigned(x) < unsigned(width_) && unsigned(y) < unsigned(height_)
               && !(unsigned(x - exLeft_) < unsigned(exRight_ - exLeft_)
                    && unsigned(y - exTop_) < unsigned(exBottom_ - exTop_));
    }
    // The 3 x 3 block around (x, y) is all visible: its pixels may be read unchecked.
    bool NeighboursVisible(int x, int y) const
    {
        return x >= 1 && y >= 1 && x + 1 < width_ && y + 1 < height_
               && (x + 1 < exLeft_ || x - 1 >= exRight_ || y + 1 < exTop_ || y - 1 >= exBottom_);
    }
    // Reads see what a search sees: the picture when there is one, else the drawing.
    TColor PixelUnchecked(int x, int y) const { return ToTColor(Raw(x, y)); }
    bool BlackUnchecked(int x, int y) const { return (Raw(x, y) & 0xFFFFFFu) == 0; }
    bool Black(int x, int y) const { return Visible(x, y) && BlackUnchecked(x, y); }
    TColor Pixel(int x, int y) const { return Visible(x, y) ? PixelUnchecked(x, y) : CLR_INVALID; }
    void SetPixel(int x, int y, TColor color);

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color) { penColor_ = color; }
    QPoint PenPos() const { return pen_; }
    void MoveTo(int x, int y) { pen_ = QPoint(x, y); }
    // One pixel wide; the end point is not painted.
    void LineTo(int x, int y);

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

    // The whole memory as shown: the drawing over the picture. At least as
    // large as the client area.
    QImage Image() const;
    // The client area's size while there is no memory yet.
    QSize MemorySize() const { return drawing_.isNull() ? QSize(width_, height_) : drawing_.size(); }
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
    // they are now, and the memory grows to a window that grew meanwhile.
    void Restore(const Content& content);

private:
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
    // Grows the memory to at least the client area and (width, height).
    void Grow(int width, int height);
    // Makes the memory on the first drawing; false when there is none to be had.
    bool HaveMemory();
    // Grows the memory, within the bound, to hold as much of `area` as it can.
    void MakeRoom(const QRect& area);
    // Hot: the search draws a line a step. Kept as plain bounds, clipped when asked.
    void Drew(int left, int top, int right, int bottom)
    {
        drawnLeft_ = std::min(drawnLeft_, left);
        drawnTop_ = std::min(drawnTop_, top);
        drawnRight_ = std::max(drawnRight_, right);
        drawnBottom_ = std::max(drawnBottom_, bottom);
    }
    void Drew(const QRect& area) { Drew(area.left(), area.top(), area.right(), area.bottom()); }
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
    std::shared_ptr<const std::vector<QRgb>> white_; // read as every row while there is no memory
    uchar* writable_ = nullptr; // the drawing's bits, while it shares its buffer with no copy
    qsizetype stride_ = 0;
    int widthMemory_ = 0, heightMemory_ = 0; // the drawing's, kept at hand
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
