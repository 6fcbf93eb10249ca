// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Printft.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

QString NudgeText(int n) {
  if (n == 0) return QStringLiteral("None");
  // Values from the preferences file beyond the arrows' range read the same way.
  return QStringLiteral("%1 by %2/32\"")
      .arg(n < 0 ? QStringLiteral("Decrease") : QStringLiteral("Increase"))
      .arg(std::abs(n));
}

// target_ refers to the caller's object, which must outlive the dialog, while values_ is a copy of
// it. The copy is what lets the user leave without any change.
TPrintFineTune::TPrintFineTune(TPrintNudges& nudges, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Printer Fine-Tuning"), QSize(468, 350), false),
      target_(nudges),
      values_(nudges) {
  setObjectName(QStringLiteral("PrintFineTune"));
  struct Row {
    const char* name;
    const char* title;
    const char* explanation;
    void (TPrintFineTune::*up)();
    void (TPrintFineTune::*down)();
  };
  // The order of the rows sets the index of each widget in the public arrays, and ShowValues lists
  // the values in the same order. Moving a row here alone would put a value under the wrong title.
  static const Row rows[4] = {
      {"TopMargin", "Top Margin nudge", "Increase or decrease to adjust where vertical printing starts. ",
       &TPrintFineTune::TopMarginSpinnerUpClick, &TPrintFineTune::TopMarginSpinnerDownClick},
      {"LeftMargin", "Left Margin nudge", "Increase or decrease to adjust where horizontal printing starts. ",
       &TPrintFineTune::LeftMarginSpinnerUpClick, &TPrintFineTune::LeftMarginSpinnerDownClick},
      {"VerticalSpacing", "Vertical Spacing",
       "Increase or decrease to adjust vertical spacing between cards.( You may need to adjust this if printing "
       "\"creeps\" between the top and bottom cards.)",
       &TPrintFineTune::VerticalSpacingSpinnerUpClick, &TPrintFineTune::VerticalSpacingSpinnerDownClick},
      {"HorizontalSpacing", "Horizontal Spacing", "Increase or decrease to adjust horizontal spacing between cards ",
       &TPrintFineTune::HorizontalSpacingSpinnerUpClick, &TPrintFineTune::HorizontalSpacingSpinnerDownClick},
  };
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    const QString name = QLatin1String(row.name);
    auto* group = new QGroupBox(QLatin1String(row.title), this);
    group->setObjectName(name + QStringLiteral("Group"));
    // Two columns and two rows: i = 3 gives column 1 and row 1, so left 8 + 228 = 236 and top 8 +
    // 128 = 136.
    group->setGeometry(8 + (i % 2) * 228, 8 + (i / 2) * 128, 220, 120);
    auto* explanation = new QLabel(QLatin1String(row.explanation), group);
    explanation->setGeometry(8, 18, 204, 56);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* value = new QLabel(group);
    value->setObjectName(name + QStringLiteral("Label"));
    value->setGeometry(8, 86, 150, 20);
    auto* up = new QToolButton(group);
    up->setObjectName(name + QStringLiteral("SpinnerUp"));
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(180, 78, 20, 16);
    auto* down = new QToolButton(group);
    down->setObjectName(name + QStringLiteral("SpinnerDown"));
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(180, 94, 20, 16);
    SetWhatsThis(*value, QStringLiteral("How far this setting moves the printing, in 32nds of an inch"));
    SetWhatsThis(*up, QStringLiteral("Click to move printing up or left, or to narrow the spacing"));
    SetWhatsThis(*down, QStringLiteral("Click to move printing down or right, or to widen the spacing"));
    SetWhatsThis(*explanation, QLatin1String(row.explanation));
    connect(up, &QToolButton::clicked, this, row.up);
    connect(down, &QToolButton::clicked, this, row.down);
    Groups[static_cast<std::size_t>(i)] = group;
    Explanations[static_cast<std::size_t>(i)] = explanation;
    ValueLabels[static_cast<std::size_t>(i)] = value;
    Spinners[static_cast<std::size_t>(i)] = {up, down};
  }
  DefaultButton = new QPushButton(QStringLiteral("Default"), this);
  DefaultButton->setObjectName(QStringLiteral("DefaultButton"));
  DefaultButton->setGeometry(376, 266, 75, 25);
  SetWhatsThis(*DefaultButton, QStringLiteral("Click to set all four settings back to none"));
  connect(DefaultButton, &QPushButton::clicked, this, &TPrintFineTune::DefaultButtonClick);
  AddBottomBar(kHelpContext, 176, 260);
  // Has to follow the loop, since it writes through all four ValueLabels pointers.
  ShowValues();
  CenterOverMainWindow(*this);
}

void TPrintFineTune::ShowValues() {
  const int values[4] = {values_.TopMarginNudge, values_.LeftMarginNudge, values_.VerticalSpacing,
                         values_.HorizontalSpacing};
  for (std::size_t i = 0; i < 4; ++i) ValueLabels[i]->setText(NudgeText(values[i]));
}

// The up arrow lowers the number, as negative nudges move printing up or left. At -8 the test
// fails and the value stays. A value of 20 read from the preferences can still be stepped back to
// 19 here, while Down leaves it alone.
void TPrintFineTune::Up(int& value) {
  if (value >= kMinNudge + 1) --value;
  ShowValues();
}

// Counterpart of Up: 7 becomes 8, and 8 stays. A value below the range, such as -20, climbs back
// one step per click.
void TPrintFineTune::Down(int& value) {
  if (value < kMaxNudge) ++value;
  ShowValues();
}

// Resets the working copy only; the caller's nudges keep their values until Ok.
void TPrintFineTune::DefaultButtonClick() {
  values_ = TPrintNudges();
  ShowValues();
}

// The one place that writes the caller's nudges. It does so before done, so that they are current
// when the dialog's result is delivered.
void TPrintFineTune::OKButtonClick() {
  target_ = values_;
  done(kModalOk);
}
