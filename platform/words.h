#pragma once
// Texts a user reads, written where there is no QObject to call tr() on:
// Words::tr("…"), all under one context in the translation file.
#include <QCoreApplication>

namespace lunaqir {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(Lunaqir)
};

} // namespace lunaqir
