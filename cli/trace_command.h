#pragma once
// `lunaqir trace PICTURE X Y`: one outline traced with no window and no
// display. The arguments are read into a request first, then it is run.
#include "trace/direction.h"
#include "trace/trace_state.h"
#include "trace/trace_steps.h"
#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>

class QTextStream;

namespace lunaqir {

struct TraceRequest {
    // What --help or --version asked for: printed, and nothing traced.
    QString info;
    QByteArray picture; // the file's name in its own bytes
    QPoint from;
    std::int64_t limit = kChainCapacity; // 0: none
    bool json = false;
    bool steps = false;
    TraceRule rule = TraceRule::FirstReturn;
    Connectivity connectivity = Connectivity::Eight;
};

// `arguments` as QCoreApplication::arguments() has them, "lunaqir trace …";
// `raw` as RawArguments() has them. Refused with what is wrong in the usage.
Result<TraceRequest> ParseTrace(const QStringList& arguments, const QList<QByteArray>& raw = {});
// Prints the trace, or why there is none; gives the exit status.
int RunTrace(const TraceRequest& request, QTextStream& out, QTextStream& err);
// Both, with bad usage told as such.
int RunTrace(const QStringList& arguments, QTextStream& out, QTextStream& err, const QList<QByteArray>& raw = {});

} // namespace lunaqir
