#pragma once
// What an exercise asks, in the words of the window, the sheet, the page
// and the command line alike.
#include "exercise/exercise.h"

#include <QString>

namespace lunaqir {

// "counter-clockwise on the screen", "clockwise" or "there and back".
QString TravelWords(const ChainCode& chain);
QString Question(const Exercise& exercise);
// The id, the shape with S at the start, the question, the given code and
// the eight codes' directions; the answer too when asked.
QString ExerciseText(const Exercise& exercise, bool withAnswer);

} // namespace lunaqir
