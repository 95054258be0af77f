// Every command of the window as an action: the keys the help, the man page
// and the README name are the actions' keys, the menu of them all opens from
// the keyboard and from the panel, and each is enabled when it can act.
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "ui/commands.h"
#include "ui/step_mode.h"
#include "ui/view_control.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// An unreadable file gives an empty string and no error, so a caller has to check for empty text,
// as theDocumentsNameEveryKey does before it looks for keys.
QString SourceText(const char* path)
{
    QFile file(QStringLiteral(LUNAQIR_SOURCE_DIR "/") + QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The man page's list of keys, its markup taken away.
QString ManPageKeys()
{
    QString page = SourceText("packaging/lunaqir.1.in");
    // Cuts from the KEYS heading on, then up to the next section. The second search wants a line
    // break before .SH, so it can't stop at the section's own heading. If KEYS is the last
    // section, indexOf gives -1 and left() keeps the whole rest.
    page = page.mid(page.indexOf(QStringLiteral(".SH KEYS")));
    page = page.left(page.indexOf(QStringLiteral("\n.SH"), 1));
    // Font switches go and the escaped minus becomes a plain one, so \fBCtrl+\-\fR reads Ctrl+-,
    // the form in which QKeySequence writes the key.
    static const QRegularExpression font(QStringLiteral("\\\\f[RPBI]"));
    return page.remove(font).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// The keys a command is known by: its own, not the standard ones Qt adds.
QList<QKeySequence> OwnKeys(const QAction* action)
{
    // An action without the ownKeys property has no added keys to tell apart, so its whole
    // shortcut list counts.
    const QVariant own = action->property("ownKeys");
    return own.isValid() ? own.value<QList<QKeySequence>>() : action->shortcuts();
}

// Takes just the form's actions that have a shortcut; one without keys has nothing for the
// documents to name.
QList<QAction*> Actions(TForm1& form)
{
    QList<QAction*> actions;
    for (QAction* a : form.actions())
        if (!a->shortcuts().isEmpty())
            actions += a;
    return actions;
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void theDocumentsNameEveryKey_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("F1 help") << KeysHelp();
        QTest::newRow("man page") << ManPageKeys();
        QTest::newRow("README") << SourceText("README.md");
    }
    // Checks both ways: each key of an action must stand in the document, and each key found in
    // the help must belong to an action.
    void theDocumentsNameEveryKey()
    {
        QFETCH(QString, document);
        QVERIFY(!document.isEmpty());
        Shown s;
        const QList<QAction*> actions = Actions(s.form);
        // Without a lower bound, an empty list would let the loops below pass with nothing
        // checked.
        QVERIFY(actions.size() >= 15);
        QStringList keys;
        for (const QAction* action : actions)
            for (const QKeySequence& key : OwnKeys(action)) {
                // PortableText spells keys the same on every platform, which the fixed wording of
                // the documents needs.
                const QString text = key.toString(QKeySequence::PortableText);
                keys += text;
                QVERIFY2(document.contains(text), qPrintable(action->objectName() + u' ' + text));
            }
        // And no key in the help that no command has: F-keys and Ctrl+ keys.
        static const QRegularExpression named(
            QStringLiteral("(?<![\\w+])(Shift\\+)?F\\d+\\b|Ctrl\\+(Shift\\+)?[^\\s,;:)]"));
        for (auto m = named.globalMatch(KeysHelp()); m.hasNext();) {
            const QString key = m.next().captured();
            QVERIFY2(key == QLatin1String("Ctrl+w") || keys.contains(key), qPrintable(key));
        }
    }

    void theMenuOpens_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Shift+F10") << QStringLiteral("Shift+F10");
        QTest::newRow("Menu key") << QStringLiteral("Menu");
        QTest::newRow("right-click on the caption") << QStringLiteral("caption");
        QTest::newRow("right-click on the frame") << QStringLiteral("frame");
    }
    void theMenuOpens()
    {
        QFETCH(QString, how);
        Shown s;
        QMenu* menu = s.form.Keys().Menu();
        QVERIFY(!menu->isVisible());
        QGroupBox* panel = s.Panel();
        // A right-drag moves the panel, so the click must also be shown to leave it where it was.
        const QPoint before = panel->pos();
        if (how == QLatin1String("caption") || how == QLatin1String("frame")) {
            // Both points must hit the panel itself: near the top for the caption, two pixels from
            // the left edge for the frame. The childAt check fails the test if a control lies
            // there and would take the click.
            const QPoint at = how == QLatin1String("caption") ? QPoint(20, 5) : QPoint(2, panel->height() / 2);
            QVERIFY(!panel->childAt(at));
            QTest::mouseClick(panel, Qt::RightButton, {}, at);
        } else {
            PRESS(s, QKeySequence::fromString(how));
        }
        // Polls while events run, since the menu need not be up when the click or key press
        // returns.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(panel->pos(), before);
        const Commands& c = s.form.Keys();
        for (QAction* action : {c.vatremo, c.help, c.zoomIn, c.stepNext, c.save})
            QVERIFY(menu->actions().contains(action));
        // An open popup would otherwise still be there when the form is torn down.
        menu->hide();
    }

    void aRightDragMovesThePanelWithoutAMenu()
    {
        Shown s;
        QGroupBox* panel = s.Panel();
        const QPoint before = panel->pos();
        QTest::mousePress(panel, Qt::RightButton, {}, QPoint(20, 5));
        // Built by hand so that it reports the right button as held. From (20, 5) to (60, 25) is a
        // move of (40, 20), the distance the panel must travel.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 25), panel->mapToGlobal(QPointF(60, 25)), Qt::NoButton,
                         Qt::RightButton, {});
        QApplication::sendEvent(panel, &move);
        // Positions are relative to the panel, which has moved by now, so (20, 5) is again the
        // spot under the pointer.
        QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(20, 5));
        QCOMPARE(panel->pos(), before + QPoint(40, 20));
        QVERIFY(!s.form.Keys().Menu()->isVisible());
    }

    void aRightClickOnTheDrawingSetsTheSearchPoint()
    {
        Shown s;
        QTest::mouseClick(&s.form, Qt::RightButton, {}, QPoint(40, 50));
        QCOMPARE(QPoint(s.form.Trace().ClickX, s.form.Trace().ClickY), QPoint(40, 50));
        QVERIFY(!s.form.Keys().Menu()->isVisible());
    }

    // One form goes through all the stages in order, each block starting from the state the one
    // before left.
    void enabledWhenTheyCanAct()
    {
        Shown s;
        Commands& c = s.form.Keys();
        auto enabled = [](const QAction* action) { return action->isEnabled(); };
        QVERIFY(!enabled(c.picture)); // no picture yet
        QVERIFY(!enabled(c.zoomOut) && !enabled(c.zoomBack) && enabled(c.zoomIn));
        QVERIFY(!enabled(c.stepLeave));
        QVERIFY(c.markers->isChecked());

        // 32 is the top of the zoom range: zooming in is disabled there, while the two ways back
        // become enabled.
        s.form.View().SetZoom(32);
        QVERIFY(!enabled(c.zoomIn) && enabled(c.zoomOut) && enabled(c.zoomBack));
        s.form.View().ResetView();
        s.form.ToggleMarkers();
        QVERIFY(!c.markers->isChecked());

        // The picture action stays disabled until a picture is shown, and is then checked as well.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(s.form.ShowPicture(picture).ok());
        QVERIFY(enabled(c.picture) && c.picture->isChecked());

        QTest::mouseClick(&s.form, Qt::LeftButton, {}, QPoint(12, 2)); // above the picture
        // Set up before the click, because a modal box would hold up mouseClick until something
        // accepts it.
        const auto box = AcceptNextBox();
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(box->shown);
        s.form.Steps().Enter();
        QVERIFY(enabled(c.stepLeave));
        s.form.Steps().Leave();
        QVERIFY(!enabled(c.stepLeave));
    }
};

QTEST_MAIN(CommandsTest)
#include "test_commands.moc"
