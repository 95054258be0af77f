#pragma once
// The steps of a trace in words, for people and for programs: every
// decision of the scan, the heading rule and each sweep, a line for the
// window's step mode, and how and why the trace ended.
#include "trace/trace_steps.h"

#include <QJsonObject>
#include <QString>

namespace lunaqir {

// "first-return" or "moore", as the command line names them.
QString RuleKey(TraceRule rule);

// Plain text, one line a decision.
QString StepsText(const TraceSteps& steps);
// The keys scan, heading_tests and steps, added to `object`.
void AddStepsJson(QJsonObject& object, const TraceSteps& steps);

// "Step k of n: at (x, y), heading h, took code c"; step 0 is the scan and
// the heading rule. Positions are given from `origin`: a picture's top-left
// pixel in the window, so that they are the picture's own.
QString StepLine(const TraceSteps& steps, int k, QPoint origin = {});
// Step k as a question for a class: where it stands and its heading,
// without the code it takes.
QString StepQuestion(const TraceSteps& steps, int k, QPoint origin = {});
// How the trace ended and why.
QString EndingText(const TraceSteps& steps, QPoint origin = {});

} // namespace lunaqir
