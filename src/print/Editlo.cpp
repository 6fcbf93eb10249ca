// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Editlo.h"

#include "platform/widgets/Interaction.h"
#include "print/NumberEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>
#include <utility>

TEditCardLayout::TEditCardLayout(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Business Card Layout"), QSize(440, 330), false) {
  setObjectName(QStringLiteral("EditCardLayout"));
  const auto edit = [this](const QString& name, const QString& caption, int left, int top, const QString& help) {
    auto* label = new QLabel(caption, this);
    label->setGeometry(left, top, 100, 16);
    auto* e = new TNumberEdit(this);
    e->setObjectName(name);
    e->setGeometry(left, top + 16, 90, 21);
    label->setBuddy(e);
    SetWhatsThis(*e, help);
    return e;
  };
  const auto spin = [this](const QString& name, const QString& caption, int left, int top, int max,
                           const QString& help) {
    auto* label = new QLabel(caption, this);
    label->setGeometry(left, top, 100, 16);
    auto* s = new QSpinBox(this);
    s->setObjectName(name);
    s->setRange(1, max);
    s->setGeometry(left, top + 16, 90, 21);
    label->setBuddy(s);
    SetWhatsThis(*s, help);
    return s;
  };
  eCardwidth =
      edit(QStringLiteral("eCardwidth"), QStringLiteral("Card Width"), 12, 10, QStringLiteral("The width of one card"));
  eCardHeight = edit(QStringLiteral("eCardHeight"), QStringLiteral("Card Height"), 116, 10,
                     QStringLiteral("The height of one card"));
  eHPitch = edit(QStringLiteral("eHPitch"), QStringLiteral("Horizontal Pitch"), 12, 56,
                 QStringLiteral("From the left edge of a card to the left edge of the next card in the row"));
  eVPitch = edit(QStringLiteral("eVPitch"), QStringLiteral("Vertical Pitch"), 116, 56,
                 QStringLiteral("From the top edge of a row of cards to the top edge of the next row"));
  eAcross = spin(QStringLiteral("eAcross"), QStringLiteral("# across"), 12, 102, kLayoutMaxAcross,
                 QStringLiteral("How many cards stand side by side in a row"));
  eDown = spin(QStringLiteral("eDown"), QStringLiteral("# down"), 116, 102, kLayoutMaxDown,
               QStringLiteral("How many rows of cards the sheet holds"));
  eLeftMargin = edit(QStringLiteral("eLeftMargin"), QStringLiteral("Left Margin"), 12, 148,
                     QStringLiteral("From the left edge of the sheet to the left edge of the first card"));
  eTopMargin = edit(QStringLiteral("eTopMargin"), QStringLiteral("Top Margin"), 116, 148,
                    QStringLiteral("From the top edge of the sheet to the top edge of the first row"));

  auto* paperLabel = new QLabel(QStringLiteral("Paper size"), this);
  paperLabel->setGeometry(228, 10, 120, 16);
  PaperSize = new QComboBox(this);
  PaperSize->setObjectName(QStringLiteral("PaperSize"));
  PaperSize->setGeometry(228, 26, 200, 21);
  PaperSize->addItems({QStringLiteral("Letter (8.5 x 11\")"), QStringLiteral("A4 (210 x 297mm)"), QString()});
  PaperSize->setCurrentIndex(-1);
  SetWhatsThis(*PaperSize, QStringLiteral("The paper the sheet of cards is printed on"));

  auto* units = new QGroupBox(this);
  units->setGeometry(228, 56, 200, 64);
  Inchesbutton = new QRadioButton(QStringLiteral("Use &Inches"), units);
  Inchesbutton->setObjectName(QStringLiteral("Inchesbutton"));
  Inchesbutton->setGeometry(10, 10, 180, 20);
  Inchesbutton->setChecked(true);
  MMButton = new QRadioButton(QStringLiteral("Use &Millimeters"), units);
  MMButton->setObjectName(QStringLiteral("MMButton"));
  MMButton->setGeometry(10, 34, 180, 20);
  SetWhatsThis(*Inchesbutton, QStringLiteral("Click to show and enter the values in inches"));
  SetWhatsThis(*MMButton, QStringLiteral("Click to show and enter the values in millimetres"));

  auto* predefinedLabel = new QLabel(QStringLiteral("Predefined Layouts"), this);
  predefinedLabel->setGeometry(12, 204, 200, 16);
  PredefinedLayouts = new QComboBox(this);
  PredefinedLayouts->setObjectName(QStringLiteral("PredefinedLayouts"));
  PredefinedLayouts->setGeometry(12, 220, 416, 21);
  PredefinedLayouts->setMaxVisibleItems(13);
  for (const TPredefinedLayout& p : kPredefinedLayouts) PredefinedLayouts->addItem(QLatin1String(p.text));
  PredefinedLayouts->setCurrentIndex(-1);
  // Shown while the values match no entry.
  PredefinedLayouts->setPlaceholderText(QStringLiteral("Custom"));
  SetWhatsThis(*PredefinedLayouts, QStringLiteral("Choose the card stock you print on to take over its layout"));

  AddBottomBar(kHelpContext, 176, 260);
  connect(PredefinedLayouts, &QComboBox::currentIndexChanged, this, [this] {
    if (!matching_) PredefinedLayoutsChange();
  });
  // Choosing the entry already shown applies it again (after its values were edited).
  connect(PredefinedLayouts, &QComboBox::activated, this, [this] { PredefinedLayoutsChange(); });
  for (TNumberEdit* e : LengthEdits()) connect(e, &QLineEdit::textChanged, this, &TEditCardLayout::ShowMatchingLayout);
  for (QSpinBox* s : {eAcross, eDown}) connect(s, &QSpinBox::textChanged, this, &TEditCardLayout::ShowMatchingLayout);
  connect(PaperSize, &QComboBox::currentIndexChanged, this, &TEditCardLayout::ShowMatchingLayout);
  // A unit button acts when it becomes checked by the user, not when it is set up before the first showing.
  connect(MMButton, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !firstTime_) MMButtonClick();
  });
  connect(Inchesbutton, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !firstTime_) InchesbuttonClick();
  });
  // Enter and Tab do not leave a field that shows no number it can take.
  for (QWidget* field : NumberFields())
    RefuseUnreadableNumber(
        *field, [this, field] { return FieldProblem(field).isEmpty(); }, [this, field] { return FieldProblem(field); });
  connect(eCardwidth, &QLineEdit::editingFinished, this, &TEditCardLayout::eCardwidthExit);
  connect(eCardHeight, &QLineEdit::editingFinished, this, &TEditCardLayout::eCardHeightExit);
  CenterOverMainWindow(*this);
}

