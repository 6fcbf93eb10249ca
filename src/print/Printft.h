// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer fine-tuning dialog: four nudges in 1/32 inch, each moved with
// an up and a down arrow between -8 and +8, that shift where the cards land
// on paper. Nothing changes until Ok.

#include "platform/widgets/DialogBar.h"
#include "print/PrintNudges.h"

#include <array>

class QLabel;
class QPushButton;
class QToolButton;

// The text of a nudge's value label: "Decrease by 3/32"", "None", "Increase by 8/32"".
QString NudgeText(int n);

class TPrintFineTune : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2103;

  // Edits a copy of nudges, written back on Ok.
  explicit TPrintFineTune(TPrintNudges& nudges = PrintNudges(), QWidget* parent = nullptr);

  const TPrintNudges& Values() const { return values_; }
  void ShowValues();

  void TopMarginSpinnerUpClick() { Up(values_.TopMarginNudge); }
  void TopMarginSpinnerDownClick() { Down(values_.TopMarginNudge); }
  void LeftMarginSpinnerUpClick() { Up(values_.LeftMarginNudge); }
  void LeftMarginSpinnerDownClick() { Down(values_.LeftMarginNudge); }
  void VerticalSpacingSpinnerUpClick() { Up(values_.VerticalSpacing); }
  void VerticalSpacingSpinnerDownClick() { Down(values_.VerticalSpacing); }
  void HorizontalSpacingSpinnerUpClick() { Up(values_.HorizontalSpacing); }
  void HorizontalSpacingSpinnerDownClick() { Down(values_.HorizontalSpacing); }
  void DefaultButtonClick();
  void OKButtonClick();

  void accept() override { OKButtonClick(); }

  // The value labels, group boxes and explanations in the order top margin,
  // left margin, vertical spacing, horizontal spacing.
  std::array<QLabel*, 4> ValueLabels;
  std::array<QWidget*, 4> Groups;
  std::array<QLabel*, 4> Explanations;
  // The arrows: [nudge][0] up, [nudge][1] down.
  std::array<std::array<QToolButton*, 2>, 4> Spinners;
  QPushButton* DefaultButton;

 private:
  // Up moves printing up or left and narrows the spacing; down the opposite way.
  void Up(int& value);
  void Down(int& value);

  TPrintNudges& target_;
  TPrintNudges values_;
};
