#pragma once
// The real main window, shown (offscreen) and ready for clicks.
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
    template <class W> W* Child(const char* name) { return form.findChild<W*>(name); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
    QGroupBox* Panel() { return Child<QGroupBox>("GroupBox1"); }
};

} // namespace lunaqir::test
