// The smallest Qt command-line program: what `lunaqir trace` starts beside.
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
