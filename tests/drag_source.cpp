// Something to drag from in the end-to-end test, as from a file manager:
// each press in its window drags the next file named on its command line,
// and it prints how the drag ended.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QStringList files) : files_(std::move(files)) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (files_.isEmpty())
            return;
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(files_.takeFirst())});
        // On the heap: another program asks for the data after exec() has
        // returned, and Qt lets go of the drag only then.
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("%s\n", action == Qt::CopyAction ? "dropped" : "not taken");
        std::fflush(stdout);
    }

private:
    QStringList files_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DragSource window(app.arguments().mid(1));
    window.setWindowTitle(QStringLiteral("Drag source"));
    window.setGeometry(900, 450, 200, 200);
    window.show();
    return app.exec();
}
