#pragma once
// The real main window, shown (offscreen) and ready for clicks.
#include "report/chain_report.h"
#include "trace/chain_code.h"
#include "ui/vatremo0.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

namespace lunaqir::test {

struct Shown {
    TForm1 form;
    Shown()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    template <class W>
    W* Child(const char* name)
    {
        return form.findChild<W*>(QString::fromLatin1(name));
    }
    QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
    QGroupBox* Panel() { return Child<QGroupBox>("GroupBox1"); }
};

// A key pressed in the active window, to `to` or the form; false where no
// window can become active.
inline bool PressKey(Shown& s, const QKeySequence& key, QWidget* to = nullptr)
{
    s.form.activateWindow();
    if (!QTest::qWaitForWindowActive(&s.form, 2000) || QGuiApplication::focusWindow() != s.form.windowHandle())
        return false;
    QTest::keySequence(to ? to : &s.form, key);
    return true;
}

// The report the window gives for its last search by its own rule: the
// chain code's, with the outline's four-neighbour path beside it.
inline QString WindowReport(TForm1& form)
{
    ChainReport report = MakeReport(form.Trace());
    report.fourPath = ChainOf(form.Trace()).FourConnectedPath(form.Surface());
    return ReportText(report);
}

#define PRESS(...)              \
    if (!PressKey(__VA_ARGS__)) \
    QSKIP("the window cannot become active here")

} // namespace lunaqir::test
