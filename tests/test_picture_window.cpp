// A picture reaches the window three ways, started with it, dropped on it or
// pasted into it, each with the effect of "Show Text"; the window traces it
// as `lunaqir trace` does; and what cannot be shown is told in a box that
// leaves everything as it was.
#include "desktop/application.h"
#include "trace/boundary_tracer.h"
#include "cli/window_command.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "picture/picture.h"
#include "tests/pictures.h"
#include "ui/vatremo0.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// The ways a picture can come in, as one test parameter. Test data carries it as an int, written
// as int(way) and cast back with Way(way), and BringIn turns it into a start, a drop or a paste.
enum class Way {
    Start,
    DropFile,
    DropBytes,
    DropImage,
    DropOnTextBox,
    PasteBytes,
    PasteImage,
    PasteFile,
    PasteInTextBox
};

// The whole surface white, the picture at (10, 10).
QImage Expected(QSize surface, const QImage& binarized)
{
    // The surface is as large as the window unless the picture needs more: a picture 1502 wide
    // reaches column 1511, so the image must be at least 1512 wide.
    QImage image(surface.expandedTo(binarized.size() + QSize(10, 10)), QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < binarized.height(); ++y)
        for (int x = 0; x < binarized.width(); ++x)
            image.setPixel(10 + x, 10 + y, binarized.pixel(x, y));
    return image;
}

// Plays a drag that ends on `target`: the enter event first, as a real drag would send it, then
// the drop. The events only borrow `mime`, so the caller keeps it alive and frees it. A failed
// QVERIFY leaves this function alone; the test is marked as failed and the caller runs on.
void SendDrop(QWidget* target, const QMimeData* mime)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so whether the event was accepted can be read on the next line.
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

// Presses Ctrl+V with the keyboard focus on `focus`. The window has to be active before setFocus,
// because a widget in an inactive window does not get the focus yet.
void PressPaste(Shown& s, QWidget* focus)
{
    s.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.form));
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
}

// Brings the file at `path` (whose bytes are `bytes`, an image `image`) in by
// `way`, and sets `told` to what the user was told: the box's text, or on a
// start what the program printed before it would have opened the window.
void BringIn(Shown& s, Way way, const QString& path, const QByteArray& bytes, const QImage& image, QString* told)
{
    // Empty must mean that nothing was told, whatever the caller's string held before.
    told->clear();
    // A start sends no event to the form: PrepareWindow reads the arguments as the program would,
    // and a good picture is then handed to the form here.
    if (way == Way::Start) {
        QString said;
        QTextStream err(&said);
        WindowStart start = PrepareWindow({QStringLiteral("lunaqir"), path}, err);
        err.flush();
        // Two results lie inside each other. The start must succeed and carry a picture entry even
        // when the picture cannot be read; only the inner Picture says whether there is anything
        // to show.
        QVERIFY(start.ok() && start.value());
        const Picture& picture = *start.value();
        if (!picture.ok()) {
            QCOMPARE(said.trimmed(), QCoreApplication::applicationName() + QStringLiteral(": ") + picture.why());
            *told = picture.why(); // what the box says
        } else {
            QVERIFY(said.isEmpty());
            s.form.ShowPicture(picture.value());
        }
        return;
    }
    // Owned here for a drop, which only borrows it, and released to the clipboard for a paste,
    // since setMimeData takes ownership.
    auto mime = std::make_unique<QMimeData>();
    switch (way) {
    case Way::DropBytes:
    case Way::PasteBytes:
        mime->setData(QStringLiteral("image/png"), bytes);
        break;
    case Way::DropImage:
    case Way::PasteImage:
        mime->setImageData(image);
        break;
    // The four remaining ways, a file dropped or pasted on the form or on the edit box, all carry
    // the file's URL and no image data.
    default:
        mime->setUrls({QUrl::fromLocalFile(path)});
        break;
    }
    // Called before the drop or paste, so that a box which comes up during it is answered and
    // recorded in `seen`.
    const auto seen = AcceptNextBox();
    if (way == Way::DropOnTextBox) {
        SendDrop(s.Child<QLineEdit>("edShow"), mime.get());
    } else if (way == Way::DropFile || way == Way::DropBytes || way == Way::DropImage) {
        SendDrop(&s.form, mime.get());
    } else {
        QGuiApplication::clipboard()->setMimeData(mime.release());
        // The cast gives both branches the type QWidget*. The button stands for any place in the
        // window that is not a text box.
        PressPaste(s, way == Way::PasteInTextBox ? static_cast<QWidget*>(s.Child<QLineEdit>("edShow"))
                                                 : s.Button("btn90Degree"));
    }
    QCoreApplication::processEvents(); // what a drop brings is shown once the drop is over
    // No box is a valid outcome and leaves `told` empty. When there is one, its title and icon are
    // checked here for each drop and paste, so the tests need only look at the text.
    if (seen->shown) {
        QCOMPARE(seen->title, ApplicationTitle());
        QCOMPARE(seen->icon, QMessageBox::Warning);
        *told = seen->text;
    }
}

