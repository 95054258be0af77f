#pragma once
// A page to practise on any computer: one HTML file, nothing outside it,
// that draws each exercise on a grid and marks answers in the browser with
// the verdicts `lunaqir check` gives. Its answers are in it, so it is for
// practice, never a test. What a student typed can be saved as a CSV file
// for `lunaqir mark`.
#include "exercise/exercise.h"

#include <QString>

#include <vector>

namespace lunaqir {

// In the language of the translator loaded; `about`, when given, is said
// under the title, such as the range of the outlines' lengths.
// `student`, when given, is the page's own student: named under the title
// and already in the name box its answers are saved under.
QString PracticePage(const std::vector<Exercise>& exercises, const QString& about = {}, const QString& student = {});

} // namespace lunaqir
