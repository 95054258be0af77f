#include "application.h"
#include "vatremo0.h"

int main(int argc, char** argv)
{
    lunaqir::Application app(argc, argv);
    return lunaqir::RunProgram(app, [] { return std::make_unique<lunaqir::TForm1>(); });
}