// Has to run before a test adds its own columns: rows stream int(way) first, and values are
// matched to columns by order.
void AddWays()
{
    QTest::addColumn<int>("way");
}

const char* WayName(Way way)
{
    switch (way) {
    case Way::Start:
        return "started with it";
    case Way::DropFile:
        return "file dropped";
    case Way::DropBytes:
        return "bytes dropped";
    case Way::DropImage:
        return "image dropped";
    case Way::DropOnTextBox:
        return "file dropped on the edit box";
    case Way::PasteBytes:
        return "bytes pasted";
    case Way::PasteImage:
        return "image pasted";
    case Way::PasteFile:
        return "file pasted";
    case Way::PasteInTextBox:
        return "pasted in the edit box";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// Adds nine rows under `what`, one for each way, named like "ring, file dropped". `more` appends
// the values of the columns the caller declared after "way", in the same order.
void AddWayRows(const char* what, const std::function<void(QTestData&)>& more)
{
    for (Way way : {Way::Start, Way::DropFile, Way::DropBytes, Way::DropImage, Way::DropOnTextBox, Way::PasteBytes,
                    Way::PasteImage, Way::PasteFile, Way::PasteInTextBox}) {
        QTestData& row = QTest::addRow("%s, %s", what, WayName(way)) << int(way);
        more(row);
    }
}

// A search already made, whose state a picture must leave alone.
void TraceSomething(Shown& s)
{
    // The rectangle covers columns 200 to 211 from row 30 down, so a search from (205, 0) has it
    // straight below.
    s.form.Surface().FillRect(QRect(200, 30, 12, 9), clBlack);
    s.form.Trace().ClickX = 205;
    s.form.Trace().ClickY = 0;
    const auto seen = AcceptNextBox();
    s.form.btn90DegreeClick();
    QVERIFY(seen->shown);
    QVERIFY(s.form.Trace().ChainLength > 0);
}

// Compares where the search was made, where it started, its codes and how it ended. ChainCodes is
// compared whole, not just its first ChainLength entries.
bool SameTrace(const TraceState& a, const TraceState& b)
{
    return a.ClickX == b.ClickX && a.ClickY == b.ClickY && a.StartX == b.StartX && a.StartY == b.StartY
           && a.ChainLength == b.ChainLength && a.ChainCodes == b.ChainCodes && a.Ended == b.Ended;
}

} // namespace

class PictureWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each row. The clipboard outlives a test's window, so a picture left
    // there would reach the next row, and the "empty" row of clipboardWithoutPicture needs it
    // bare.
    void cleanup() { QGuiApplication::clipboard()->clear(); }

    void everyWayShowsThePictureLikeText_data()
    {
        AddWays();
        QTest::addColumn<QImage>("picture");
        AddWayRows("ring", [](QTestData& row) { row << Ring(); });
        AddWayRows("colours and alpha", [](QTestData& row) { row << ThresholdStrip(); });
        AddWayRows("1 x 1", [](QTestData& row) { row << Block(1, 1, 0); });
    }
    void everyWayShowsThePictureLikeText()
    {
        QFETCH(int, way);
        QFETCH(QImage, picture);
        QTemporaryDir dir;
        const QByteArray png = Encoded(picture, "png");
        const QString path = WriteFile(QDir(dir.path()), QStringLiteral("picture.png"), png);
        Shown s;
        s.Child<QLineEdit>("edShow")->setText(QStringLiteral("HW"));
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        TraceSomething(s);
        // A copy, since the form's own state is what the picture might disturb.
        const TraceState before = s.form.Trace();

        QString told;
        BringIn(s, Way(way), path, png, picture, &told);
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QCOMPARE(s.form.Surface().Image(), Expected(s.form.size(), Binarize(picture)));
        QVERIFY(SameTrace(s.form.Trace(), before));
        // The trace's numbers stay, but the start is no longer marked, as it belonged to the
        // drawing the picture replaced.
        QVERIFY(!s.form.LessonMarkers().start);
        // Matters most when the file lands on the edit box itself, which must not take its URL as
        // text.
        QCOMPARE(s.Child<QLineEdit>("edShow")->text(), QStringLiteral("HW"));
    }

    void badInputTellsWhyAndChangesNothing_data()
    {
        AddWays();
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray png = Encoded(Ring(), "png");
        // "missing" is a null array and "empty" a non-null one of length zero; the test writes a
        // file only for the second. A PNG's closing chunk is 12 bytes long, so cutting 16 removes
        // it and the end of the chunk before.
        const std::tuple<const char*, QByteArray, const char*> bad[] = {
            {"missing", QByteArray(), "there is no such file"},
            {"empty", QByteArray(""), "empty"},
            {"not an image", QByteArray("0 east, 2 north, 4 west, 6 south\n"),
             "it is not a picture in a format Lunaqir reads ("},
            {"truncated PNG", png.left(png.size() - 16), "the PNG data is damaged or cut short"},
            {"enormous header", PngClaiming(50000, 50000),
             "it is 50000 × 50000 pixels; Lunaqir opens pictures of up to 100 megapixels"},
        };
        for (const auto& [name, bytes, reason] : bad)
            for (Way way : {Way::Start, Way::DropFile, Way::PasteFile, Way::PasteBytes}) {
                // Both zero-length cases are left out here, as they are about files; that makes 18
                // rows of the 20 combinations.
                if (way == Way::PasteBytes && bytes.isEmpty())
                    continue;
                QTest::addRow("%s, %s", name, WayName(way)) << int(way) << bytes << QString::fromUtf8(reason);
            }
    }
    void badInputTellsWhyAndChangesNothing()
    {
        QFETCH(int, way);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lesson.png"));
        if (!bytes.isNull())
            WriteFile(QDir(dir.path()), QStringLiteral("lesson.png"), bytes);
        Shown s;
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        TraceSomething(s);
        // copy() gives the snapshot its own pixels, apart from the surface the window goes on
        // drawing.
        const QImage surface = s.form.Surface().Image().copy();
        const TraceState trace = s.form.Trace();

        QString told;
        BringIn(s, Way(way), path, bytes, QImage(), &told);
        QVERIFY2(told.contains(reason), qPrintable(told));
        // Pasted bytes have no file name, so the message speaks of the clipboard; the other ways
        // name the path as the platform writes it.
        if (Way(way) == Way::PasteBytes)
            QVERIFY2(told.startsWith(QStringLiteral("Cannot open the picture on the clipboard: ")), qPrintable(told));
        else
            QVERIFY2(told.contains(QStringLiteral("Cannot open \"%1\": ").arg(QDir::toNativeSeparators(path))),
                     qPrintable(told));
        QCOMPARE(s.form.Surface().Image(), surface);
        QVERIFY(SameTrace(s.form.Trace(), trace));
    }

    void tracedAsOnTheCommandLine_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QPoint>("from");
        QTest::newRow("ring, outside") << Ring() << QPoint(5, 0);
        QTest::newRow("ring, in the hole") << Ring() << QPoint(5, 4);
        QTest::newRow("rectangle") << Block(30, 12) << QPoint(9, 0);
        QTest::newRow("thick diagonal") << ThickDiagonal(20) << QPoint(4, 0);
        QTest::newRow("threshold strip") << ThresholdStrip() << QPoint(13, 0);
        QTest::newRow("thin diagonal: no heading") << ThinDiagonal(20) << QPoint(6, 0);
        QTest::newRow("1 x 1: no heading") << Block(1, 1, 0) << QPoint(0, 0);
        QTest::newRow("nothing below") << Ring() << QPoint(0, 0);
    }
    void tracedAsOnTheCommandLine()
    {
        QFETCH(QImage, picture);
        QFETCH(QPoint, from);
        const QImage binarized = Binarize(picture);
        // The reference: the same binarized picture traced with no window, with `from` in the
        // picture's own coordinates.
        const Outline alone = TraceAlone(binarized, from);
        Shown s;
        s.form.ShowPicture(binarized);
        // The picture lies at (10, 10) on the surface, so "ring, outside", from (5, 0), is
        // searched from (15, 10).
        s.form.Trace().ClickX = 10 + from.x();
        s.form.Trace().ClickY = 10 + from.y();
        const auto seen = AcceptNextBox();
        s.form.btn90DegreeClick();
        const TraceState& t = s.form.Trace();
        // The box comes up exactly when the picture alone gives a trace; otherwise the chain must
        // stay empty.
        QCOMPARE(seen->shown, alone.found == Outline::Found::Traced);
        if (alone.found == Outline::Found::Traced) {
            QCOMPARE(QPoint(t.StartX, t.StartY), alone.start + kPictureOrigin);
            // Only the first ChainLength entries belong to this trace.
            QCOMPARE(std::vector<std::uint8_t>(t.ChainCodes.begin(), t.ChainCodes.begin() + t.ChainLength),
                     alone.codes);
            QCOMPARE(t.Ended, alone.ended);
            QVERIFY(t.Ended == TraceEnd::Start);
        } else {
            QCOMPARE(t.ChainLength, 0);
        }
    }

    void largerThanTheWindowIsKeptUnseen()
    {
        Shown s;
        const QImage big = Binarize(Block(1500, 1000));
        s.form.ShowPicture(big);
        QVERIFY(s.form.Surface().Image().width() >= 1512 && s.form.Surface().Image().height() >= 1012);
        // Image() reaches the whole surface, while Pixel() answers CLR_INVALID for a point outside
        // the window or under the panel.
        QCOMPARE(s.form.Surface().Image().pixel(1500, 1000), 0xFF000000u);
        QCOMPARE(s.form.Surface().Pixel(1500, 1000), CLR_INVALID);
        QCOMPARE(s.form.Surface().Pixel(600, 50), CLR_INVALID); // under the panel
        QCOMPARE(s.form.Surface().Pixel(20, 20), clBlack);
        // Enlarging the window is enough to uncover the rest, without showing the picture again.
        s.form.resize(1600, 1100);
        QCOMPARE(s.form.Surface().Pixel(1500, 1000), clBlack);
        // The last black pixel of the block, with white diagonally beyond it.
        QCOMPARE(s.form.Surface().Pixel(1511, 1011), clBlack);
        QCOMPARE(s.form.Surface().Pixel(1512, 1012), clWhite);
    }

    void theEditBoxStillPastesText_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::newRow("text alone") << false;
        QTest::newRow("text and an image") << true;
    }
    void theEditBoxStillPastesText()
    {
        QFETCH(bool, withImage);
        Shown s;
        auto* edit = s.Child<QLineEdit>("edShow");
        edit->clear();
        const QImage surface = s.form.Surface().Image().copy();
        auto* mime = new QMimeData;
        mime->setText(QStringLiteral("AmS"));
        // With both on the clipboard the edit box must prefer the text, and the surface must stay
        // as it was.
        if (withImage)
            mime->setImageData(Ring());
        QGuiApplication::clipboard()->setMimeData(mime);
        const auto seen = AcceptNextBox();
        PressPaste(s, edit);
        QCoreApplication::processEvents();
        QVERIFY(!seen->shown);
        QCOMPARE(edit->text(), QStringLiteral("AmS"));
        QCOMPARE(s.form.Surface().Image(), surface);

        // Anywhere else, the image is what Ctrl+V takes.
        if (withImage) {
            // The clipboard is unchanged since the first paste; only the focus differs.
            PressPaste(s, s.Button("btnShowText"));
            QCOMPARE(s.form.Surface().Image(), Expected(s.form.size(), Binarize(Ring())));
        }
    }

    void clipboardWithoutPicture_data()
    {
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << false << "The clipboard is empty.";
        QTest::newRow("text") << true
                              << "The clipboard holds no picture: copy an image or a picture file, then paste again.";
    }
    void clipboardWithoutPicture()
    {
        QFETCH(bool, text);
        QFETCH(QString, message);
        Shown s;
        QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
        const QImage surface = s.form.Surface().Image().copy();
        if (text)
            QGuiApplication::clipboard()->setText(QStringLiteral("H"));
        const auto seen = AcceptNextBox();
        PressPaste(s, s.Button("btnFont"));
        // Waits for the box, which need not be up when the key press returns.
        QTRY_VERIFY(seen->shown);
        QCOMPARE(seen->text, message);
        QCOMPARE(seen->title, ApplicationTitle());
        QCOMPARE(seen->icon, QMessageBox::Warning);
        QCOMPARE(s.form.Surface().Image(), surface);
    }

    void onlyPicturesAreTakenFromDrags()
    {
        Shown s;
        QMimeData text;
        text.setText(QStringLiteral("HW"));
        // Only the enter event is sent, since accepting or refusing it is what decides whether a
        // drop may follow.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.form, &enter);
        QVERIFY(!enter.isAccepted());
        QMimeData file;
        // Nothing here creates this file: the drag is to be accepted on its URL, and reading waits
        // for the drop.
        file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/ring.png"))});
        QDragEnterEvent fileEnter(QPoint(100, 100), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.form, &fileEnter);
        QVERIFY(fileEnter.isAccepted());
    }
};

QTEST_MAIN(PictureWindowTest)
#include "test_picture_window.moc"
