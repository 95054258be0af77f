#pragma once
// Every command of the window as an action: its words, its keys (today's,
// and Qt's standard key where that one is free), what it does, and when it
// can. The menu of them all opens on the Menu key, on Shift+F10, and on a
// right-click on the Functions panel's caption or frame, so that a teacher
// finds what the keys do without the help.
#include <QList>
#include <QObject>

class QAction;
class QMenu;
class QPoint;

namespace lunaqir {

class KeysWindow;
class TForm1;

class Commands : public QObject {
    Q_OBJECT
    // First: each action below is made with them.
    TForm1& form_;
    QList<QAction*> all_;

public:
    // Lives as `form`'s child; its actions are the form's. They follow the
    // window's state by its signals alone.
    explicit Commands(TForm1& form);

    // In the order the menu lists them, a separator as null.
    const QList<QAction*>& All() const { return all_; }

    // The form's own buttons, so the menu lists the whole lesson.
    QAction* const showText;
    QAction* const font;
    QAction* const vatremo;
    QAction* const redAnt;
    QAction* const stopAnt;
    // The window's view of the lesson.
    QAction* const help; // F1
    QAction* const picture; // F2
    QAction* const markers; // F3
    QAction* const firstArrow;
    QAction* const report; // F4
    QAction* const fullScreen; // F11
    QAction* const zoomIn;
    QAction* const zoomOut;
    QAction* const zoomBack;
    // Step mode.
    QAction* const stepNext; // F6
    QAction* const stepBack; // Shift+F6
    QAction* const stepPlay; // F7
    QAction* const stepLeave; // Esc
    // Every outline at once.
    QAction* const everyOutline; // F5
    // Practice, pixels, files.
    QAction* const practice; // F8
    QAction* const practiseDrawing;
    QAction* const editPixels; // F9
    QAction* const undoEdit;
    QAction* const paste;
    QAction* const copy;
    QAction* const save;
    QAction* const printWorksheet;
    QAction* const printDrawing;

    // The menu of every command, at a point of the screen.
    void ShowMenu(const QPoint& global);
    QMenu* Menu() const { return menu_; }

    void ShowKeys(); // F1
    void CopyReport(); // Ctrl+Shift+C
    void SaveDrawingAs(); // Ctrl+S

private:
    QAction* Add(const char* name, const QString& text, const QList<QKeySequence>& keys = {});
    // Enabled and checked as the window now stands: the one place that says so.
    void Update();

    KeysWindow* keys_ = nullptr;
    QAction* outlinesAway_ = nullptr; // Esc, when step mode is not there to take it
    QMenu* menu_;
};

// The keys' help as F1 shows it.
QString KeysHelp();

} // namespace lunaqir
