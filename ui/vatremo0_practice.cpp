#include "ui/vatremo0_practice.h"

#include "ui/practice.h"

namespace lunaqir {

void TForm1::MakePractice()
{
    practiceEnvironment_ = std::make_unique<PracticeEnvironment>(*this);
    practice_ = new Practice(*practiceEnvironment_, this);
}

} // namespace lunaqir
