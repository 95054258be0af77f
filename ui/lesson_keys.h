#pragma once
// What a lesson adds around the form: its keys, the help that lists them,
// and the report and the drawing taken away (copied, saved).
#include <QObject>

namespace lunaqir {

class TForm1;

class LessonKeys : public QObject {
    Q_OBJECT
public:
    // Lives as `form`'s child; wires every key of the lesson to it.
    explicit LessonKeys(TForm1& form);

    void ShowKeys(); // F1
    void CopyReport(); // Ctrl+Shift+C
    void SaveDrawingAs(); // Ctrl+S

private:
    TForm1& form_;
};

} // namespace lunaqir
