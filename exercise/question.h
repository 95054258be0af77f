#pragma once
// What an exercise asks, in the words of the window, the sheet, the page
// and the command line alike.
#include "exercise/exercise.h"

#include <QString>

#include <cstdint>

namespace lunaqir {

// "counter-clockwise on the screen", "clockwise" or "there and back".
QString TravelWords(const ChainCode& chain);
// Where the answer is given: typed (and clicked) on a screen, or by pencil
// on a printed sheet, where a drawn shape is shaded rather than typed.
enum class Answering : std::uint8_t { Typed, OnPaper };
QString Question(const Exercise& exercise, Answering answering = Answering::Typed);
// The id, the shape with S at the start, the question, the given code and
// the eight codes' directions; the answer too when asked.
QString ExerciseText(const Exercise& exercise, bool withAnswer);

} // namespace lunaqir
