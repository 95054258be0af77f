// The window on a Traditional Chinese desktop: its panel, its boxes, its
// help, the report and step mode in Chinese, Qt's own buttons too; the
// names Lunaqir and Vatremo and what is already Chinese as they are.
#include "desktop/application.h"
#include "platform/language.h"
#include "tests/form_fixture.h"
#include "tests/modal.h"
#include "ui/commands.h"
#include "ui/every_outline_mode.h"
#include "ui/keys_window.h"
#include "ui/step_mode.h"
#include "ui/report_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using namespace lunaqir;
using namespace lunaqir::test;

namespace {

// Every text the window shows or offers, the user's own text box aside.
QStringList ShownTexts(const QWidget& window)
{
    QStringList texts;
    // The search goes down the whole tree and takes hidden widgets too, so text on a panel that is
    // not open yet is checked as well.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        texts << w->toolTip();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            texts << b->text();
        // Only a label set to rich text is stripped. Markup in a label of another format would
        // hand over its tag names, and a tag such as "span" would count as English.
        if (const auto* l = qobject_cast<const QLabel*>(w)) // the words, not the markup
            texts << (l->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                                                      : l->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(w))
            texts << g->title();
        if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        if (const auto* n = qobject_cast<const QSpinBox*>(w))
            texts << n->suffix();
        // QLineEdit is not asked here, which is how the box the user types in stays out of the
        // list.
        if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
            texts << e->toPlainText() << e->placeholderText();
    }
    for (const QAction* a : window.actions()) // the commands, as the menu lists them
        texts << a->text();
    // A widget without a tooltip or text gives an empty string, which would only add blank
    // entries.
    texts.removeAll(QString());
    return texts;
}

// English left in a text: a word of three small letters or more once the
// names and the keys' own names are taken out.
QString EnglishIn(QString text)
{
    // The match is case-sensitive and has no word boundaries: "Ctrl+S" leaves "+S", a lower-case
    // "right" stays and is caught, and "Rightmost" still leaves "most".
    static const QRegularExpression kept(
        QStringLiteral("Lunaqir|Vatremo|Moore|Jacob|Shift|Ctrl|Page (Up|Down)|Right|Left|Space|Esc|Enter|Menu|PNG"));
    // A capital does not hide a word: "Save" is caught by "ave". A unit such as "ms" is too short
    // to count.
    static const QRegularExpression word(QStringLiteral("[a-z]{3,}"));
    // The names must go before the search, or "Lunaqir" would be reported as "unaqir".
    text.remove(kept);
    const QRegularExpressionMatch m = word.match(text);
    // The caught letters go back to the caller so that a failed comparison shows them; an empty
    // string means that nothing was found.
    return m.hasMatch() ? m.captured() : QString();
}

// Draws a black block and traces it without clicking a start point first. QVERIFY leaves only this
// helper when it fails, so the calling test runs on with the failure recorded.
void Trace(Shown& s)
{
    s.form.Surface().FillRect(QRect(100, 150, 30, 20), clBlack);
    // The answer is set up before the click, because the click opens a modal box and returns only
    // once that is answered.
    const auto box = AcceptNextBox();
    QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
    QVERIFY(box->shown);
}

} // namespace

