// Practising in the window: an exercise answered and marked, a wrong code
// shown where it went wrong, a code drawn by clicking; pixels edited by hand
// and taken back, an edited picture saved as it now is, each step predicted
// before it is seen, and a first step's arrow hidden so that it gives
// nothing away.
#include "cli/trace_command.h"
#include "desktop/application.h"
#include "exercise/exercise.h"
#include "exercise/grid.h"
#include "exercise/id.h"
#include "sheet/worksheet.h"
#include "picture/picture.h"
#include "report/steps_text.h"
#include "trace/boundary_tracer.h"
#include "trace/chain_code.h"
#include "trace/direction.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "tests/pictures.h"
#include "ui/commands.h"
#include "ui/practice.h"
#include "ui/worksheet_dialog.h"
#include "view/step_overlay.h"
#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"
#include "view/markers.h"

#include <QAction>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QComboBox>
#include <QSpinBox>
#include <QToolBar>
#include <QScreen>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using namespace lunaqir;
using namespace lunaqir::test;
using namespace Qt::StringLiterals;

namespace {

QPoint ViewPoint(Shown& s, QPoint pixel)
{
    // The block's middle, rounded down: at zoom 1 the pixel itself.
    const QPointF at = s.form.View().Geometry().ToView(QPointF(pixel) + QPointF(0.5, 0.5));
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

QString Search(Shown& s, QPoint from)
{
    QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, from));
    const auto box = AcceptNextBox();
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    return box->shown ? box->detail : QString();
}

// The window as it stays: once the zoom's badge and the scroll bars have gone.
QImage Settled(Shown& s)
{
    QTest::qWait(100); // layouts laid out, the panel's included
    for (int i = 0; i < 200 && (s.form.ZoomBadgeShown() || s.form.View().BarsShown()); ++i)
        QTest::qWait(20);
    return s.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int MarkerPixels(QWidget& w, const QRect& area)
{
    const QImage image = w.grab(area).toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xFF000000u) == kMarkerRgb;
    return n;
}

} // namespace

template <class T>
const T& Fetched(const char* column)
{
    return *static_cast<const T*>(QTest::qData(column, ::qMetaTypeId<T>()));
}

class PracticeTest : public QObject {
    Q_OBJECT
private slots:
    // F8 to Enter: the box has the keys, a right answer scores, a wrong one
    // is shown on the drawing at its step, and F8 gives the drawing back.
    void anExerciseAnsweredAndMarked()
    {
        Shown s;
        s.form.resize(1024, 740);
        const int zoomBefore = s.form.View().Zoom();
        PRESS(s, QKeySequence(Qt::Key_F8));
        Practice& practice = s.form.Practising();
        QVERIFY(practice.Active());
        QVERIFY(s.form.Report().isVisible());
        QVERIFY(s.form.View().Zoom() >= 8);
        QTRY_COMPARE(QApplication::focusWidget(), practice.AnswerBox());

        // Another exercise of the code kind, known to the test.
        const Exercise e =
            MakeExercise(ExerciseChoice{ExerciseKind::Code, 10, TraceRule::FirstReturn, Travel::Tracer, 7});
        QVERIFY(practice.Start(e));
        // What the window shows is the exercise: its outline traced on the drawing gives its code.
        const Outline traced = FollowOutline(s.form.Surface(), practice.Origin() + e.start - QPoint(0, 1), 0);
        QCOMPARE(Digits(traced), Digits(e.code));

        QString wrong = Digits(e.code);
        const int at = int(wrong.size()) / 2;
        wrong[at] = QChar(u'0' + (wrong[at].digitValue() + 1) % 8);
        QTest::keyClicks(practice.AnswerBox(), wrong);
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QVERIFY(practice.LastVerdict());
        QVERIFY(!practice.LastVerdict()->correct);
        QCOMPARE(practice.Scored(), (Practice::Score{1, 0, 0, 1}));
        QVERIFY2(!practice.Feedback().isEmpty(), "the explanation is in the panel");
        if (practice.LastVerdict()->mistake == Mistake::WrongCode) {
            QCOMPARE(practice.ShownStep(), int(*practice.LastVerdict()->position));
            QCOMPARE(practice.Look().wrong, practice.LastVerdict()->given.toInt());
        }

        practice.AnswerBox()->clear();
        QTest::keyClicks(practice.AnswerBox(), Digits(e.code));
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QVERIFY(practice.LastVerdict()->correct);
        // One exercise, right at the second try: counted once.
        QCOMPARE(practice.Scored(), (Practice::Score{1, 0, 1, 2}));
        QCOMPARE(practice.ShownStep(), -1);

        PRESS(s, QKeySequence(Qt::Key_F8));
        QVERIFY(!practice.Active());
        QCOMPARE(s.form.View().Zoom(), zoomBefore);
    }

