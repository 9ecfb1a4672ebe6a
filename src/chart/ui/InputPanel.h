#pragma once
// The input panel: the moment (year, month, day, hour, minute, calendar and
// leap month), the person (name, sex) and the place (province, city and
// coordinates). The main window shows it as two rows under its tabs, the
// record dialog as captioned rows of a form; both copy their fields to and
// from charts and records through this one class.
#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/ChartInput.h"
#include "chart/ChartRecord.h"

class QCheckBox;
class QComboBox;
class QDateTime;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace lumora {

class MessageService;
class UpDown;

class InputPanel : public QWidget {
  Q_OBJECT
 public:
  enum class Style {
    // Two rows under the main window's tabs, with 今 and 使用真太阳时; the
    // lists are filled by FillLists when the window is first shown, and
    // choosing a city puts its coordinates into the coordinate fields.
    kMainRows,
    // Captioned rows of the record dialog's form, lists filled at once; a
    // city choice names the place only.
    kRecordForm,
  };

  // How a stored record's moment and place are shown.
  enum class RecordFill {
    // A re-opened record: the year as stored (the chart's year check reports
    // one out of range); each coordinate within ±180 / ±90 kept, else 120:00
    // or 30:00 on its own.
    kReopen,
    // A record being edited: a year out of range leaves the field empty (so
    // that saving asks for one); both coordinates kept only when both are
    // within range, inclusive.
    kEdit,
  };

  InputPanel(std::filesystem::path programDir, Style style, QWidget* parent);

  // Fills the month, day, hour, minute and province lists (no province chosen).
  void FillLists();
  // The panel's date and time controls set to `moment` (the year capped at 2100).
  void SetMoment(const QDateTime& moment);
  // 公历 selected, no leap month, and the date and time of `moment`.
  void ShowSolarMoment(const QDateTime& moment);
  void UpDyearClick();
  void CbodiZChange(int index);
  void CbodiCChange(int index);

  // The name, the year and the coordinates checked in this order, the first
  // fault shown in a box parented to `window`; on success the coordinates.
  bool CheckInput(MessageService& messages, QWidget* window, float& longitude, float& latitude);
  // The coordinate fields parsed; on failure the message has been shown.
  bool ReadLongLat(MessageService& messages, QWidget* window, float& longitude, float& latitude);
  // The panel's fields with the given coordinates; the year must have passed
  // the check.
  ChartInput ReadInput(float longitude, float latitude) const;
  // Puts a stored record's moment, person and place into the panel, every
  // value range-checked: a month, day, hour, minute, province or city that no
  // item matches selects the first item (the unknown place for the province).
  void PutRecord(const ChartRecord& record, RecordFill fill);

  // The chosen city's coordinates from the place list; nullopt for a damaged
  // entry (the typed coordinates stand for it) or no city.
  std::optional<std::pair<float, float>> CityCoordinates() const;
  const std::vector<float>& CityLongitudes() const { return cityLongitudes_; }
  const std::vector<float>& CityLatitudes() const { return cityLatitudes_; }

  // The main rows' second row, where the frame adds its buttons.
  QHBoxLayout* BottomRow() const { return bottomRow_; }
  // The form's grid (captions in column 0), where the dialog adds its rows.
  QGridLayout* Form() const { return form_; }

  // Controls, named as their objectName. SbtoNow and ChkSun only in the main rows.
  QLineEdit* EdtYear = nullptr;
  UpDown* UpDyear = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QToolButton* SbtoNow = nullptr;
  QRadioButton* Rdogl = nullptr;
  QRadioButton* Rdonl = nullptr;
  QCheckBox* Chkrun = nullptr;
  QCheckBox* ChkSun = nullptr;
  QComboBox* cbodiZ = nullptr;
  QComboBox* cbodiC = nullptr;
  QLineEdit* ledtjing = nullptr;
  QLineEdit* ledtwei = nullptr;
  QLineEdit* Edtname = nullptr;
  QRadioButton* Rdona = nullptr;
  QRadioButton* Rdonv = nullptr;

 private:
  void BuildMainRows();
  void BuildRecordForm();
  void CreateCalendarChoice();
  void CreateDateControls(bool boldYear);
  void CreatePlaceControls();
  void CreatePersonControls();
  void ConnectControls();

  std::filesystem::path programDir_;
  Style style_;
  QHBoxLayout* bottomRow_ = nullptr;
  QGridLayout* form_ = nullptr;
  std::vector<float> cityLongitudes_;
  std::vector<float> cityLatitudes_;
  // Per city: the stored halves of a damaged place entry.
  std::vector<std::optional<std::pair<std::string, std::string>>> damagedCities_;
};

}  // namespace lumora