// The language is set once in main and holds for the whole run, while each test builds its own
// window, so no trace, zoom or open panel passes from one to the next.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void theFormsTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("panel") << "GroupBox1"
                               << "功能";
        QTest::newRow("show text") << "btnShowText"
                                   << "顯示文字";
        QTest::newRow("trace, its name kept") << "btn90Degree"
                                              << "Vatremo";
        QTest::newRow("font, already Chinese") << "btnFont"
                                               << "選字型 (標楷體)";
        QTest::newRow("ant") << "bbtnAnt"
                             << "紅螞蟻";
        QTest::newRow("stop") << "bbtnStop"
                              << "停止螞蟻";
        QTest::newRow("traces") << "chkAntTraces"
                                << "保留螞蟻足跡";
    }
    void theFormsTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Shown s;
        QWidget* w = s.Child<QWidget>(qPrintable(name));
        QVERIFY(w);
        // A row must name a group box or a button: whatever is not a group box is taken for a
        // button without another check.
        if (auto* g = qobject_cast<QGroupBox*>(w))
            QCOMPARE(g->title(), text);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(w)->text(), text);
        QCOMPARE(s.form.windowTitle(), QStringLiteral("Lunaqir"));
    }

    // The count stays last, as in English.
    void theChainLengthBoxWithQtsOwnButton()
    {
        Shown s;
        std::shared_ptr<SeenBox> seen;
        QString ok;
        Answerer reader;
        // This box is read rather than just accepted, so the texts are copied inside the callback,
        // while the box still exists. If no message box comes up, seen stays null and the test
        // fails below.
        reader.poller = AnswerNextModal([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                seen = std::make_shared<SeenBox>();
                seen->text = box->text();
                seen->detail = box->detailedText();
                ok = box->button(QMessageBox::Ok)->text();
            }
            // Whatever dialog came up is closed, message box or not, since the click that opened
            // it would otherwise not return.
            w->close();
        });
        s.form.Surface().FillRect(QRect(100, 150, 30, 20), clBlack);
        QTest::mouseClick(s.Button("btn90Degree"), Qt::LeftButton);
        QVERIFY(seen);
        // The outline of a 30 by 20 block runs through its edge pixels: 2 × (29 + 19) = 96 steps.
        QCOMPARE(seen->text, QStringLiteral("鏈碼長度：96"));
        QVERIFY2(seen->detail.startsWith(QStringLiteral("起點像素：(110, 150)\n鏈碼數：96，回到起點像素\n")),
                 qPrintable(seen->detail));
        // The button is a standard one of QMessageBox, so its word shows that Qt's own texts are
        // translated too.
        QCOMPARE(ok, QStringLiteral("確定"));
    }

    void helpInChinese()
    {
        Shown s;
        PRESS(s, QKeySequence(Qt::Key_F1));
        auto* help = s.Child<KeysWindow>("KeysWindow");
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QVERIFY2(help->Text().startsWith(QStringLiteral("按鍵\n  Enter：")), qPrintable(help->Text()));
        QVERIFY(help->Text().contains(QStringLiteral("再按 Vatremo")));
        QCOMPARE(EnglishIn(help->Text()), QString());
        QCOMPARE(help->windowTitle(), ApplicationTitle());
    }

    // The panel, the report and step mode's controls and line, all shown.
    void nothingLeftInEnglish()
    {
        Shown s;
        s.form.resize(1000, 700);
        // The first look is at the window before a search, the texts joined so that one comparison
        // covers them.
        QCOMPARE(EnglishIn(ShownTexts(s.form).join(u'\n')), QString());
        Trace(s);
        PRESS(s, QKeySequence(Qt::Key_F4));
        // Two presses are needed to stand at step 1, which the step line is checked for below.
        PRESS(s, QKeySequence(Qt::Key_F6));
        PRESS(s, QKeySequence(Qt::Key_F6));
        auto* panel = s.Child<ReportPanel>("ReportPanel");
        QVERIFY(panel && panel->isVisible());
        QVERIFY2(panel->StepLine().startsWith(QStringLiteral("第 1 步，共 ")), qPrintable(panel->StepLine()));
        QVERIFY2(panel->StepLine().contains(QStringLiteral("1 背景、2 背景")), qPrintable(panel->StepLine()));
        // The texts are collected again, because the report and the step controls have filled in
        // since the first look.
        const QStringList texts = ShownTexts(s.form);
        // A control that must be there is looked for by its Chinese text, so the loop below cannot
        // pass on a list without it.
        QVERIFY(texts.contains(QStringLiteral("下一步 ▶")));
        for (const QString& text : texts)
            QVERIFY2(EnglishIn(text).isEmpty(), qPrintable(text));
    }

    // Every outline: the command, the counts, the legend, the tree and the
    // steps along a chosen outline.
    void everyOutlineInChinese()
    {
        Shown s;
        s.form.resize(1000, 700);
        Trace(s);
        s.form.Keys().everyOutline->trigger();
        QCOMPARE(s.form.Keys().everyOutline->text(), QStringLiteral("追蹤每一條輪廓"));
        QVERIFY(s.form.EveryOutlines().Active());
        // The outline is chosen before stepping, so that the steps follow it.
        s.form.EveryOutlines().Choose(0);
        s.form.Steps().Next();
        QVERIFY(s.form.Steps().Active());
        QStringList texts = ShownTexts(s.form);
        auto* tree = s.form.findChild<QTreeWidget*>(QStringLiteral("EveryOutlineTree"));
        // Tree items are not widgets, so ShownTexts does not see them; the iterator also reaches
        // nested items, such as an outline inside another.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            texts += (*it)->text(0);
        QVERIFY(!texts.filter(QRegularExpression(QStringLiteral("^輪廓 1：外輪廓，\\d+ 個鏈碼$"))).isEmpty());
        // Only the wording is fixed and the counts are left open. The Euler number is objects
        // minus holes, so it may be negative: one object with two holes gives -1.
        QVERIFY(!texts.filter(QRegularExpression(QStringLiteral("^八鄰域：物體 \\d+ 個，洞 \\d+ 個，歐拉數 -?\\d+$")))
                     .isEmpty());
        for (const QString& text : texts)
            QVERIFY2(EnglishIn(text).isEmpty(), qPrintable(text));
    }

    void qtsOwnSaveDialog()
    {
        Shown s;
        QString title;
        QStringList buttons;
        Answerer dialog;
        dialog.poller = AnswerNextModal([&](QWidget* w) {
            if (auto* files = qobject_cast<QFileDialog*>(w)) {
                title = files->windowTitle();
                for (const QAbstractButton* b : files->findChildren<QAbstractButton*>())
                    buttons << b->text();
            }
            // Closing the dialog cancels it, so nothing is saved.
            w->close();
        });
        PRESS(s, QKeySequence(Qt::CTRL | Qt::Key_S));
        QTRY_COMPARE(title, QStringLiteral("儲存繪圖"));
        // The save button is matched by its beginning only, which leaves room for a shortcut
        // letter after the word; the cancel button must match in full.
        QVERIFY2(!buttons.filter(QRegularExpression(QStringLiteral("^儲存"))).isEmpty()
                     && buttons.contains(QStringLiteral("取消")),
                 qPrintable(buttons.join(u',')));
    }
};

int main(int argc, char** argv)
{
    // The desktop's language, as the program finds it.
    qputenv("LANGUAGE", "zh_TW");
    Application app(argc, argv);
    // No language is named, so the one set in the environment above is taken. This comes before
    // any test builds a window.
    UseLanguage({});
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_language.moc"
