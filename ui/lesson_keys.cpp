/*
 * Binds the window's keyboard shortcuts to slots of the form, its view, its step mode and this
 * object, and carries out the three actions that belong here: help, copying the report and saving
 * the drawing. The constructor does all the wiring once; after that Qt calls the slots directly.
 * The report and the drawing are asked of the form at the moment a key is pressed, so nothing is
 * cached here that could go stale.
 */
#include "ui/lesson_keys.h"

#include "desktop/application.h"
#include "ui/step_mode.h"
#include "ui/vatremo0.h"
#include "ui/view_control.h"
#include "platform/words.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>

namespace lunaqir {

namespace {

// One translatable string, laid out by its own spaces and line breaks. It is not built from the
// shortcuts wired below, so a key changed there must be changed here by hand. It also tells of
// keys that the constructor does not wire, such as Esc and Ctrl+V.
QString KeysHelp()
{
    return Words::tr("Keys\n"
                     "  Enter: in the text box shows the text; on a focused button presses it\n"
                     "  F1: this help\n"
                     "  F2: a picture beneath the drawing hidden and shown (searches still read it)\n"
                     "  F3: markers off and on\n"
                     "  F4: the report beside the drawing, shown and hidden (Ctrl+wheel over it: its text size)\n"
                     "  F11: full screen, and back\n"
                     "  F6: step mode, the next step of the last search; Shift+F6: the step before;\n"
                     "      F7: play or pause (1 to 20 steps a second); Esc: leave. In step mode also\n"
                     "      Right and Left, Page Down and Page Up, and Space (play or pause)\n"
                     "  Ctrl++ or Ctrl+=: zoom in; Ctrl+-: zoom out; Ctrl+0: back to one pixel a pixel\n"
                     "  Ctrl+wheel: zoom about the pointer; wheel: scroll down and up; Shift+wheel: across\n"
                     "  Ctrl+V: paste a picture, or a picture file, from the clipboard\n"
                     "  Ctrl+Shift+C: copy the last search's chain-code report\n"
                     "  Ctrl+S: save the drawing as a PNG picture\n"
                     "\n"
                     "A lesson\n"
                     "  Show Text, click on or just above a character, press Vatremo: the\n"
                     "  outline is traced from the first black pixel below the click, drawn\n"
                     "  three times enlarged, and the box's details give the chain code.\n"
                     "  Red Ant walks the code over a copy of the enlarged first character.\n"
                     "  Codes: 0 east, 1 north-east, 2 north, 3 north-west, 4 west,\n"
                     "  5 south-west, 6 south, 7 south-east.\n"
                     "\n"
                     "Bringing in a picture\n"
                     "  Start Lunaqir with the picture's file, drop the file or a picture on the\n"
                     "  window, or paste it with Ctrl+V. It is drawn at (10, 10) in black and\n"
                     "  white: black where a pixel is at least half opaque and darker than\n"
                     "  mid-grey.\n"
                     "\n"
                     "Markers (drawn over the drawing; searches and the ant never see them)\n"
                     "  Cross: the search point, where the next search starts going down\n"
                     "  Ring: the last search's start pixel, on the shape and magnified\n"
                     "  Arrow: the way the first step went");
}

// The receiver's type is deduced from both the pointer and the slot, so a slot of another class
// does not compile. The shortcut is the window's child and is deleted with it; with Qt's default
// context it works whichever control of that window has the focus.
template <class Receiver>
void Wire(QWidget* window, QKeySequence key, Receiver* receiver, void (Receiver::*slot)())
{
    QObject::connect(new QShortcut(key, window), &QShortcut::activated, receiver, slot);
}

} // namespace

// The form is both parent and reference, so this object cannot outlive a form that deletes its
// children. View() and Steps() are called here, so the form must have made both before it creates
// this object.
LessonKeys::LessonKeys(TForm1& form) : QObject(&form), form_(form)
{
    Wire(&form, QKeySequence(Qt::Key_F1), this, &LessonKeys::ShowKeys);
    Wire(&form, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this, &LessonKeys::CopyReport);
    Wire(&form, QKeySequence(Qt::CTRL | Qt::Key_S), this, &LessonKeys::SaveDrawingAs);
    Wire(&form, QKeySequence(Qt::Key_F2), &form, &TForm1::TogglePicture);
    Wire(&form, QKeySequence(Qt::Key_F3), &form, &TForm1::ToggleMarkers);
    Wire(&form, QKeySequence(Qt::Key_F4), &form, &TForm1::ToggleReport);
    Wire(&form, QKeySequence(Qt::Key_F11), &form, &TForm1::ToggleFullScreen);
    ViewControl* view = &form.View();
    Wire(&form, QKeySequence(Qt::CTRL | Qt::Key_Plus), view, &ViewControl::ZoomIn);
    // On many keyboards plus is the shifted equals key, so this second shortcut lets Ctrl and that
    // key zoom in without Shift.
    Wire(&form, QKeySequence(Qt::CTRL | Qt::Key_Equal), view, &ViewControl::ZoomIn);
    Wire(&form, QKeySequence(Qt::CTRL | Qt::Key_Minus), view, &ViewControl::ZoomOut);
    Wire(&form, QKeySequence(Qt::CTRL | Qt::Key_0), view, &ViewControl::ResetView);
    StepMode* steps = &form.Steps();
    Wire(&form, QKeySequence(Qt::Key_F6), steps, &StepMode::Next);
    // A shortcut of its own: plain F6 does not match while Shift is held.
    Wire(&form, QKeySequence(Qt::SHIFT | Qt::Key_F6), steps, &StepMode::Previous);
    Wire(&form, QKeySequence(Qt::Key_F7), steps, &StepMode::TogglePlay);
}

void LessonKeys::ShowKeys()
{
    ShowMessage(&form_, KeysHelp());
}

void LessonKeys::CopyReport()
{
    // With no report the clipboard is left as it was, so an earlier copy is not replaced by empty
    // text.
    if (form_.LastReport().isEmpty()) {
        ShowMessage(&form_,
                    Words::tr("There is no chain code to copy yet: click on a shape and press \"Vatremo\" first."));
        return;
    }
    QGuiApplication::clipboard()->setText(form_.LastReport());
}

void LessonKeys::SaveDrawingAs()
{
    // Qt may give an empty path, or a folder that was never created; the dialog then opens in the
    // home folder instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(&form_, Words::tr("Save the drawing"), QDir(folder).filePath(QStringLiteral("lunaqir.png")),
                       Words::tr("PNG pictures (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png")); // a name typed without one is still a PNG file
    // Cancelling ends here without a message, and nothing is written.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // The result lives through the whole if statement, so its reason can still be read for the
    // message. The box names the path with the platform's own separators, and success is silent.
    if (const Result<> saved = form_.SaveDrawing(path); !saved.ok()) {
        QMessageBox box(
            QMessageBox::Warning, ApplicationTitle(),
            Words::tr("The drawing could not be saved as %1: %2.").arg(QDir::toNativeSeparators(path), saved.why()),
            QMessageBox::Ok, &form_);
        box.exec();
    }
}

} // namespace lunaqir