TEditCardLayout::~TEditCardLayout() {
  // The edit with the focus reports leaving it while the controls go, when this dialog is gone already.
  for (QObject* control :
       std::initializer_list<QObject*>{eCardwidth, eCardHeight, eHPitch, eVPitch, eLeftMargin, eTopMargin, eAcross,
                                       eDown, PaperSize, PredefinedLayouts, MMButton, Inchesbutton})
    control->disconnect(this);
}

bool TEditCardLayout::ShownValuesMatch(int index) const {
  if (index < 0 || index >= static_cast<int>(kPredefinedLayouts.size())) return false;
  TSheetLayout entry;
  ApplyPredefinedLayout(entry, index);
  const auto same = [this](const TNumberEdit* edit, float inches) {
    if (!edit->HasNumber()) return false;
    const double shown = MMButton->isChecked() ? edit->Value() * kInchesPerMillimetre : edit->Value();
    return std::lround(shown * 1000.0) == std::lround(static_cast<double>(inches) * 1000.0);
  };
  const int paper = PaperSize->currentIndex() == 0 ? 1 : PaperSize->currentIndex() == 1 ? 9 : 0;
  return same(eCardwidth, entry.Width) && same(eCardHeight, entry.Height) && same(eHPitch, entry.HPitch) &&
         same(eVPitch, entry.VPitch) && same(eLeftMargin, entry.LeftMargin) && same(eTopMargin, entry.TopMargin) &&
         ShownSpinValue(*eAcross) == entry.Across && ShownSpinValue(*eDown) == entry.Down && paper == entry.Papersize;
}

