#pragma once
// A page to practise on any computer: one HTML file, nothing outside it,
// that draws each exercise on a grid and marks answers in the browser with
// the verdicts `lunaqir check` gives. Its answers are in it, so it is for
// practice, never a test.
#include "exercise/exercise.h"

#include <QString>

#include <vector>

namespace lunaqir {

// In the language of the translator loaded.
QString PracticePage(const std::vector<Exercise>& exercises);

} // namespace lunaqir
