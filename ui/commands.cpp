/*
 * Makes the window's commands as actions and ties each to the form, to one of the form's modes or
 * to a click on one of its buttons. The constructor gathers the actions in a shared list, puts
 * separators into it, adds Qt's standard keys and then fills the menu from it, so the order of
 * those steps matters. From then on signals of the form and its modes lead to Update, which reads
 * their state afresh and sets what is enabled and checked. The other methods open the menu and the
 * help, copy the report and save the drawing.
 */
#include "ui/commands.h"

#include "desktop/application.h"
#include "platform/words.h"
#include "ui/every_outline_mode.h"
#include "ui/keys_window.h"
#include "ui/picture_intake.h"
#include "ui/practice.h"
#include "ui/report_panel.h"
#include "ui/step_mode.h"
#include "ui/vatremo0.h"
#include "ui/view_control.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace lunaqir {

// The text is fixed here and not built from the actions, so a shortcut changed in the constructor
// has to be changed in these lines as well. ShowKeys asks for it once, when it makes the help
// window.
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
                     "  F5: every outline of the drawing at once, drawn by depth and listed as a tree in\n"
                     "      the report; choose one for step mode, the box, the clipboard and the ant.\n"
                     "      F5 again, or Esc: taken away\n"
                     "  Ctrl++ or Ctrl+=: zoom in; Ctrl+-: zoom out; Ctrl+0: back to one pixel a pixel\n"
                     "  Ctrl+wheel: zoom about the pointer; wheel: scroll down and up; Shift+wheel: across\n"
                     "  Ctrl+V: paste a picture, or a picture file, from the clipboard\n"
                     "  Ctrl+Shift+C: copy the last search's chain-code report\n"
                     "  F8: practice: an exercise to answer, Enter marks it; F8 again: back\n"
                     "  F9: edit pixels by hand (at zoom 4 or more a click turns a pixel black or\n"
                     "      white, a drag paints); Ctrl+Z: undo the last edit\n"
                     "  Ctrl+S: save the drawing as a PNG picture (an edited picture as it now is)\n"
                     "  Ctrl+P: print a worksheet of exercises: kind, count, seed and key asked first\n"
                     "  Ctrl+Shift+P: print the drawing as it is shown, through the print preview\n"
                     "  Menu or Shift+F10: the menu of every command; a right-click on the Functions\n"
                     "      panel's caption or frame opens it too\n"
                     "\n"
                     "A lesson\n"
                     "  Show Text, click on or just above a character, press Vatremo: the\n"
                     "  outline is traced from the first black pixel below the click, drawn\n"
                     "  three times enlarged, and the box's details give the chain code.\n"
                     "  Red Ant walks the code over a copy of the enlarged first character, or\n"
                     "  of the enlarged outline when it lies beyond that character.\n"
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

namespace {

// Qt's standard keys for a command, where no command has them already.
QList<QKeySequence> WithStandard(QList<QKeySequence> keys, QKeySequence::StandardKey standard,
                                 const QList<QAction*>& taken)
{
    for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
        bool used = keys.contains(key);
        // taken holds null for each separator, hence the test. It also holds the command itself,
        // which does no harm, as its keys are in `keys` already.
        for (const QAction* action : taken)
            used = used || (action && action->shortcuts().contains(key));
        // Qt runs neither of two enabled actions that share a shortcut in one window, so a key in
        // use elsewhere is left out.
        if (!used)
            keys += key;
    }
    return keys;
}

} // namespace

