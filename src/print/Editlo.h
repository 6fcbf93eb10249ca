// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Business Card Layout" dialog: one of the fourteen predefined layouts
// of commercial card stock, or the layout's values typed in inches or in
// millimetres, checked before they are taken.

#include "platform/widgets/DialogBar.h"
#include "print/SheetLayout.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TNumberEdit;

class TEditCardLayout : public TModalDialog {
 public:
  static constexpr int kHelpContext = 3101;

  explicit TEditCardLayout(QWidget* parent = nullptr);
  ~TEditCardLayout() override;

  // The dialog's own copy of the layout: set before it is shown, read back on Ok.
  TSheetLayout& Fields() { return fields_; }

  // Runs once, when the dialog is first shown.
  void FormActivate();
  void FillEditsFromValues();
  void PredefinedLayoutsChange();
  void MMButtonClick();
  void InchesbuttonClick();
  void eCardwidthExit();
  void eCardHeightExit();
  void OkButtonClick();
  // True when the fields are acceptable; otherwise shows why and returns false.
  bool ValidCard();
  // The message for the first field, in tab order, that shows no number it
  // can take (empty, unreadable, or a count out of its range); empty when
  // there is none.
  QString EmptyFieldProblem() const;
  // The message of one field when it shows no number it can take, else empty.
  QString FieldProblem(const QWidget* field) const;

  void accept() override { OkButtonClick(); }
  // "Choose Stock...": the stock library; the stock chosen fills the fields.
  void ChooseStockClick();
  // "Save as Stock...": the values shown kept under a name among the user's stocks.
  void SaveStockClick();
  // Where the stock library's own settings and the user's stocks are kept; empty: the program folder's.
  QString PreferencesFile;

  TNumberEdit* eCardwidth;
  TNumberEdit* eCardHeight;
  TNumberEdit* eHPitch;
  TNumberEdit* eVPitch;
  QSpinBox* eAcross;
  QSpinBox* eDown;
  TNumberEdit* eLeftMargin;
  TNumberEdit* eTopMargin;
  QComboBox* PaperSize;
  QRadioButton* Inchesbutton;
  QRadioButton* MMButton;
  QComboBox* PredefinedLayouts;
  // The size of a custom paper.
  TNumberEdit* ePaperWidth;
  TNumberEdit* ePaperHeight;
  QPushButton* ChooseStockButton;
  QPushButton* SaveStockButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The values shown are those of predefined entry index (in the unit shown, to three decimals of an inch).
  bool ShownValuesMatch(int index) const;
  // The eight number fields in tab order.
  std::array<QWidget*, 8> NumberFields() const;
  // After an edit: the drop-down names the entry the values match, else shows "Custom".
  void ShowMatchingLayout();
  // The six length fields and their edits, in one order.
  std::array<float*, 8> Lengths();
  std::array<TNumberEdit*, 8> LengthEdits() const;
  // The paper code the drop-down shows, otherwise when it shows none.
  int ShownPaperCode(int otherwise) const;
  void EnablePaperSize();
  // Every length field's unit label shows the unit in use.
  void ShowUnits();
  // The drop-down's entry for the stock chosen or saved (after the predefined ones), -1 while there is none.
  int StockEntry() const;
  void ShowStockEntry(const TSheetLayout& stock);
  // The values shown, read into layout as Ok takes them; false (after saying why) for a paper size out of range.
  bool ShownLayout(TSheetLayout& layout);

  TSheetLayout fields_;
  TSheetLayout stock_;  // the layout of the stock entry
  std::vector<QLabel*> unitLabels_;
  bool firstTime_ = true;
  bool filling_ = false;   // the dialog itself is writing the fields
  bool matching_ = false;  // the drop-down follows the values, no entry is being chosen
};

// Asks for the name a layout is saved under as a stock.
class TStockNameDialog : public TModalDialog {
 public:
  explicit TStockNameDialog(QWidget* parent = nullptr);
  QLineEdit* Name;
};

// Runs the layout dialog on a layout: true when it closed with Ok, and then
// the layout holds the values the user chose.
bool EditCardLayout(TSheetLayout& layout, QWidget* parent = nullptr, const QString& preferencesFile = QString());
