#pragma once
// The words every refusal of a picture is made of, and the checks of its size.
#include "picture/picture.h"
#include "platform/words.h"

#include <QSize>
#include <QString>

namespace lunaqir {

// A file's name, escaped and cut as anything the user gave.
inline QString Quoted(const QString& text)
{
    return Words::tr("\"%1\"", "a file's name in a message").arg(Shown(text, kShownPathLength));
}

inline Picture Failure(const QString& name, const QString& reason)
{
    return Picture::Refused(Words::tr("Cannot open %1: %2.").arg(name, reason));
}

inline QString InWords(std::int64_t bytes)
{
    if (bytes >= (std::int64_t(1) << 30))
        return Words::tr("%1 GB").arg(double(bytes) / double(std::int64_t(1) << 30), 0, 'g', 3);
    if (bytes >= (std::int64_t(1) << 20))
        return Words::tr("%1 MB").arg(bytes >> 20);
    return Words::tr("%1 bytes").arg(bytes);
}

inline QString TooLarge(QSize size, std::int64_t maxPixels)
{
    return Words::tr("it is %1 × %2 pixels; Lunaqir opens pictures of up to %3 megapixels")
        .arg(size.width())
        .arg(size.height())
        .arg(QString::number(double(maxPixels) / 1e6, 'g', 6));
}

inline QString NotAPicture()
{
    return Words::tr("it is not a picture in a format Lunaqir reads (%1)").arg(ReadableFormats());
}

inline bool Exceeds(QSize size, std::int64_t maxPixels)
{
    return std::int64_t(size.width()) * size.height() > maxPixels;
}

// Within the bound and made black and white (or, with `binarize` false, as
// decoded, for a reader that binarizes as it goes); throws std::bad_alloc.
Picture Finish(QImage&& image, const QString& name, std::int64_t maxPixels, bool binarize = true);

} // namespace lunaqir