void TEditCardLayout::ShowMatchingLayout() {
  if (firstTime_ || filling_) return;
  int index = PredefinedLayouts->currentIndex();
  if (!ShownValuesMatch(index)) {
    index = -1;
    for (int i = 0; i < PredefinedLayouts->count() && index < 0; ++i)
      if (ShownValuesMatch(i)) index = i;
  }
  if (index == PredefinedLayouts->currentIndex()) return;
  // Naming the entry the values match is no choice of the user's: nothing is applied.
  matching_ = true;
  PredefinedLayouts->setCurrentIndex(index);
  matching_ = false;
}

std::array<float*, 6> TEditCardLayout::Lengths() {
  return {&fields_.Width, &fields_.Height, &fields_.HPitch, &fields_.VPitch, &fields_.LeftMargin, &fields_.TopMargin};
}

std::array<TNumberEdit*, 6> TEditCardLayout::LengthEdits() const {
  return {eCardwidth, eCardHeight, eHPitch, eVPitch, eLeftMargin, eTopMargin};
}

void TEditCardLayout::showEvent(QShowEvent* event) {
  TModalDialog::showEvent(event);
  FormActivate();
}

void TEditCardLayout::FormActivate() {
  if (!firstTime_) return;
  const int index = fields_.PredefLayout;
  PredefinedLayouts->setCurrentIndex(index >= 0 && index < PredefinedLayouts->count() ? index : -1);
  FillEditsFromValues();
  firstTime_ = false;
}

void TEditCardLayout::FillEditsFromValues() {
  filling_ = true;
  const auto lengths = Lengths();
  const auto edits = LengthEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    edits[i]->SetDecimals(3);
    edits[i]->SetValue(*lengths[i]);
  }
  eAcross->setValue(fields_.Across);
  eDown->setValue(fields_.Down);
  if (fields_.Papersize == 1)
    PaperSize->setCurrentIndex(0);
  else if (fields_.Papersize == 9)
    PaperSize->setCurrentIndex(1);
  if (MMButton->isChecked()) MMButtonClick();
  filling_ = false;
}

void TEditCardLayout::PredefinedLayoutsChange() {
  if (firstTime_) return;
  ApplyPredefinedLayout(fields_, PredefinedLayouts->currentIndex());
  FillEditsFromValues();
}

void TEditCardLayout::MMButtonClick() {
  const bool wasFilling = std::exchange(filling_, true);
  const auto lengths = Lengths();
  const auto edits = LengthEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    *lengths[i] = static_cast<float>(edits[i]->Value());
    edits[i]->clear();
    edits[i]->SetDecimals(2);
    edits[i]->SetValue(*lengths[i] * kMillimetresPerInch);
  }
  filling_ = wasFilling;
}

void TEditCardLayout::InchesbuttonClick() {
  const bool wasFilling = std::exchange(filling_, true);
  const auto lengths = Lengths();
  const auto edits = LengthEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    *lengths[i] = static_cast<float>(edits[i]->Value() * kInchesPerMillimetre);
    edits[i]->clear();
    edits[i]->SetDecimals(3);
    edits[i]->SetValue(*lengths[i]);
  }
  filling_ = wasFilling;
}

void TEditCardLayout::eCardwidthExit() {
  if (eCardwidth->Value() > eHPitch->Value()) eHPitch->setText(eCardwidth->text());
}

