#pragma once
// The rules that turn the main window's panel and a divination tab's controls
// into the input records of the divination engines, without the widgets.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/CalendarCore.h"
#include "calendar/CalendarTypes.h"
#include "chart/ChartInput.h"
#include "chart/DivinationInput.h"

namespace lumora {

// The moment step every divination chart runs first: the entered date and
// clock time (solar or lunar; true solar time when asked) become the chart's
// moment and four pillars. The late 子 hour is never told apart here. False
// with the calendar's message in `error` when the date cannot be.
template <class Input>
bool PrepareDivinationMoment(const Input& input, CalendarMode calendar, bool trueSolar,
                             MomentSet& moment, PillarSet& pillars, std::string& error) {
  const CYiDate cal(calendar);
  const YiDateTime entered{input.year, input.month, input.day, input.hour, input.minute};
  if (!cal.PrepareMoment(entered, input.lunar != 0, input.leap != 0, trueSolar, input.longitude,
                         false, moment, error)) {
    return false;
  }
  pillars = cal.FourPillars(moment, false);
  return true;
}

// The panel's fields shared by the Liuyao and Qimen input (the typed
// coordinates). The hexagram codes and the casting text are left as they are:
// they carry over from one chart to the next.
void FillDivinationInput(DivinationInput& out, const ChartInput& panel, std::string_view question);

// The Jinkoujue and Da Liuren inputs take the coordinates of the chosen city
// of the place list (120, 30 for the unknown place), not the typed ones.
JinKouJueInput MakeJinKouJueInput(const ChartInput& panel, float cityLongitude, float cityLatitude,
                                  int guishenMode, int diFen, std::string_view question);
// Fills every field but the other-lesson code and arguments, which stay.
void FillLiurenInput(LiurenInput& out, const ChartInput& panel, float cityLongitude,
                     float cityLatitude, int guishenMode, int zhanShiIndex, int birthYear,
                     std::string_view question);

// The 地分 of the Jinkoujue tab, 亥 = 0, 子 = 1, …, 戌 = 11: a typed positive
// integer n counts from 子 (1 and 13 are 子, 12 is 亥); any other text counts as
// the selected item (子 = 0), and no selection (-1) gives 亥.
int DiFenFromText(std::string_view text, int selectedIndex);

// The 占时 branch of a 占时 list index (子 = 0): 亥 = 0, 子 = 1, …, 戌 = 11.
int ZhanShiBranch(int zhanShiIndex);

// The entered birth year of the Da Liuren tab: an integer above -1000 other
// than 0, as the user writes it (-120 is 120 BC); nullopt otherwise.
std::optional<int> ParseBirthYear(std::string_view text);

// Lower-cases the ASCII letters of a name and nothing else, so that the
// characters of a Chinese name are never touched.
std::string LowerAsciiLetters(std::string_view text);

// The hand-chosen Qimen ju of list item k (0 and 10 are the empty items):
// items 1..9 are 阴遁 1..9, items 11..19 阳遁 1..9.
struct HandChosenJu {
  bool yang = false;
  int ju = 0;
};
std::optional<HandChosenJu> HandChosenJuOfItem(int item);

}  // namespace lumora
