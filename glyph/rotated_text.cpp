/*
 * Works out where a turned text box starts and draws the text there: RotatedTextOut measures the
 * text, asks RotatedTextOrigin for the corner and hands a turned font to the canvas.
 */
#include "glyph/rotated_text.h"

#include <cmath>

namespace lunaqir {

QPoint RotatedTextOrigin(int x, int y, int w, int h, TextAnchor anchor, int angle, int dx, int dy)
{
    const int hw = w >> 1, hh = h >> 1; // halves rounded toward minus infinity
    // These starting values serve anchor 0 and every number without a case.
    int left = dx, top = dy;
    switch (anchor) {
    case 1:
        left = x;
        top = y;
        break;
    case 2:
        left = x - hw;
        top = y;
        break;
    case 3:
        left = x - w;
        top = y;
        break;
    case 4:
        left = x;
        top = y - hh;
        break;
    case 5:
        left = x - hw;
        top = y - hh;
        break;
    case 6:
        left = x - w;
        top = y - hh;
        break;
    case 7:
        left = x;
        top = y - h;
        break;
    case 8:
        left = x - hw;
        top = y - h;
        break;
    case 9:
        left = x - w;
        top = y - h;
        break;
    case 10:
        left = x - dx;
        top = y - dy;
        break;
    default:
        break;
    }
    // Single-precision sine and cosine, as the placement has always been
    // computed: the text may land a pixel off the exact rotation.
    const double radians = double(angle) * double(DegToRad);
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    const double u = left - x, v = top - y;
    // Turning by 90 degrees sends the offset (u, v) to about (v, -u): for a 20 × 10 box centred on
    // (100, 50), (-10, -5) becomes (-5, 10), near (95, 60). trunc drops the fraction toward zero,
    // so 94.9999 gives 94.
    return QPoint(int(std::trunc(x + u * c + v * s)), int(std::trunc(y - u * s + v * c)));
}

void RotatedTextOut(Canvas& canvas, int x, int y, const QString& text, TextAnchor anchor, int angle, int dx, int dy)
{
    Font font = canvas.CurrentFont();
    const int h = canvas.TextHeight(text);
    const int w = canvas.TextWidth(text);
    const QPoint at = RotatedTextOrigin(x, y, w, h, anchor, angle, dx, dy);
    const BrushStyle brush = canvas.Brush();
    canvas.SetBrush(BrushStyle::Clear);
    // Escapement is in tenths of a degree, so 90 becomes 900. The text was measured above, before
    // this font is set.
    font.Escapement = angle * 10;
    canvas.SetFont(font);
    canvas.TextOut(at.x(), at.y(), text);
    canvas.SetBrush(brush);
}

} // namespace lunaqir
