// What the user sees when something fails: the error box, a silent abort, and
// a start-up failure that ends the program with a non-zero status.
#include "desktop/application.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"

#include <QtTest>

#include <stdexcept>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// Throws from inside event delivery when a mouse button is pressed, before the watched button
// handles the press. Other events return false and go on as usual.
class Thrower : public QObject {
public:
    explicit Thrower(bool abort) : abort_(abort) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            if (abort_)
                throw Abort();
            throw std::runtime_error("Boom");
        }
        return false;
    }

private:
    bool abort_;
};

} // namespace

class ErrorsTest : public QObject {
    Q_OBJECT
private slots:
    void throwingHandlerShowsTheErrorBoxAndGoesOn()
    {
        Shown s;
        // Declared after the form, so it is destroyed first; the filter is still taken off by hand
        // because the same button is clicked again below.
        Thrower boom(false);
        s.Button("btnShowText")->installEventFilter(&boom);
        // Must be waiting before the click, since the box is modal and opens during it.
        const auto seen = AcceptNextBox();
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, QStringLiteral("Boom."));
        QCOMPARE(seen->icon, QMessageBox::Critical);
        QCOMPARE(seen->title, ApplicationTitle());
        s.Button("btnShowText")->removeEventFilter(&boom);
        // With the filter gone the same button has to work again. Its drawing is compared with
        // that of a fresh form, so a click that did nothing would fail.
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        QVERIFY(s.form.Surface().Image() != Shown().form.Surface().Image());
    }

    void abortIsSilent()
    {
        Shown s;
        Thrower abort(true);
        s.Button("btnShowText")->installEventFilter(&abort);
        const auto seen = AcceptNextBox();
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        // A box that must not appear can't be waited for, so it gets 50 ms to show up before the
        // check.
        QTest::qWait(50);
        QVERIFY(!seen->shown);
        s.Button("btnShowText")->removeEventFilter(&abort);
    }

    void startupFailureIsShownAndExitsNonZero()
    {
        // The cast holds only because main() below creates an Application and not a plain
        // QApplication.
        auto* app = static_cast<Application*>(QCoreApplication::instance());
        const auto seen = AcceptNextBox();
        // The factory throws in place of returning a window. Its return type is written out
        // because a body that only throws would be deduced as void.
        const int status =
            RunProgram(*app, []() -> std::unique_ptr<QWidget> { throw std::runtime_error("No drawing surface"); });
        QCOMPARE(status, 1);
        QVERIFY(seen->shown);
        QCOMPARE(seen->text, QStringLiteral("No drawing surface."));
    }

    // The folder is dropped, the name ends at its first dot, and letters after the first become
    // lower case while the first stays as it is: LunaQIR.bin.exe gives Lunaqir, but lunaqir keeps
    // its small l. A name that starts with a dot leaves nothing.
    void titleFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/lunaqir"
                               << "lunaqir";
        QTest::newRow("cut at the first dot") << "/opt/LunaQIR.bin.exe"
                                              << "Lunaqir";
        QTest::newRow("upper case") << "PROJECT1.EXE"
                                    << "Project1";
        QTest::newRow("dot first") << "/x/.hidden"
                                   << "";
    }
    void titleFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromPath(path), title);
    }

    // A stop is added only when the last character sorts after it, as letters and digits do. The
    // exclamation mark sorts before the stop, so "Stop!" is unchanged, and an empty message stays
    // empty.
    void exceptionText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Boom"
                                << "Boom.";
        QTest::newRow("digit") << "Error 9"
                               << "Error 9.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("sorts before the stop") << "Stop!"
                                               << "Stop!";
        QTest::newRow("empty") << ""
                               << "";
    }
    void exceptionText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ExceptionText(message), shown);
    }
};

// Written out in place of QTEST_MAIN, so that events pass through the program's own Application,
// whose handling of exceptions is under test.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    ErrorsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_errors.moc"