// Add appends to all_ as each member is initialised, and C++ initialises members in the order the
// class declares them, whatever the order written here. To move a command in the menu, move its
// declaration.
Commands::Commands(TForm1& form)
    : QObject(&form), form_(form), showText(Add("showText", tr("Show Text"))),
      font(Add("font", tr("Choose the font (選字型)…"))),
      vatremo(Add("vatremo", tr("Vatremo: trace from the search point"))), redAnt(Add("redAnt", tr("Red Ant"))),
      stopAnt(Add("stopAnt", tr("Stop Ant"))), help(Add("help", tr("Keys and help"), {Qt::Key_F1})),
      picture(Add("picture", tr("Show the picture"), {Qt::Key_F2})),
      markers(Add("markers", tr("Show the markers"), {Qt::Key_F3})),
      firstArrow(Add("firstArrow", tr("Show the first step's arrow"))),
      report(Add("report", tr("Show the report beside the drawing"), {Qt::Key_F4})),
      fullScreen(Add("fullScreen", tr("Full screen"), {Qt::Key_F11})),
      zoomIn(Add("zoomIn", tr("Zoom in"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)})),
      zoomOut(Add("zoomOut", tr("Zoom out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)})),
      zoomBack(Add("zoomBack", tr("Back to one screen pixel a pixel"), {QKeySequence(Qt::CTRL | Qt::Key_0)})),
      stepNext(Add("stepNext", tr("Step mode: the next step"), {Qt::Key_F6})),
      stepBack(Add("stepBack", tr("Step mode: the step before"), {QKeySequence(Qt::SHIFT | Qt::Key_F6)})),
      stepPlay(Add("stepPlay", tr("Step mode: play or pause"), {Qt::Key_F7})),
      stepLeave(Add("stepLeave", tr("Leave step mode"), {Qt::Key_Escape})),
      everyOutline(Add("everyOutline", tr("Trace every outline"), {Qt::Key_F5})),
      practice(Add("practice", tr("Practise: an exercise to answer"), {Qt::Key_F8})),
      practiseDrawing(Add("practiseDrawing", tr("Practise on the drawing: its last outline or a typed character"))),
      editPixels(Add("editPixels", tr("Edit pixels by hand"), {Qt::Key_F9})),
      undoEdit(Add("undoEdit", tr("Undo the last pixel edit"), {QKeySequence(Qt::CTRL | Qt::Key_Z)})),
      paste(Add("paste", tr("Paste a picture"), {QKeySequence(Qt::CTRL | Qt::Key_V)})),
      copy(Add("copy", tr("Copy the report"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)})),
      save(Add("save", tr("Save the drawing…"), {QKeySequence(Qt::CTRL | Qt::Key_S)})),
      printWorksheet(Add("printWorksheet", tr("Print worksheet…"), {QKeySequence(Qt::CTRL | Qt::Key_P)})),
      printDrawing(Add("printDrawing", tr("Print drawing…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)})),
      menu_(new QMenu(&form))
{
    // Gives a slot that clicks the named button, so menu and button take the same path, and a
    // disabled button ignores the action too. The button is looked up at each use and not tested
    // for null, so the name must be that of a QPushButton inside the form. Only the pointer to the
    // name is kept, which a string literal allows.
    auto button = [&form](const char* name) {
        return [&form, name] { form.findChild<QPushButton*>(QString::fromLatin1(name))->click(); };
    };
    connect(showText, &QAction::triggered, this, button("btnShowText"));
    connect(font, &QAction::triggered, this, button("btnFont"));
    connect(vatremo, &QAction::triggered, this, button("btn90Degree"));
    connect(redAnt, &QAction::triggered, this, button("bbtnAnt"));
    connect(stopAnt, &QAction::triggered, this, button("bbtnStop"));

    connect(help, &QAction::triggered, this, &Commands::ShowKeys);
    connect(picture, &QAction::triggered, &form, &TForm1::TogglePicture);
    connect(markers, &QAction::triggered, &form, &TForm1::ToggleMarkers);
    connect(firstArrow, &QAction::triggered, &form, &TForm1::ToggleFirstArrow);
    connect(report, &QAction::triggered, &form, &TForm1::ToggleReport);
    connect(fullScreen, &QAction::triggered, &form, &TForm1::ToggleFullScreen);

    ViewControl* view = &form.View();
    connect(zoomIn, &QAction::triggered, &form, [&form] { form.ZoomByKey(1); });
    connect(zoomOut, &QAction::triggered, &form, [&form] { form.ZoomByKey(-1); });
    connect(zoomBack, &QAction::triggered, view, &ViewControl::ResetView);

    StepMode* steps = &form.Steps();
    connect(stepNext, &QAction::triggered, steps, &StepMode::Next);
    connect(stepBack, &QAction::triggered, steps, &StepMode::Previous);
    connect(stepPlay, &QAction::triggered, steps, &StepMode::TogglePlay);
    connect(stepLeave, &QAction::triggered, steps, &StepMode::Leave);

    connect(everyOutline, &QAction::triggered, &form, &TForm1::ToggleEveryOutline);
    // Esc takes every outline away once step mode has had its own Esc; no
    // entry of the menu, which names F5 for it.
    auto* outlinesAway = new QAction(tr("Take every outline away"), &form);
    outlinesAway->setObjectName(QStringLiteral("everyOutlineAway"));
    // stepLeave has Esc as well. Update keeps at most one of the two enabled, and Qt passes over a
    // disabled action's shortcut, so the key is not ambiguous.
    outlinesAway->setShortcut(QKeySequence(Qt::Key_Escape));
    form.addAction(outlinesAway);
    outlinesAway_ = outlinesAway;
    // The slot is a toggle and would bring the outlines up if they were not there. It takes them
    // away here because Update enables this action just while they are active.
    connect(outlinesAway, &QAction::triggered, &form, &TForm1::ToggleEveryOutline);
    connect(practice, &QAction::triggered, &form, &TForm1::TogglePractice);
    connect(practiseDrawing, &QAction::triggered, &form.Practising(), &Practice::StartFromDrawing);
    connect(editPixels, &QAction::triggered, &form, &TForm1::ToggleEditing);
    connect(undoEdit, &QAction::triggered, &form, &TForm1::UndoEdit);
    connect(paste, &QAction::triggered, &form.Intake(), &PictureIntake::Paste);
    connect(copy, &QAction::triggered, this, &Commands::CopyReport);
    connect(save, &QAction::triggered, this, &Commands::SaveDrawingAs);
    connect(printWorksheet, &QAction::triggered, &form, &TForm1::PrintWorksheet);
    connect(printDrawing, &QAction::triggered, &form, &TForm1::PrintDrawing);

    // The menu's groups: the form's buttons, the view, zoom, step mode, the rest.
    for (QAction* last : {stopAnt, fullScreen, zoomBack, stepLeave, everyOutline})
        all_.insert(all_.indexOf(last) + 1, nullptr);

    // Qt's standard keys join once every command's own are known.
    const std::pair<QAction*, QKeySequence::StandardKey> standard[] = {{help, QKeySequence::HelpContents},
                                                                       {zoomIn, QKeySequence::ZoomIn},
                                                                       {zoomOut, QKeySequence::ZoomOut},
                                                                       {save, QKeySequence::Save},
                                                                       {paste, QKeySequence::Paste}};
    // all_ has its separators by now, so WithStandard meets null entries. The list is read anew on
    // each round, so a standard key given to one command counts as taken for those after it.
    for (const auto& [action, key] : standard) {
        // Copied before setShortcuts, so ownKeys leaves out what Qt adds. Where the platform binds
        // Paste to Ctrl+V and Shift+Insert, paste ends with both keys but its ownKeys holds Ctrl+V
        // alone.
        const QList<QKeySequence> own = action->shortcuts();
        action->setShortcuts(WithStandard(own, key, all_));
        action->setProperty("ownKeys", QVariant::fromValue(own)); // what the help names
    }

    // showText to stopAnt stand at 0 to 4, so the null after stopAnt went in at 5 and help moved
    // to 6. Finding each group's last action by indexOf kept the later separators right after such
    // a shift.
    for (QAction* action : all_)
        if (action)
            menu_->addAction(action);
        else
            menu_->addSeparator();
    // The menu itself is no entry of its own.
    auto* menu = new QAction(tr("The menu of every command"), &form);
    menu->setObjectName(QStringLiteral("menu"));
    menu->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    form.addAction(menu);
    connect(menu, &QAction::triggered, this, [this] {
        // Looked up by name when the key is pressed and not tested for null, so the form must hold
        // a group box called GroupBox1. The menu opens at the panel's lower left corner.
        QWidget* panel = form_.findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
        ShowMenu(panel->mapToGlobal(QPoint(0, panel->height())));
    });

    // Sent before the menu appears, so its entries are right even after a change that none of the
    // signals below announced.
    connect(menu_, &QMenu::aboutToShow, this, &Commands::Update);
    connect(steps, &StepMode::changed, this, &Commands::Update);
    connect(view, &ViewControl::viewChanged, this, &Commands::Update);
    connect(&form.Report(), &ReportPanel::placed, this, &Commands::Update);
    connect(&form.Practising(), &Practice::changed, this, &Commands::Update);
    connect(&form, &TForm1::lessonChanged, this, &Commands::Update);
    Update();
}

// The form owns the action as its parent, and also gets it by addAction, without which its
// shortcuts would not work in the window. Its place in all_ becomes its place in the menu.
QAction* Commands::Add(const char* name, const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, &form_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    form_.addAction(action);
    all_ += action;
    return action;
}

// Nothing is remembered between calls: the flags are worked out from the form and its modes, so an
// extra call does no harm. Commands not named here, such as paste and copy, stay enabled;
// CopyReport itself says when there is nothing to copy.
void Commands::Update()
{
    // Without a third argument the action has no check mark. The commands listen to triggered,
    // which setEnabled and setChecked do not send, so nothing is run from here.
    auto set = [](QAction* action, bool enabled, std::optional<bool> checked = std::nullopt) {
        action->setEnabled(enabled);
        // Comes before setChecked, which Qt ignores on an action that is not checkable. Triggering
        // a checkable action flips its mark at once, so setChecked also puts the mark right where
        // the form's state did not follow.
        action->setCheckable(checked.has_value());
        if (checked)
            action->setChecked(*checked);
    };
    // The two ends of kZoomLevels bound the zoom commands. zoomBack also looks at the scroll: at
    // zoom 1 it is off with scroll (0, 0) and on with scroll (5, 0).
    const int zoom = form_.View().Zoom();
    set(picture, form_.Surface().HasPicture(), form_.Surface().HasPicture() && form_.PictureShown());
    set(markers, true, form_.MarkersShown());
    set(firstArrow, form_.MarkersShown(), form_.FirstArrowShown());
    set(report, true, form_.Report().isVisible());
    set(fullScreen, true, form_.isFullScreen());
    set(zoomIn, zoom < kZoomLevels.back());
    set(zoomOut, zoom > kZoomLevels.front());
    set(zoomBack, zoom != 1 || form_.View().Geometry().scroll != QPoint(0, 0));
    // F6, Shift+F6 and F7 also enter step mode, or say why it cannot.
    set(stepLeave, form_.Steps().Active());
    set(everyOutline, true, form_.EveryOutlines().Active());
    set(outlinesAway_, form_.EveryOutlines().Active() && !form_.Steps().Active());
    set(practice, true, form_.Practising().Active());
    set(editPixels, true, form_.Editing());
    set(undoEdit, form_.CanUndoEdit());
}

void Commands::ShowMenu(const QPoint& global)
{
    menu_->popup(global);
}

void Commands::ShowKeys()
{
    // Made on the first call and kept for later ones, so the window must stay alive when it is
    // closed.
    if (!keys_)
        keys_ = new KeysWindow(&form_, KeysHelp());
    keys_->show();
    keys_->raise();
    keys_->activateWindow();
}

void Commands::CopyReport()
{
    if (form_.LastReport().isEmpty()) {
        ShowMessage(&form_,
                    Words::tr("There is no chain code to copy yet: click on a shape and press \"Vatremo\" first."));
        return;
    }
    // While the class predicts, no more than the codes shown so far.
    const StepMode& steps = form_.Steps();
    // Both conditions count: once step mode is left, or while it runs without predicting, the
    // whole report is copied.
    QGuiApplication::clipboard()->setText(steps.Active() && steps.Predicting() ? steps.RevealedReport()
                                                                               : form_.LastReport());
}

void Commands::SaveDrawingAs()
{
    // The location can be empty or name a folder not yet made, so both are tested before the home
    // folder is used instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(&form_, Words::tr("Save the drawing"), QDir(folder).filePath(QStringLiteral("lunaqir.png")),
                       Words::tr("PNG pictures (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png")); // a name typed without one is still a PNG file
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    if (const Result<> saved = form_.SaveDrawing(path); !saved.ok()) {
        // Both values go into one arg call, so a %2 inside the path stays as it is and is not
        // replaced by the reason.
        QMessageBox box(
            QMessageBox::Warning, ApplicationTitle(),
            Words::tr("The drawing could not be saved as %1: %2.").arg(QDir::toNativeSeparators(path), saved.why()),
            QMessageBox::Ok, &form_);
        box.exec();
    }
}

} // namespace lunaqir