    // The other rule's answer begun elsewhere on the loop is named as the
    // check and the page name it.
    void theOtherRuleBegunElsewhereIsNamed()
    {
        Shown s;
        s.form.resize(1024, 740);
        Practice& practice = s.form.Practising();
        const QString textbook =
            ExerciseAnswer(MakeExercise(ExerciseChoice{ExerciseKind::Code, 9, TraceRule::Moore, Travel::Tracer, 7, 1}));
        QVERIFY(practice.Start(
            MakeExercise(ExerciseChoice{ExerciseKind::Code, 9, TraceRule::FirstReturn, Travel::Tracer, 7, 1})));
        QTest::keyClicks(practice.AnswerBox(), textbook.mid(2) + textbook.left(2));
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QVERIFY(practice.LastVerdict());
        QCOMPARE(practice.LastVerdict()->mistake, Mistake::OtherRule);
        QVERIFY2(practice.Feedback().contains(u"begun at another pixel; the exercise asks for the first-return rule, "
                                              "from the start pixel S at (5, 3)"_s),
                 qPrintable(practice.Feedback()));
    }

    // With the window searching by four neighbours, practice asks four-neighbour
    // exercises: their codes 0-3, a wrong step shown from the four-neighbour
    // sweep, an eight-neighbour answer named as such.
    void practiceFollowsFourNeighbours()
    {
        Shown s;
        s.form.resize(1024, 740);
        s.form.Report().Build(); // its controls, as when first shown
        s.form.Report().findChild<QComboBox*>(u"SearchBy"_s)->setCurrentIndex(TracingChoiceIndex(Connectivity::Four));
        PRESS(s, QKeySequence(Qt::Key_F8));
        Practice& practice = s.form.Practising();
        QVERIFY(practice.Active());
        const Exercise e = *practice.Current();
        QCOMPARE(e.connectivity, Connectivity::Four);
        QVERIFY2(e.id.contains(QRegularExpression(u"^C\\d+F-\\d+-V2$"_s)), qPrintable(e.id));
        const Outline traced =
            FollowOutline(s.form.Surface(), practice.Origin() + e.start - QPoint(0, 1), 0, Connectivity::Four);
        QCOMPARE(Digits(traced), Digits(e.code));

        QString wrong = Digits(e.code);
        const int at = int(wrong.size()) / 2;
        wrong[at] = QChar(u'0' + (wrong[at].digitValue() + 1) % 4);
        QTest::keyClicks(practice.AnswerBox(), wrong);
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QCOMPARE(practice.LastVerdict()->mistake, Mistake::WrongCode);
        QCOMPARE(practice.ShownStep(), at + 1);
        QCOMPARE(practice.Look().wrong, wrong[at].digitValue());
        QVERIFY2(practice.Feedback().contains(u"the sweep tests"_s), qPrintable(practice.Feedback()));
        if (const QString dir = qEnvironmentVariable("LUNAQIR_SHOTS"); !dir.isEmpty())
            s.form.grab().save(dir + u"/practice-four-wrong.png"_s);

        practice.AnswerBox()->clear();
        QTest::keyClicks(practice.AnswerBox(), u"7"_s + Digits(e.code));
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QCOMPARE(practice.LastVerdict()->mistake, Mistake::OtherConnectivity);

        // The next one is on four neighbours too; back on eight, the one after is not.
        practice.Next();
        QCOMPARE(practice.Current()->connectivity, Connectivity::Four);
        s.form.Report().findChild<QComboBox*>(u"SearchBy"_s)->setCurrentIndex(TracingChoiceIndex(Tracing()));
        practice.Next();
        QCOMPARE(practice.Current()->connectivity, Connectivity::Eight);
    }

