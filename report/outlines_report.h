#pragma once
// Every outline of a picture, for programs: each outline's place in the
// tree and the chain-code features of its shape, as JSON (one object a
// picture) and as CSV (one row an outline, ready for a spreadsheet or
// pandas). The features: the start and the codes, the length, the
// perimeter (even codes plus sqrt(2) times odd ones; one a code on four
// neighbours), the signed area through the pixel centres (y up: below 0
// for a hole, walked clockwise on the screen), the bounds, the chain-code
// histogram (the share of each code, summing to 1: J. Iivarinen and A.
// Visa, "Shape recognition of irregular objects", Proc. SPIE 2904 (1996)
// 25-32) and the shape number.
#include "trace/every_outline.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

namespace lunaqir {

// The share of each code, 8 (or 4) of them; all 0 for a lone pixel.
std::vector<double> CodeHistogram(const ChainCode& chain);

// {"picture", "width", "height", "outlines": [{"start", "codes", "length",
// "parent", "depth", "hole", "perimeter", "area", "bounds", "histogram",
// "shape_number"}]} on one line, as QJsonDocument's compact form writes it
// (keys in order, numbers alike), written straight out: a page of text has
// tens of thousands of outlines, and a document tree of them weighed more
// than the picture.
QByteArray OutlinesJsonLine(const QString& picture, int width, int height, const std::vector<NestedOutline>& outlines);
// {"picture", "error"}: a picture that could not be read.
QJsonObject OutlinesError(const QString& picture, const QString& why);

// The header line, with the histogram's 8 (or 4) columns.
QByteArray OutlinesCsvHeader(Connectivity connectivity);
QByteArray OutlinesCsvRows(const QString& picture, const std::vector<NestedOutline>& outlines);

} // namespace lunaqir
