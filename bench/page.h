#pragma once
// A page of text as a scanner gives it, binarised: lines of text in
// Liberation Sans with 螞蟻 and holes (B8%&@), and a row of filled rings.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

inline QImage TextPage(int width, int height, int pixels)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString line = QStringLiteral("Boundary tracing with Freeman chain codes: 0123456789 螞蟻 B8%&@ ");
    for (int y = pixels; y < height; y += pixels * 3 / 2)
        painter.drawText(QPoint(pixels, y), line.repeated(4));
    painter.setBrush(Qt::black);
    for (int i = 0; i < 12; ++i) // rings: outlines with holes, objects in them
        painter.drawEllipse(QPoint(width / 13 * (i + 1), height / 2), pixels * 2, pixels * 2);
    return image;
}
