#pragma once
// ChartTab: one method's page of the main window. The frame owns the tab
// widget, the record list and the input panel; a method's tab class builds
// the controls above and in its output area, computes its chart from the
// panel's input and says whether it succeeded. Each method folder holds one
// such class (in its ui/ folder); the method registry holds the tab's
// caption, kind and dispatch codes, and the frame's factory table its class.
#include <filesystem>
#include <string>

#include "calendar/CalendarTypes.h"
#include "chart/ChartContext.h"
#include "chart/ChartInput.h"
#include "chart/ChartRecord.h"
#include "chart/ChartSettings.h"
#include "chart/MethodRegistry.h"
#include "common/ui/WindowHost.h"

class QWidget;

namespace lumora {

class Canvas;
class MessageService;
class PictureView;
class RichTextView;

// What a tab may use of the frame that hosts it.
class ChartTabHost : public WindowHost {
 public:
  virtual const std::filesystem::path& ProgramDir() const = 0;
  // The settings and context of every chart: the frame reads them once at
  // start and again whenever its settings or trailer dialog changed them.
  virtual const ChartSettings& Settings() const = 0;
  virtual const ChartContext& Context() const = 0;
  // The last birth-chart input that passed the common input steps.
  virtual const ChartInput& LastChartInput() const = 0;
  // Runs the divination dispatch with `code` (the casting buttons, a
  // hand-chosen Qimen ju, the other lesson starts of Da Liuren).
  virtual void ComputeDivination(DispatchCode code) = 0;
  // Whether the last chart of a method's tab succeeded. A host without
  // charts of its own (a test's) has none.
  virtual bool ChartValid(Method /*method*/) const { return false; }
  // Sets the panel to a Gregorian moment (true solar time off) with the
  // person's sex, and charts it on `method`'s tab (the reverse Bazi search
  // hands its find over this way).
  virtual void ChartMoment(Method /*method*/, const YiDateTime& /*moment*/, bool /*male*/) {}
  // Puts a solar moment into the panel's date controls (公历 selected), as
  // when a lifetime hexagram's birth moment replaces the panel's. A host
  // without date controls (a test's) has nothing to show.
  virtual void ShowMomentInPanel(const YiDateTime& /*moment*/) {}
};

// One chart request of the frame's dispatch.
struct ChartRun {
  // The panel: moment, person, place text and the typed coordinates.
  const ChartInput& input;
  // The tab's record snapshot, filled from the panel; the tab adds its own
  // fields (question, hexagrams, modes) to it.
  ChartRecord& record;
  bool trueSolar = false;
  // Off when a saved record is re-opened: the chart state is rebuilt while
  // the user's text in the control stays.
  bool writeText = true;
  // The divination dispatch code; unused for the birth charts.
  DispatchCode code = DispatchCode::kLiuyaoLastCast;
  // The coordinates of the city chosen in the place list (120, 30 for the
  // unknown place), which Jinkoujue and Da Liuren take instead of the typed ones.
  float cityLongitude = 120.0F;
  float cityLatitude = 30.0F;
  // A saved record is being re-opened: the tab charts what RestoreRecord put
  // back (Da Liuren keeps the record's lesson start).
  bool fromRecord = false;
};

class ChartTab {
 public:
  virtual ~ChartTab() = default;

  // Builds the tool-bar row above the output and the output area itself
  // (the text control, or a picture with its note control), parented to
  // `parent`. Called once, before the window is shown.
  virtual QWidget* BuildToolBar(QWidget* parent) = 0;
  virtual QWidget* BuildOutput(QWidget* parent) = 0;

  // The tab's rich-text control: the chart text, or the note under a picture.
  virtual RichTextView* TextControl() const = 0;
  // The tab's chart picture; none for text charts.
  virtual PictureView* Picture() const { return nullptr; }
  // Draws afresh onto `canvas` (of the picture's size) what the picture shows
  // now, for a vector copy of it. False, drawing nothing, when no chart is
  // drawn on the picture.
  virtual bool DrawPicture(Canvas& /*canvas*/) const { return false; }

  // Fills the tab's own lists and defaults when the window is first shown;
  // `panelHour` is the panel's clock hour 0..23 at that moment.
  virtual void FormShow(int /*panelHour*/) {}
  // Adds what the tab's own controls give to every birth chart's input.
  virtual void ContributeInput(ChartInput& /*input*/) const {}

  // Puts a re-opened record's own fields (question, modes, casting state)
  // into the tab's controls, each range-checked: a value no item matches
  // selects the default. False, with nothing changed and `refusal` set, when
  // the record's stored chart cannot be drawn.
  virtual bool RestoreRecord(const ChartRecord& /*record*/, std::string& /*refusal*/) {
    return true;
  }

  // Computes the tab's chart. False when it failed: with `error` set the
  // frame shows it in a box captioned "错误"; an empty `error` means the tab
  // has nothing to compute yet or has already told the user.
  virtual bool Compute(const ChartRun& run, std::string& error) = 0;
};

}  // namespace lumora
