#pragma once
// One decision of a trace, painted over the view for a class to follow:
// step 0 is the scan down to the start pixel and the heading rule's tests;
// step k stands on its pixel, numbers the eight neighbours with their
// direction codes, marks each neighbour the sweep tested in order with what
// it found, draws the step taken as a large arrow and the path so far.
// Painted over the drawing, never into it.
#include "trace/trace_steps.h"
#include "view/view.h"

#include <QPoint>

#include <optional>

class QPainter;

namespace lunaqir {

// Colours that read on black and on white, and differ from the markers'.
// Red and green mean one thing each, in the window and on the page: red
// the student's move (dashed), green the outline's move (solid); the
// neighbours tested are framed in neither.
inline constexpr unsigned kStepPathRgb = 0xFF00A0E0u; // the path so far
inline constexpr unsigned kStepArrowRgb = 0xFF00B050u; // the step the outline takes
inline constexpr unsigned kStepWrongRgb = 0xFFE03030u; // a move the student gave, not the outline's
inline constexpr unsigned kStepStandRgb = 0xFFFF7A00u; // the pixel the step stands on
inline constexpr unsigned kStepFoundRgb = 0xFF2F5FD0u; // a tested neighbour that is black
inline constexpr unsigned kStepMissRgb = 0xFF8A8A8Au; // a tested neighbour that is background

// How much of a step to show: all of it; or, while a class guesses the
// code it takes, the neighbours and the path without the sweep's answer;
// and once guessed, the guess ringed, green when right, red when not; or
// where a marked answer went wrong.
struct StepLook {
    bool hideAnswer = false;
    int guess = -1; // the code guessed; -1: none
    // A marked answer's wrong code at this step: a red dashed arrow, with
    // the outline's own move in solid green beside it. -1: none.
    int wrong = -1;
    // A pixel whose mark no label may cover (an exercise's start dot):
    // its label moves to the block's corner.
    std::optional<QPoint> keepClear;
};

void PaintStep(QPainter& painter, const ViewGeometry& view, const TraceSteps& steps, int k, const StepLook& look = {});

} // namespace lunaqir
