#pragma once
// The language of every text: the user's (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) or the one asked for on the command line. English is the source and
// needs nothing; Traditional Chinese comes with the program, Qt's own
// dialogs' texts from the system.
#include <QString>

namespace lunaqir {

// "zh_TW" or "en"; empty for the user's own. After the application object,
// before any window.
void UseLanguage(const QString& language = {});

} // namespace lunaqir