void TEditCardLayout::eCardHeightExit() {
  if (eCardHeight->Value() > eVPitch->Value()) eVPitch->setText(eCardHeight->text());
}

QString TEditCardLayout::FieldProblem(const QWidget* field) const {
  if (field == eAcross || field == eDown) {
    const auto* spin = static_cast<const QSpinBox*>(field);
    return ShownSpinValue(*spin)
               ? QString()
               : SpinRangeMessage(field == eAcross ? QStringLiteral("# across") : QStringLiteral("# down"), *spin);
  }
  const auto* edit = static_cast<const TNumberEdit*>(field);
  if (edit->HasNumber()) return {};
  // An unreadable card size reads as none at all and gets the message of a card too small.
  if (edit == eCardwidth || edit == eCardHeight) {
    TSheetLayout none;
    (edit == eCardwidth ? none.Width : none.Height) = 0;
    return LayoutProblem(none);
  }
  const char* name = edit == eHPitch       ? "Horizontal Pitch"
                     : edit == eVPitch     ? "Vertical Pitch"
                     : edit == eLeftMargin ? "Left Margin"
                                           : "Top Margin";
  const QSizeF paper = PaperInches(PaperSize->currentIndex() == 0   ? 1
                                   : PaperSize->currentIndex() == 1 ? 9
                                                                    : fields_.Papersize);
  const bool across = edit == eHPitch || edit == eLeftMargin;
  return QLatin1String(name) + QStringLiteral(" must be between 0 and ") +
         LengthLimitText(across ? paper.width() : paper.height());
}

std::array<QWidget*, 8> TEditCardLayout::NumberFields() const {
  return {eCardwidth, eCardHeight, eHPitch, eVPitch, eAcross, eDown, eLeftMargin, eTopMargin};
}

QString TEditCardLayout::EmptyFieldProblem() const {
  for (const QWidget* field : NumberFields()) {
    const QString problem = FieldProblem(field);
    if (!problem.isEmpty()) return problem;
  }
  return {};
}

void TEditCardLayout::OkButtonClick() {
  // What the fields show is what is taken: an empty or out-of-range count is
  // refused before the spin boxes fall back to their last valid numbers.
  for (QWidget* field : NumberFields()) {
    const QString problem = FieldProblem(field);
    if (problem.isEmpty()) continue;
    UI().ShowInformation(problem);
    field->setFocus(Qt::OtherFocusReason);
    return;
  }
  eDown->interpretText();
  eAcross->interpretText();
  QCoreApplication::processEvents();
  fields_.Down = ShownSpinValue(*eDown).value_or(eDown->value());
  fields_.Across = ShownSpinValue(*eAcross).value_or(eAcross->value());
  fields_.PredefLayout = PredefinedLayouts->currentIndex();
  const auto lengths = Lengths();
  const auto edits = LengthEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (MMButton->isChecked()) {
      const double inches = edits[i]->Value() * kInchesPerMillimetre;
      *lengths[i] = static_cast<float>(QString::number(inches, 'f', 3).toDouble());
    } else {
      *lengths[i] = static_cast<float>(edits[i]->Value());
    }
  }
  if (PaperSize->currentIndex() == 0)
    fields_.Papersize = 1;
  else if (PaperSize->currentIndex() == 1)
    fields_.Papersize = 9;
  if (ValidCard()) done(kModalOk);
}

bool TEditCardLayout::ValidCard() {
  const QString problem = LayoutProblem(fields_);
  if (problem.isEmpty()) return true;
  UI().ShowInformation(problem);
  return false;
}

bool EditCardLayout(TSheetLayout& layout, QWidget* parent) {
  TEditCardLayout dialog(parent ? parent : UserInteraction::MainWindow());
  if (layout.UseMM) dialog.MMButton->setChecked(true);
  dialog.Fields() = layout;
  if (UI().ShowModal(dialog) != kModalOk) return false;
  layout = dialog.Fields();
  layout.UseMM = dialog.MMButton->isChecked();
  return true;
}
