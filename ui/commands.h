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
public:
    // Lives as `form`'s child; its actions are the form's.
    explicit Commands(TForm1& form);

    // In the order the menu lists them.
    const QList<QAction*>& All() const { return all_; }
    // By object name ("help", "zoomIn", …), or null.
    QAction* Find(const QString& name) const;
    // Enabled and checked as the window now stands: the one place that says so.
    void Update();
    // The menu of every command, at a point of the screen.
    void ShowMenu(const QPoint& global);
    QMenu* Menu() const { return menu_; }

    void ShowKeys(); // F1
    void CopyReport(); // Ctrl+Shift+C
    void SaveDrawingAs(); // Ctrl+S

private:
    QAction* Add(const char* name, const QString& text, const QList<QKeySequence>& keys);

    TForm1& form_;
    QList<QAction*> all_;
    KeysWindow* keys_ = nullptr;
    QMenu* menu_;
};

// The keys' help as F1 shows it.
QString KeysHelp();

} // namespace lunaqir