    // The later kinds in the window: the next code after the given ones,
    // where the first-return rule stops, the outline on nodes; a wrong next
    // code is shown on the step after the given ones.
    void laterKindsInPractice_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("next") << u"X10E-5-V2"_s;
        QTest::newRow("next, four neighbours, reversed") << u"X12RF-9-V2"_s;
        QTest::newRow("stop") << u"H10E-17-V2"_s;
        QTest::newRow("resample") << u"G12E2-5-V2"_s;
    }
    void laterKindsInPractice()
    {
        Shown s;
        s.form.resize(1024, 740);
        Practice& practice = s.form.Practising();
        const Exercise e = MakeExercise(ReadExerciseId(Fetched<QString>("id")).value());
        QVERIFY(practice.Start(e));
        const QString right = ExerciseAnswer(e);
        const int directions = e.connectivity == Connectivity::Four ? 4 : 8;
        const QString wrong = QChar(u'0' + (right[0].digitValue() + 1) % directions) + right.mid(1);
        QTest::keyClicks(practice.AnswerBox(), wrong);
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QVERIFY(!practice.LastVerdict()->correct);
        if (e.kind == ExerciseKind::Next) {
            QCOMPARE(practice.LastVerdict()->mistake, Mistake::WrongCode);
            QCOMPARE(practice.ShownStep(), e.given + 1);
        }
        practice.AnswerBox()->clear();
        QTest::keyClicks(practice.AnswerBox(), right);
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QVERIFY2(practice.LastVerdict()->correct, qPrintable(practice.Feedback()));
        practice.Next();
        QCOMPARE(practice.Current()->kind, e.kind);
    }

    void aDrawExerciseAnsweredByClicking()
    {
        Shown s;
        s.form.resize(1024, 740);
        Practice& practice = s.form.Practising();
        const Exercise e =
            MakeExercise(ExerciseChoice{ExerciseKind::Draw, 8, TraceRule::FirstReturn, Travel::Tracer, 3});
        QVERIFY(practice.Start(e));
        const Shape answer = DrawAnswer(e);
        for (int y = 0; y < answer.height; ++y)
            for (int x = 0; x < answer.width; ++x)
                if (answer.Black(QPoint(x, y)))
                    QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, practice.Origin() + QPoint(x, y)));
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QVERIFY2(practice.LastVerdict() && practice.LastVerdict()->correct, qPrintable(practice.Feedback()));
        // One pixel too many: named.
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, practice.Origin()));
        QTest::keyClick(practice.AnswerBox(), Qt::Key_Return);
        QVERIFY(!practice.LastVerdict()->correct);
    }

    void hintNextAndAnswer()
    {
        Shown s;
        s.form.resize(1024, 740);
        Practice& practice = s.form.Practising();
        const Exercise e =
            MakeExercise(ExerciseChoice{ExerciseKind::Code, 12, TraceRule::FirstReturn, Travel::Tracer, 11});
        QVERIFY(practice.Start(e));
        QTest::keyClicks(practice.AnswerBox(), Digits(e.code).left(2));
        practice.Hint();
        QCOMPARE(practice.ShownStep(), 3); // the step after the two right codes
        practice.ShowAnswer();
        QVERIFY(practice.Feedback().contains(Digits(e.code)));
        practice.Next();
        QVERIFY(practice.Active());
        QCOMPARE(practice.Current()->kind, ExerciseKind::Code);
        QVERIFY(practice.AnswerBox()->text().isEmpty());
    }

    // Bad input is a sentence in the panel; nothing is counted.
    // A step shown next to the start leaves the start dot in view: its label
    // moves to the block's corner rather than cover it. (The path and the
    // arrows start on it, and may cross it.)
    void theStartDotIsNeverUnderALabel()
    {
        Shown s;
        s.form.resize(1024, 740);
        Practice& practice = s.form.Practising();
        const Exercise e =
            MakeExercise(ExerciseChoice{ExerciseKind::Code, 10, TraceRule::FirstReturn, Travel::Tracer, 7});
        QVERIFY(practice.Start(e));
        const QRect block = s.form.View().Geometry().ToView(QRect(practice.Origin() + e.start, QSize(1, 1)));
        // The labels' colours, in the dot's middle.
        auto labelled = [&] {
            const QImage image = s.form.grab(block).toImage();
            const QPointF centre(image.width() / 2.0, image.height() / 2.0);
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y) | 0xFF000000u;
                    n += std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) < block.width() * 0.2
                         && (c == kStepFoundRgb || c == kStepMissRgb || c == qRgb(175, 175, 175)
                             || c == qRgb(60, 60, 60));
                }
            return n;
        };
        QCOMPARE(labelled(), 0);
        // Wrong at code 2: the step stands on the pixel after the start, one of whose neighbours is the start.
        QString answer = Digits(e.code);
        answer[1] = QChar(u'0' + (answer[1].digitValue() + 2) % 8);
        practice.AnswerBox()->setText(answer);
        practice.MarkAnswer();
        QCOMPARE(practice.ShownStep(), 2);
        QCOMPARE(labelled(), 0);
    }

    // The score counts exercises, each once: three tries at one exercise
    // are one exercise right later; the next right at once, one more.
    void theScoreCountsExercises()
    {
        Shown s;
        Practice& practice = s.form.Practising();
        const Exercise e =
            MakeExercise(ExerciseChoice{ExerciseKind::Code, 10, TraceRule::FirstReturn, Travel::Tracer, 7});
        QVERIFY(practice.Start(e));
        for (const QString& answer : {u"0"_s, u"00"_s, Digits(e.code), Digits(e.code)}) {
            practice.AnswerBox()->setText(answer);
            practice.MarkAnswer();
        }
        QCOMPARE(practice.Scored(), (Practice::Score{1, 0, 1, 4}));
        QVERIFY(practice.Start(e));
        practice.AnswerBox()->setText(Digits(e.code));
        practice.MarkAnswer();
        QCOMPARE(practice.Scored(), (Practice::Score{2, 1, 1, 5}));
        const auto* line = s.form.Report().findChild<QLabel*>(u"PracticeScore"_s);
        QVERIFY(line);
        QCOMPARE(line->text(), u"Score: 1 of 2 exercises right at the first try, 1 more later (answers: 5)"_s);
    }

    void badAnswersAreASentence_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty") << QString();
        QTest::newRow("an 8") << QStringLiteral("0128");
        QTest::newRow("a letter") << QStringLiteral("01a");
    }
    void badAnswersAreASentence()
    {
        QFETCH(QString, answer);
        Shown s;
        Practice& practice = s.form.Practising();
        QVERIFY(practice.Start(MakeExercise(ExerciseChoice{})));
        practice.AnswerBox()->setText(answer);
        practice.MarkAnswer();
        QVERIFY(!practice.LastVerdict());
        QCOMPARE(practice.Scored().answers, 0);
        QVERIFY(!practice.Feedback().isEmpty());
    }

    // A code typed in the report panel is drawn from the pixel clicked, and
    // "Vatremo" traces the same code back; Ctrl+Z takes it away.
    void aTypedCodeIsDrawnAndTracedBack_data()
    {
        QTest::addColumn<QRect>("block");
        QTest::newRow("4 x 3") << QRect(0, 0, 4, 3);
        QTest::newRow("a bar") << QRect(0, 0, 5, 1);
    }
    void aTypedCodeIsDrawnAndTracedBack()
    {
        QFETCH(QRect, block);
        Shown s;
        s.form.resize(900, 600);
        // The code of the block, as the window's rule traces it from above its corner.
        Canvas sheet;
        sheet.Resize(40, 40);
        sheet.Clear(clWhite);
        sheet.FillRect(block.translated(10, 10), clBlack);
        const QString code = Digits(FollowOutline(sheet, QPoint(10, 5), 0));
        QVERIFY(!code.isEmpty());

        const QPoint start(200, 120);
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, start));
        s.form.Report().Build();
        auto* typed = s.form.Report().findChild<QLineEdit*>(QStringLiteral("CodeToDraw"));
        QVERIFY(typed);
        typed->setText(code);
        QTest::keyClick(typed, Qt::Key_Return);
        QVERIFY2(s.form.Surface().Pixel(start.x(), start.y()) == clBlack, qPrintable(s.form.Report().Status()));
        QVERIFY(s.form.CanUndoEdit());
        const QString detail = Search(s, start - QPoint(0, 3));
        QVERIFY2(detail.contains(code), qPrintable(detail));
        s.form.UndoEdit();
        QCOMPARE(s.form.Surface().Pixel(start.x(), start.y()), clWhite);
    }

    // A code typed the other way round from the tracer is drawn all the
    // same, and the status says where to search and what the tracer gives.
    void aClockwiseCodeSaysWhatComesBack()
    {
        Shown s;
        s.form.resize(900, 600);
        const QPoint start(200, 120);
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, start));
        s.form.Report().Build();
        auto* typed = s.form.Report().findChild<QLineEdit*>(QStringLiteral("CodeToDraw"));
        typed->setText(u"00664422"_s);
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(s.form.Surface().Pixel(start.x(), start.y()), clBlack);
        QVERIFY2(s.form.Report().Status().contains(u"clockwise on the screen, the other way from the tracer: searched "
                                                   "from (200, 119), just above the start pixel, the tracer gives "
                                                   "66002244."_s),
                 qPrintable(s.form.Report().Status()));
        const QString detail = Search(s, start - QPoint(0, 1));
        QVERIFY2(detail.contains(u"66002244"_s), qPrintable(detail));
    }

    // Printing gives what the drawing shows, zoomed, with its grid: the same
    // pixels as the window, and a PDF through the printer.
    void theDrawingPrintsAsShown()
    {
        Shown s;
        s.form.resize(800, 600);
        s.form.Surface().FillRect(QRect(40, 40, 6, 4), clBlack);
        s.form.View().SetZoom(8, QPointF(0, 0));
        const QImage printed = s.form.DrawingAsShown();
        QCOMPARE(printed.size(), s.form.size());
        const QImage window = s.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Left of the Functions panel, where nothing lies over the drawing.
        const QRect area(0, 0, s.Panel()->x() - 1, 300);
        QCOMPARE(printed.copy(area), window.copy(area));
        QCOMPARE(printed.pixel(41 * 8 + 4, 41 * 8 + 4), qRgb(0, 0, 0));
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("drawing.pdf")));
        s.form.PrintDrawingOn(printer);
        QFile pdf(printer.outputFileName());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 2000);
    }

    // An exercise on what is on screen: the last search's small outline, with
    // the window's code as its answer; else a typed character drawn small.
    void anExerciseFromTheDrawing()
    {
        Shown s;
        s.form.resize(1000, 700);
        s.form.Surface().FillRect(QRect(300, 40, 7, 5), clBlack);
        s.form.Surface().FillRect(QRect(303, 45, 2, 3), clBlack);
        QVERIFY(!Search(s, QPoint(301, 30)).isEmpty());
        const QString searched = Digits(s.form.Trace());
        s.form.Keys().practiseDrawing->trigger();
        Practice& practice = s.form.Practising();
        QVERIFY(practice.Active());
        QVERIFY(practice.Current()->id.isEmpty());
        QCOMPARE(Digits(practice.Current()->code), searched);
        QVERIFY(practice.Current()->shape.Black(practice.Current()->start));

        // In practice, the typed character.
        s.Child<QLineEdit>("edShow")->setText(QStringLiteral("口"));
        QVERIFY(practice.StartFromDrawing());
        QVERIFY(practice.Current()->id.isEmpty());
        QVERIFY(!practice.Current()->code.empty());
    }

    // Ctrl+P asks first, in one small dialog, and remembers the answers
    // while the program runs; the preview's Print is in reach however
    // narrow the screen; a key of its own is a second print.
    void printingAsksFirstAndRemembers()
    {
        Shown s;
        s.form.resize(1024, 740);
        QStringList previews;
        auto previewAnswered = [&](QWidget* w) {
            previews += w->windowTitle();
            auto* toolbar = w->findChild<QToolBar*>();
            QVERIFY(toolbar);
            QAction* first = toolbar->actions().first();
            QCOMPARE(first->text(), QCoreApplication::translate("QPrintPreviewDialog", "Print"));
            QWidget* button = toolbar->widgetForAction(first);
            QVERIFY(button && button->isVisible());
            QVERIFY(toolbar->rect().contains(button->geometry()));
            QVERIFY(w->width() <= w->screen()->availableGeometry().width());
            qobject_cast<QDialog*>(w)->reject();
        };
        AnswerNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<WorksheetDialog*>(w);
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>(u"SheetKind"_s)->setCurrentIndex(int(ExerciseKind::Difference));
            dialog->findChild<QSpinBox*>(u"SheetCount"_s)->setValue(3);
            dialog->findChild<QSpinBox*>(u"SheetSeed"_s)->setValue(4242);
            dialog->findChild<QSpinBox*>(u"SheetSize"_s)->setValue(8);
            dialog->findChild<QComboBox*>(u"SheetRule"_s)->setCurrentIndex(1);
            dialog->findChild<QComboBox*>(u"SheetKey"_s)->setCurrentIndex(int(PrintedSheet::Key::SeparateJob));
            dialog->accept();
            AnswerNextModal([&](QWidget* preview) {
                previewAnswered(preview);
                AnswerNextModal(previewAnswered);
            });
        });
        s.form.PrintWorksheet();
        QCOMPARE(previews, (QStringList{u"Print worksheet"_s, u"Print the answer key"_s}));
        const SheetRequest remembered = s.form.WorksheetToPrint();
        QCOMPARE(remembered.kinds, std::vector{ExerciseKind::Difference});
        QCOMPARE(remembered.count, 3);
        QCOMPARE(remembered.seed, 4242);
        QCOMPARE(remembered.size, 8);
        QCOMPARE(remembered.rule, TraceRule::Moore);
        // The next time, the dialog begins where the teacher left it.
        int seedShown = -1, keyShown = -1;
        AnswerNextModal([&](QWidget* w) {
            seedShown = w->findChild<QSpinBox*>(u"SheetSeed"_s)->value();
            keyShown = w->findChild<QComboBox*>(u"SheetKey"_s)->currentIndex();
            qobject_cast<QDialog*>(w)->reject();
        });
        s.form.PrintWorksheet();
        QCOMPARE(seedShown, 4242);
        QCOMPARE(keyShown, int(PrintedSheet::Key::SeparateJob));
    }

    // Ctrl+P's worksheet goes to any printer: here a PDF, like the exercise in
    // practice, with the sheet's exercises and their key.
    void aWorksheetPrints()
    {
        Shown s;
        Practice& practice = s.form.Practising();
        QVERIFY(practice.Start(MakeExercise(ExerciseChoice{ExerciseKind::Difference, 8})));
        SheetRequest request = s.form.WorksheetToPrint();
        QCOMPARE(request.kinds, std::vector{ExerciseKind::Difference});
        QCOMPARE(request.size, 8);
        request.count = 2;
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
        s.form.PrintWorksheetOn(printer, request, SheetPart::SheetAndKey);
        QFile pdf(printer.outputFileName());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // A sheet page and a key page: Qt's writer gives each page its own object.
        QVERIFY2(bytes.count("/Type /Page\n") >= 2, qPrintable(QString::number(bytes.count("/Type /Page\n"))));
    }

    void pixelsEditedAndTakenBack()
    {
        Shown s;
        s.form.resize(800, 600);
        Canvas& c = s.form.Surface();
        s.form.ToggleEditing();
        QVERIFY(s.form.Editing());
        QVERIFY(s.form.Keys().editPixels->isChecked());
        // Too small to hit a pixel on purpose: the click sets the search point instead.
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(40, 50));
        QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(40, 50));
        QVERIFY(c.Pixel(40, 50) == clWhite);

        s.form.View().SetZoom(4, QPointF(0, 0));
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(30, 30)));
        QCOMPARE(c.Pixel(30, 30), clBlack);
        QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(40, 50)); // an edit, not a search point
        // A drag paints what the press made, with no gaps however fast.
        QTest::mousePress(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(10, 60)));
        QTest::mouseMove(&s.form, ViewPoint(s, QPoint(30, 60)));
        QTest::mouseRelease(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(30, 60)));
        for (int x = 10; x <= 30; ++x)
            QCOMPARE(c.Pixel(x, 60), clBlack);
        // The press on black turns it white again, and paints white.
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(20, 60)));
        QCOMPARE(c.Pixel(20, 60), clWhite);
        QVERIFY(s.form.CanUndoEdit());
        // Ctrl+Z takes each edit back, the last first.
        s.form.UndoEdit();
        QCOMPARE(c.Pixel(20, 60), clBlack);
        s.form.UndoEdit();
        QCOMPARE(c.Pixel(10, 60), clWhite);
        QCOMPARE(c.Pixel(30, 60), clWhite);
        s.form.UndoEdit();
        QCOMPARE(c.Pixel(30, 30), clWhite);
        QVERIFY(!s.form.CanUndoEdit());
        QVERIFY(!s.form.Keys().undoEdit->isEnabled());
        s.form.ToggleEditing();
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(30, 30)));
        QCOMPARE(c.Pixel(30, 30), clWhite); // not editing: a search point again
    }

    // On a picture the picture itself is edited; searches read it, the
    // report says so, and the picture saved as it now is gives lunaqir
    // trace the window's codes.
    void anEditedPictureIsTracedAndSavedAsItIs()
    {
        Shown s;
        s.form.resize(800, 600);
        QVERIFY(s.form
                    .ShowPicture(Binarize(PictureFromArt({"..........", ".#####....", ".#####....", ".#####....",
                                                          ".#####....", "..........", ".........."})))
                    .ok());
        const QString before = Search(s, QPoint(10 + 3, 10));
        QVERIFY(!before.isEmpty());
        s.form.View().SetZoom(8, QPointF(0, 0));
        s.form.ToggleEditing();
        // A notch in the block's top edge and a pixel on its right.
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(10 + 3, 10 + 1)));
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(10 + 6, 10 + 2)));
        // Beyond the picture nothing is edited, and the status line says why.
        const QImage edited = s.form.Surface().Image();
        const int edits = s.form.CanUndoEdit() ? 1 : 0;
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(10 + 12, 10 + 3)));
        QCOMPARE(s.form.Surface().Image(), edited);
        QCOMPARE(s.form.CanUndoEdit() ? 1 : 0, edits);
        QVERIFY2(s.form.Report().Status().contains(u"(22, 13) lies outside the picture, which is edited from (10, 10) "
                                                   "to (19, 16): nothing changed."_s),
                 qPrintable(s.form.Report().Status()));
        s.form.ToggleEditing();
        QVERIFY(s.form.Surface().PictureEdited());
        QVERIFY2(s.form.Report().Status().contains(QStringLiteral("edited")), qPrintable(s.form.Report().Status()));
        const QString after = Search(s, QPoint(10 + 2, 10));
        QVERIFY(after != before);
        QVERIFY2(after.contains(QStringLiteral("edited by hand")), qPrintable(after));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("edited.png"));
        QVERIFY(s.form.SaveDrawing(path).ok());
        QCOMPARE(QImage(path).size(), QSize(10, 7)); // the picture alone, its own size
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(RunTrace(QStringList{QStringLiteral("lunaqir"), QStringLiteral("trace"), path, QStringLiteral("2"),
                                      QStringLiteral("0"), QStringLiteral("--json")},
                          o, e),
                 0);
        o.flush();
        const QString windows = Digits(ChainOf(s.form.Trace()));
        QVERIFY2(out.contains(QStringLiteral("\"codes\":\"%1\"").arg(windows)), qPrintable(out + windows));
    }

    // Practice puts the lesson aside and gives it back exactly: the drawing,
    // the picture and its layers, the marks, the view, the report, step
    // mode's trace and the edits, whichever way practice began.
    void leavingPracticeGivesTheLessonBack_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("how"); // "F8", "drawing" (Practise on the drawing), "edited" (F9 first)
        QTest::addColumn<bool>("panel"); // the report panel shown by F4 before practice
        QTest::newRow("text, zoom 1") << false << 1 << u"F8"_s << true;
        QTest::newRow("text, zoom 8") << false << 8 << u"F8"_s << true;
        QTest::newRow("picture, zoom 1") << true << 1 << u"F8"_s << true;
        QTest::newRow("picture, zoom 8") << true << 8 << u"F8"_s << true;
        QTest::newRow("text, on the drawing") << false << 1 << u"drawing"_s << true;
        QTest::newRow("picture edited by hand") << true << 8 << u"edited"_s << true;
        QTest::newRow("text, the panel hidden") << false << 1 << u"F8"_s << false;
    }
    void leavingPracticeGivesTheLessonBack()
    {
        QFETCH(bool, picture);
        QFETCH(int, zoom);
        QFETCH(QString, how);
        QFETCH(bool, panel);
        Shown s;
        s.form.resize(1000, 700);
        QPoint from(30, 0);
        if (picture) {
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.fillRect(8, 8, 12, 10, Qt::black);
            p.fillRect(30, 12, 14, 16, Qt::black);
            p.end();
            QVERIFY(s.form.ShowPicture(image).ok());
            from = QPoint(10 + 12, 10);
        } else {
            QTest::mouseClick(s.Button("btnShowText"), Qt::LeftButton);
            from = QPoint(10 + 40, 0); // down onto the first character
            for (int x = 10; x < 120 && Search(s, QPoint(x, 0)).isEmpty(); x += 3)
                from = QPoint(x + 3, 0);
        }
        QVERIFY(!Search(s, from).isEmpty());
        if (panel)
            PRESS(s, QKeySequence(Qt::Key_F4));
        QCOMPARE(s.form.Report().isHidden(), !panel);
        if (zoom > 1) {
            s.form.View().SetZoom(zoom, QPointF(40, 40));
            s.form.View().ScrollTo(QPoint(3 * zoom, 2 * zoom));
        }
        if (how == u"edited") {
            s.form.ToggleEditing();
            QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, QPoint(10 + 3, 10 + 3)));
            s.form.ToggleEditing();
            QVERIFY(s.form.CanUndoEdit());
        }
        const QImage before = Settled(s);
        const QImage surface = s.form.Surface().Image();
        const QString report = s.form.LastReport(), shown = s.form.Report().Report();
        const QString codes = Digits(ChainOf(s.form.Trace()));
        const int steps = s.form.Steps().Count();
        const ViewGeometry view = s.form.View().Geometry();

        if (how == u"drawing")
            s.form.Keys().practiseDrawing->trigger();
        else
            PRESS(s, QKeySequence(Qt::Key_F8));
        QVERIFY(s.form.Practising().Active());
        QVERIFY2(!s.form.Report().Report().contains(codes), "the report beside the question gives the answer");
        PRESS(s, QKeySequence(Qt::Key_F8));
        QVERIFY(!s.form.Practising().Active());

        QCOMPARE(s.form.View().Geometry().zoom, view.zoom);
        QCOMPARE(s.form.View().Geometry().scroll, view.scroll);
        QCOMPARE(s.form.Surface().Image(), surface);
        QCOMPARE(s.form.LastReport(), report);
        QCOMPARE(s.form.Report().Report(), shown);
        QCOMPARE(Digits(ChainOf(s.form.Trace())), codes);
        QCOMPARE(s.form.Steps().Count(), steps);
        QCOMPARE(s.form.Report().isHidden(), !panel);
        QCOMPARE(Settled(s), before);
        if (how == u"edited") {
            QVERIFY(s.form.CanUndoEdit()); // the lesson's edits, still undoable
            s.form.UndoEdit();
            QVERIFY(s.form.Surface().Image() != surface);
        }
    }

    void eachStepPredictedBeforeItIsSeen()
    {
        Shown s;
        s.form.resize(1000, 700);
        s.form.Surface().FillRect(QRect(100, 150, 30, 20), clBlack);
        QVERIFY(!Search(s, QPoint(110, 140)).isEmpty());
        StepMode& steps = s.form.Steps();
        steps.Enter();
        steps.SetPredicting(true);
        QVERIFY(!steps.WaitingForGuess()); // step 0: the scan and the heading, shown
        steps.Next();
        QVERIFY(steps.WaitingForGuess());
        QVERIFY(steps.Look().hideAnswer);
        QVERIFY2(s.form.Report().StepLine().contains(QStringLiteral("Which code does the sweep take?")),
                 qPrintable(s.form.Report().StepLine()));
        QVERIFY(!s.form.Report().StepLine().contains(QStringLiteral("took")));
        const int took = steps.Steps().steps[0].took;
        const int wrong = (took + 1) % 8;
        // A digit key is the class's guess.
        PRESS(s, QKeySequence(Qt::Key_0 + wrong));
        QVERIFY(!steps.WaitingForGuess());
        QCOMPARE(steps.Look().guess, wrong);
        QVERIFY2(s.form.Report().StepLine().contains(
                     QStringLiteral("Your guess, %1: the sweep took %2.").arg(wrong).arg(took)),
                 qPrintable(s.form.Report().StepLine()));
        // A click on the neighbour the sweep takes: right.
        steps.Next();
        QVERIFY(steps.WaitingForGuess());
        const int next = steps.Steps().steps[1].took;
        QTest::mouseClick(&s.form, Qt::LeftButton, {}, ViewPoint(s, Neighbour(steps.Standing(), next)));
        QVERIFY2(s.form.Report().StepLine().contains(QStringLiteral("Your guess, %1: right.").arg(next)),
                 qPrintable(s.form.Report().StepLine()));
        // Next without a guess shows the answer first, then goes on.
        steps.Next();
        QVERIFY(steps.WaitingForGuess());
        steps.Next();
        QVERIFY(!steps.WaitingForGuess());
        QCOMPARE(steps.Current(), 3);
        QVERIFY(s.form.Report().StepLine().contains(QStringLiteral("took code")));
        // Back a step: seen already.
        steps.Previous();
        QVERIFY(!steps.WaitingForGuess());
        steps.SetPredicting(false);
        steps.Next();
        QVERIFY(!steps.WaitingForGuess());
    }

    // While the class guesses step 3, nothing in the window shows a code
    // beyond step 2: not the code list, not the status line, not what the
    // copy command copies. Leaving predicting gives the whole report back.
    void predictingGivesNothingAway()
    {
        Shown s;
        s.form.resize(1000, 700);
        // A shape whose first codes are not all alike, so a leak would show.
        s.form.Surface().FillRect(QRect(100, 150, 30, 20), clBlack);
        s.form.Surface().FillRect(QRect(100, 170, 10, 10), clBlack);
        QVERIFY(!Search(s, QPoint(110, 140)).isEmpty());
        const QString all = Digits(ChainOf(s.form.Trace()));
        StepMode& steps = s.form.Steps();
        steps.Enter();
        steps.SetPredicting(true);
        for (int k = 0; k < 3; ++k) {
            steps.Next();
            if (k < 2)
                steps.Next(); // shown, then on
        }
        QCOMPARE(steps.Current(), 3);
        QVERIFY(steps.WaitingForGuess());
        // Every code after the second is hidden everywhere.
        const QString hidden = all.mid(2, 12);
        auto codesIn = [](const QString& text) {
            const qsizetype list = text.indexOf(QStringLiteral("Chain code:"));
            QString digits;
            for (const QString& line : text.mid(list).split(u'\n').mid(1))
                digits += line.section(u' ', 1).remove(u' '); // after each line's index
            return digits;
        };
        QCOMPARE(codesIn(s.form.Report().Report()), all.left(2));
        QVERIFY(!s.form.Report().Report().contains(all));
        QVERIFY(!s.form.Report().Status().contains(hidden));
        s.form.Keys().copy->trigger();
        QVERIFY(!QGuiApplication::clipboard()->text().contains(all));
        QCOMPARE(codesIn(QGuiApplication::clipboard()->text()), all.left(2));
        steps.SetPredicting(false);
        QCOMPARE(s.form.Report().Report(), s.form.LastReport());
    }

    void theFirstStepsArrowCanBeHidden()
    {
        Shown s;
        s.form.resize(800, 600);
        s.form.Surface().FillRect(QRect(300, 40, 30, 20), clBlack);
        QVERIFY(!Search(s, QPoint(310, 30)).isEmpty());
        const QRect around(310 - 20, 40 - 20, 40, 40);
        const int shown = MarkerPixels(s.form, around);
        QAction* arrow = s.form.Keys().firstArrow;
        QVERIFY(arrow->isChecked());
        arrow->trigger();
        QVERIFY(!arrow->isChecked());
        const int hidden = MarkerPixels(s.form, around);
        QVERIFY2(hidden > 10 && hidden < shown - 10, qPrintable(QStringLiteral("%1 %2").arg(shown).arg(hidden)));
    }
};

int main(int argc, char** argv)
{
    Application app(argc, argv);
    PracticeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_practice.moc"
