// The ant's pace on a real, maximised window: every step repaints what it
// changed, and a walk of n codes should take little more than its n pauses
// of 130 ms, at zoom 1 and zoomed in on the walk. Run in an X session.
#include "desktop/application.h"
#include "trace/boundary_tracer.h"
#include "ui/vatremo0.h"
#include "ui/view_control.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

using namespace lunaqir;

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TForm1 form;
    form.showMaximized();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1500) { // mapped, maximised, painted
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // A 29 x 28 block in the first character's cell: 110 codes.
    form.Surface().FillRect(QRect(20, 20, 29, 28), clBlack);
    form.Trace().ClickX = 30;
    form.Trace().ClickY = 0;
    TraceBoundary(form.Surface(), form.Trace());
    const int codes = form.Trace().ChainLength;
    std::printf("window %d x %d, %d codes\n", form.width(), form.height(), codes);
    for (const auto& [zoom, target] : {std::pair{1, 1.02}, std::pair{8, 1.10}}) {
        form.View().SetZoom(zoom, QPointF(460, 360)); // the ant's copy in view
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        double best = 1e300;
        for (int run = 0; run < 2; ++run) {
            QElapsedTimer walk;
            walk.start();
            form.bbtnAntClick();
            best = std::min(best, double(walk.elapsed()));
        }
        const double ratio = best / (codes * 130.0);
        std::printf("%-52s %10.3f x    target <= %.2f %s (%.0f ms)\n",
                    qPrintable(QStringLiteral("%1-code walk on the window, zoom %2 / pauses").arg(codes).arg(zoom)),
                    ratio, target, ratio <= target ? "met" : "MISSED", best);
    }
    return 0;
}
