#pragma once
// Texts a user reads, written where there is no QObject to call tr() on:
// Words::tr("…"), all under one context in the translation file.
#include <QCoreApplication>
#include <QString>

namespace lunaqir {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(Lunaqir)
};

// Something the user gave, as a message shows it: control characters
// escaped (\0, \t, \x1b), so none reaches the terminal raw; and one longer
// than `most` characters cut, its length told.
QString Shown(const QString& given, qsizetype most = 60);
// A path is cut later than other things given.
inline constexpr qsizetype kShownPathLength = 200;

} // namespace lunaqir
