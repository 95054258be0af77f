#pragma once
// The program in the modes with no window, whole; `language` as
// LanguageAsked() gave it.
#include "cli/start.h"

#include <QString>

namespace lunaqir {

// lunaqir trace PICTURE X Y …, or lunaqir outlines PICTURE …: `mode` one of those.
int TraceMain(StartMode mode, int argc, char** argv, const QString& language);
// lunaqir exercise …, check …, draw …, worksheet …, quiz …, mark …; `mode` one of those.
int PracticeMain(StartMode mode, int argc, char** argv, const QString& language);
// --help and --version.
int InfoMain(int argc, char** argv, const QString& language);
// The window's command line where no display answers: a picture that cannot
// be read is told as such (status 2); anything else says there is no
// display (status 1).
int NoDisplayMain(int argc, char** argv, const QString& language);

} // namespace lunaqir
