#pragma once
// What an exercise asks, in the words of the window, the sheet, the page
// and the command line alike.
#include "exercise/exercise.h"

#include <QString>

#include <cstdint>

namespace lunaqir {

// "The codes: 0 east, 1 north-east …": the directions the codes count in.
QString CodesSentence(Connectivity connectivity);
// The codes round a star, three rows: "3 2 1 / 4 * 0 / 5 6 7", or for four
// neighbours "  1 / 2 * 0 /   3".
QStringList CodesCompass(Connectivity connectivity);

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
