// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Editlo.h"

#include "platform/base/ProgramDir.h"
#include "platform/base/SafeWrite.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/NumberField.h"
#include "print/ChooseStock.h"
#include "print/NumberEdit.h"
#include "print/stock/StockLibrary.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>
#include <utility>

TEditCardLayout::TEditCardLayout(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Business Card Layout"), QSize(440, 366), false) {
  setObjectName(QStringLiteral("EditCardLayout"));
  const auto edit = [this](const QString& name, const QString& caption, int left, int top, const QString& help) {
    auto* label = new QLabel(caption, this);
    label->setGeometry(left, top, 100, 16);
    auto* e = new TNumberEdit(this);
    e->setObjectName(name);
    e->setGeometry(left, top + 16, 78, 21);
    label->setBuddy(e);
    SetWhatsThis(*e, help);
    auto* unit = new QLabel(QStringLiteral("in"), this);
    unit->setObjectName(name + QStringLiteral("Unit"));
    unit->setGeometry(left + 81, top + 16, 20, 21);
    unitLabels_.push_back(unit);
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
  for (const TPaperChoice& p : kPaperChoices) PaperSize->addItem(QLatin1String(p.text));
  PaperSize->setCurrentIndex(-1);
  SetWhatsThis(*PaperSize, QStringLiteral("The paper the sheet of cards is printed on"));

  ePaperWidth = edit(QStringLiteral("ePaperWidth"), QStringLiteral("Paper Width"), 228, 124,
                     QStringLiteral("The width of a sheet of the custom paper size"));
  ePaperHeight = edit(QStringLiteral("ePaperHeight"), QStringLiteral("Paper Height"), 332, 124,
                      QStringLiteral("The height of a sheet of the custom paper size"));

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

  ChooseStockButton = new QPushButton(QStringLiteral("Choose &Stock..."), this);
  ChooseStockButton->setObjectName(QStringLiteral("ChooseStockButton"));
  ChooseStockButton->setGeometry(12, 250, 130, 25);
  SetWhatsThis(*ChooseStockButton, QStringLiteral("Click to find your card stock by its maker, part number or size "
                                                  "and take over its layout"));
  SaveStockButton = new QPushButton(QStringLiteral("Save &as Stock..."), this);
  SaveStockButton->setObjectName(QStringLiteral("SaveStockButton"));
  SaveStockButton->setGeometry(150, 250, 130, 25);
  SetWhatsThis(*SaveStockButton, QStringLiteral("Click to keep these values under a name of your own, listed with "
                                                "the other stocks"));

  AddBottomBar(kHelpContext, 176, 260);
  connect(ChooseStockButton, &QPushButton::clicked, this, &TEditCardLayout::ChooseStockClick);
  connect(SaveStockButton, &QPushButton::clicked, this, &TEditCardLayout::SaveStockClick);
  connect(PredefinedLayouts, &QComboBox::currentIndexChanged, this, [this] {
    if (!matching_) PredefinedLayoutsChange();
  });
  // Choosing the entry already shown applies it again (after its values were edited).
  connect(PredefinedLayouts, &QComboBox::activated, this, [this] { PredefinedLayoutsChange(); });
  for (TNumberEdit* e : LengthEdits()) connect(e, &QLineEdit::textChanged, this, &TEditCardLayout::ShowMatchingLayout);
  for (QSpinBox* s : {eAcross, eDown}) connect(s, &QSpinBox::textChanged, this, &TEditCardLayout::ShowMatchingLayout);
  connect(PaperSize, &QComboBox::currentIndexChanged, this, &TEditCardLayout::ShowMatchingLayout);
  connect(PaperSize, &QComboBox::currentIndexChanged, this, &TEditCardLayout::EnablePaperSize);
  EnablePaperSize();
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
  for (QObject* control : std::initializer_list<QObject*>{eCardwidth, eCardHeight, eHPitch, eVPitch, eLeftMargin,
                                                          eTopMargin, eAcross, eDown, PaperSize, PredefinedLayouts,
                                                          MMButton, Inchesbutton, ePaperWidth, ePaperHeight})
    control->disconnect(this);
  ForgetUnreadableNumberRefusals(*this);
}

bool TEditCardLayout::ShownValuesMatch(int index) const {
  TSheetLayout entry;
  if (index == StockEntry() && index >= 0)
    entry = stock_;
  else if (index >= 0 && index < static_cast<int>(kPredefinedLayouts.size()))
    ApplyPredefinedLayout(entry, index);
  else
    return false;
  const auto same = [this](const TNumberEdit* edit, float inches) {
    if (!edit->HasNumber()) return false;
    const double shown = MMButton->isChecked() ? edit->Value() * kInchesPerMillimetre : edit->Value();
    return std::lround(shown * 1000.0) == std::lround(static_cast<double>(inches) * 1000.0);
  };
  const int paper = ShownPaperCode(0);
  if (paper == kPaperCustom && !(same(ePaperWidth, entry.PaperWidth) && same(ePaperHeight, entry.PaperHeight)))
    return false;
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

std::array<float*, 8> TEditCardLayout::Lengths() {
  return {&fields_.Width,      &fields_.Height,    &fields_.HPitch,     &fields_.VPitch,
          &fields_.LeftMargin, &fields_.TopMargin, &fields_.PaperWidth, &fields_.PaperHeight};
}

std::array<TNumberEdit*, 8> TEditCardLayout::LengthEdits() const {
  return {eCardwidth, eCardHeight, eHPitch, eVPitch, eLeftMargin, eTopMargin, ePaperWidth, ePaperHeight};
}

int TEditCardLayout::ShownPaperCode(int otherwise) const {
  const int index = PaperSize->currentIndex();
  if (index < 0 || index >= static_cast<int>(kPaperChoices.size())) return otherwise;
  return kPaperChoices[static_cast<std::size_t>(index)].code;
}

void TEditCardLayout::EnablePaperSize() {
  // The size fields, their captions and units belong to the custom paper only.
  const bool custom = ShownPaperCode(0) == kPaperCustom;
  for (QLabel* label : findChildren<QLabel*>()) {
    const bool paperField = label->buddy() == ePaperWidth || label->buddy() == ePaperHeight ||
                            label->objectName().startsWith(QLatin1String("ePaper"));
    if (paperField) label->setVisible(custom);
  }
  ePaperWidth->setVisible(custom);
  ePaperHeight->setVisible(custom);
  ePaperWidth->setEnabled(custom);
  ePaperHeight->setEnabled(custom);
}

void TEditCardLayout::ShowUnits() {
  for (QLabel* unit : unitLabels_) unit->setText(MMButton->isChecked() ? QStringLiteral("mm") : QStringLiteral("in"));
}

int TEditCardLayout::StockEntry() const {
  return PredefinedLayouts->count() > static_cast<int>(kPredefinedLayouts.size())
             ? static_cast<int>(kPredefinedLayouts.size())
             : -1;
}

void TEditCardLayout::ShowStockEntry(const TSheetLayout& stock) {
  stock_ = stock;
  const QString text = QStringLiteral("Stock: ") + stock.StockName;
  if (StockEntry() < 0)
    PredefinedLayouts->addItem(text);
  else
    PredefinedLayouts->setItemText(StockEntry(), text);
}

void TEditCardLayout::ChooseStockClick() {
  TSheetLayout chosen = fields_;
  if (!ChooseStock(chosen, PreferencesFile)) return;
  ShowStockEntry(chosen);
  const bool useMM = fields_.UseMM;
  fields_ = chosen;
  fields_.UseMM = useMM;
  // The stock's own values are shown; choosing it is no choice of a predefined entry.
  matching_ = true;
  PredefinedLayouts->setCurrentIndex(StockEntry());
  matching_ = false;
  FillEditsFromValues();
}

void TEditCardLayout::SaveStockClick() {
  TStockNameDialog ask(this);
  if (UI().ShowModal(ask) != kModalOk) return;
  const QString name = ask.Name->text().simplified();
  if (name.isEmpty()) return;
  // The values shown are what is kept, as Ok would take them.
  TSheetLayout shown = fields_;
  if (!ShownLayout(shown)) return;
  shown.StockName = UserStockBrand() + QLatin1Char(' ') + name;
  QString error;
  const QString file = PreferencesFile.isEmpty() ? UserStocksFile()
                                                 : ResolveCaseInsensitive(QFileInfo(PreferencesFile).absolutePath(),
                                                                          QStringLiteral("stocks.xml"));
  if (!SaveUserStock(file, name, shown, error)) {
    UI().ShowError(CannotWriteMessage(file, error));
    return;
  }
  fields_ = shown;
  ShowStockEntry(shown);
  matching_ = true;
  PredefinedLayouts->setCurrentIndex(StockEntry());
  matching_ = false;
}

void TEditCardLayout::showEvent(QShowEvent* event) {
  TModalDialog::showEvent(event);
  FormActivate();
}

void TEditCardLayout::FormActivate() {
  if (!firstTime_) return;
  const int index = fields_.PredefLayout;
  if (!fields_.StockName.isEmpty() && (index < 0 || index >= static_cast<int>(kPredefinedLayouts.size()))) {
    // The layout names the stock it was taken from: the stock's entry shows it until a value changes.
    ShowStockEntry(fields_);
    PredefinedLayouts->setCurrentIndex(StockEntry());
  } else {
    PredefinedLayouts->setCurrentIndex(index >= 0 && index < static_cast<int>(kPredefinedLayouts.size()) ? index : -1);
  }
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
  if (PaperChoiceIndex(fields_.Papersize) >= 0) PaperSize->setCurrentIndex(PaperChoiceIndex(fields_.Papersize));
  if (MMButton->isChecked()) MMButtonClick();
  ShowUnits();
  filling_ = false;
}

void TEditCardLayout::PredefinedLayoutsChange() {
  if (firstTime_) return;
  if (PredefinedLayouts->currentIndex() == StockEntry() && StockEntry() >= 0) {
    const bool useMM = fields_.UseMM;
    fields_ = stock_;
    fields_.UseMM = useMM;
  }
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
  ShowUnits();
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
  ShowUnits();
  filling_ = wasFilling;
}

void TEditCardLayout::eCardwidthExit() {
  // A pitch below the width would make neighbouring cards overlap, so it is raised: width 4 with
  // pitch 3.5 gives pitch 4. Both edits show the same unit, so neither the comparison nor the
  // copied text needs converting. A larger pitch is kept as the gap between cards.
  if (eCardwidth->Value() > eHPitch->Value()) eHPitch->setText(eCardwidth->text());
}

void TEditCardLayout::eCardHeightExit() {
  // The same rule for rows: the vertical pitch is never left below a height just entered.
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
  TSheetLayout shownPaper = fields_;
  shownPaper.Papersize = ShownPaperCode(fields_.Papersize);
  const QSizeF paper = PaperInches(shownPaper);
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
  if (ShownLayout(fields_) && ValidCard()) done(kModalOk);
}

bool TEditCardLayout::ShownLayout(TSheetLayout& layout) {
  const int predefined = PredefinedLayouts->currentIndex();
  const bool stock = predefined >= 0 && predefined == StockEntry();
  layout.PredefLayout = stock ? -1 : predefined;
  layout.StockName = stock ? stock_.StockName : QString();
  const std::array<float*, 8> lengths = {&layout.Width,      &layout.Height,     &layout.HPitch,
                                         &layout.VPitch,     &layout.LeftMargin, &layout.TopMargin,
                                         &layout.PaperWidth, &layout.PaperHeight};
  const auto edits = LengthEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) {
    if (MMButton->isChecked()) {
      const double inches = edits[i]->Value() * kInchesPerMillimetre;
      *lengths[i] = static_cast<float>(QString::number(inches, 'f', 3).toDouble());
    } else {
      *lengths[i] = static_cast<float>(edits[i]->Value());
    }
  }
  layout.Papersize = ShownPaperCode(layout.Papersize);
  if (layout.Papersize == kPaperCustom && !(layout.PaperWidth >= 1.0f && layout.PaperWidth <= 20.0f &&
                                            layout.PaperHeight >= 1.0f && layout.PaperHeight <= 20.0f)) {
    UI().ShowInformation(
        QStringLiteral("A custom paper size must be between 1 and 20 inches (or 25mm and 508mm) "
                       "each way"));
    return false;
  }
  return true;
}

bool TEditCardLayout::ValidCard() {
  // An empty text means that the layout can be used; otherwise it is the message shown to the
  // user.
  const QString problem = LayoutProblem(fields_);
  if (problem.isEmpty()) return true;
  UI().ShowInformation(problem);
  return false;
}

TStockNameDialog::TStockNameDialog(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Save as Stock"), QSize(300, 70), false) {
  setObjectName(QStringLiteral("StockNameDialog"));
  auto* label = new QLabel(QStringLiteral("Stock &name"), this);
  label->setGeometry(12, 10, 276, 16);
  Name = new QLineEdit(this);
  Name->setObjectName(QStringLiteral("Name"));
  Name->setGeometry(12, 28, 276, 22);
  Name->setMaxLength(100);
  label->setBuddy(Name);
  SetWhatsThis(*Name, QStringLiteral("The name the layout is listed under in Choose Stock"));
  AddBottomBar(TEditCardLayout::kHelpContext, 150, 230);
}

bool EditCardLayout(TSheetLayout& layout, QWidget* parent, const QString& preferencesFile) {
  TEditCardLayout dialog(parent ? parent : UserInteraction::MainWindow());
  dialog.PreferencesFile = preferencesFile;
  if (layout.UseMM) dialog.MMButton->setChecked(true);
  dialog.Fields() = layout;
  if (UI().ShowModal(dialog) != kModalOk) return false;
  layout = dialog.Fields();
  layout.UseMM = dialog.MMButton->isChecked();
  return true;
}
