#pragma once
// What practice needs of the window, and no more: the surface, the view,
// the report panel with its status line, and a few things the lesson
// already holds. The window hands out this, never itself.
#include "platform/canvas.h"
#include "platform/result.h"
#include "trace/chain_code.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

namespace lunaqir {

class ReportPanel;
class ViewControl;

class PracticeHost {
public:
    virtual ~PracticeHost() = default;

    virtual Canvas& Surface() = 0;
    virtual ViewControl& View() = 0;
    virtual ReportPanel& Report() = 0;
    // The window's height, which the exercise is fitted to beside the report.
    virtual int Height() const = 0;
    // Shows an exercise's sheet where pictures go, the lesson put aside the
    // first time; refused, nothing changed, when the surface cannot hold it.
    virtual Result<> ShowSheet(const QImage& sheet) = 0;
    // The lesson back exactly as it was put aside: the drawing, the picture
    // and its layers, the marks, the report, step mode's trace, the edits.
    virtual void GiveLessonBack() = 0;
    // Step mode gives its keys back.
    virtual void LeaveSteps() = 0;
    // The last search's outline, while its marks are on the drawing.
    virtual std::optional<ChainCode> LastOutline() const = 0;
    // What is typed in the Functions panel, and the font it is shown in.
    virtual QString TypedText() const = 0;
    virtual QFont TextFont() const = 0;
};

} // namespace lunaqir
