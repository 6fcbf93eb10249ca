// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvgetsym.h"

#include "platform/graphics/CodePage.h"
#include "platform/widgets/Interaction.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr int kListTop = 37;
constexpr int kItemHeight = 30;
// The symbol fonts a card may name; each draws here whether or not it is installed.
const char* const kSymbolSets[] = {"Wingdings", "Webdings", "Wingdings 2", "Wingdings 3", "Symbol"};
}  // namespace

int SymbolColumnsForSize(int points) {
  if (points >= 6 && points <= 10) return 14;
  if (points >= 11 && points <= 20) return 10;
  if (points >= 21 && points <= 30) return 8;
  if (points >= 31 && points <= 40) return 6;
  if (points >= 41 && points <= 50) return 4;
  if (points >= 51 && points <= 60) return 3;
  if (points >= 61 && points <= 72) return 2;
  return 1;
}

QString SymbolFontCaption(const TFont& font) {
  QString caption = font.Name() + QStringLiteral(", ") + QString::number(font.Size()) + QStringLiteral("pt ");
  if (font.HasStyle(fsBold)) caption += QStringLiteral("Bold ");
  if (font.HasStyle(fsItalic)) caption += QStringLiteral("Italic ");
  return caption;
}

TGetSymbol::TGetSymbol(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Symbol Selector"), QSize(474, 327), false) {
  setObjectName(QStringLiteral("GetSymbol"));
  TopPanel = new QFrame(this);
  TopPanel->setObjectName(QStringLiteral("TopPanel"));
  TopPanel->setFrameShape(QFrame::Box);
  TopPanel->setGeometry(0, 0, 474, kListTop);
  Label1 = new QLabel(QStringLiteral("&Font"), TopPanel);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(5, 7, 27, 19);
  Fontbutton = new QPushButton(TopPanel);
  Fontbutton->setObjectName(QStringLiteral("Fontbutton"));
  Fontbutton->setGeometry(44, 0, 217, 29);
  Label1->setBuddy(Fontbutton);
  SetWhatsThis(*Fontbutton, QStringLiteral("Click here to change the font from which the symbol is selected"));
  SelectedChar = new QLabel(QStringLiteral("["), TopPanel);
  SelectedChar->setObjectName(QStringLiteral("SelectedChar"));
  SelectedChar->move(284, 4);
  SelectedChar->setVisible(false);
  SymbolSetCombo = new QComboBox(TopPanel);
  SymbolSetCombo->setObjectName(QStringLiteral("SymbolSetCombo"));
  SymbolSetCombo->setGeometry(270, 4, 196, 22);
  for (const char* name : kSymbolSets) SymbolSetCombo->addItem(QLatin1String(name));
  // Shown while the font chosen is none of the symbol sets.
  SymbolSetCombo->setPlaceholderText(QStringLiteral("Other font"));
  SetWhatsThis(*SymbolSetCombo, QStringLiteral("Choose one of the symbol fonts by name, even one that is not "
                                               "installed: its pictures are drawn all the same"));
  selectedFont_.SetName(QStringLiteral("Wingdings"));
  selectedFont_.SetHeight(-24);
  selectedFont_.SetStyle(FontStyleBit(fsBold));
  selectedFont_.SetColor(clBlack);

  SymbolList = new QListWidget(this);
  SymbolList->setObjectName(QStringLiteral("SymbolList"));
  SymbolList->setGeometry(0, kListTop, 474, 327 - kListTop - TDialogBar::kHeight);
  // A multi-column list box: the items run down each column, then on to the next.
  SymbolList->setViewMode(QListView::ListMode);
  SymbolList->setFlow(QListView::TopToBottom);
  SymbolList->setWrapping(true);
  SymbolList->setResizeMode(QListView::Adjust);
  SymbolList->setUniformItemSizes(true);
  SymbolList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetWhatsThis(*SymbolList, QStringLiteral("Select the symbol from this list"));
  listFont_.SetName(QStringLiteral("Wingdings"));
  listFont_.SetHeight(-27);
  listFont_.SetColor(clBlack);
  for (int i = 0; i < kItemCount; ++i) {
    auto* item = new QListWidgetItem(SymbolList);
    item->setData(Qt::UserRole, kFirstCode + i);
    item->setTextAlignment(Qt::AlignCenter);
  }

  AddBottomBar(kHelpContext, 345, 421);
  connect(Fontbutton, &QPushButton::clicked, this, &TGetSymbol::FontbuttonClick);
  connect(SymbolSetCombo, &QComboBox::activated, this, &TGetSymbol::SymbolSetChosen);
  // A double-click picks the symbol and closes, as Ok would.
  connect(SymbolList, &QListWidget::itemDoubleClicked, this, [this] { done(kModalOk); });
  CenterOverMainWindow(*this);
  Activate();
}

void TGetSymbol::showEvent(QShowEvent* event) {
  Activate();
  TModalDialog::showEvent(event);
  // The arrow keys walk the symbols, not the buttons.
  SymbolList->setFocus(Qt::ActiveWindowFocusReason);
}

void TGetSymbol::Activate() {
  columns_ = SymbolColumnsForSize(listFont_.Size());
  FillList();
  RefreshCaption();
}

void TGetSymbol::FillList() {
  const QFont font = listFont_.ToQFont();
  const QColor color = ToQColor(listFont_.Color());
  const int columnWidth = std::max(1, (SymbolList->width() - 4) / columns_);
  SymbolList->setGridSize(QSize(columnWidth, kItemHeight));
  for (int i = 0; i < kItemCount; ++i) {
    QListWidgetItem* item = SymbolList->item(i);
    // Each code shows as this desktop draws it in the font: a code with no pictogram is an empty cell.
    item->setText(listFont_.DrawnText(QString(Cp1252::DecodeByte(static_cast<unsigned char>(kFirstCode + i)))));
    item->setFont(font);
    item->setForeground(color);
    item->setSizeHint(QSize(columnWidth, kItemHeight));
  }
}

void TGetSymbol::RefreshCaption() {
  Fontbutton->setText(SymbolFontCaption(listFont_));
  int set = -1;
  for (int i = 0; i < SymbolSetCombo->count(); ++i)
    if (SymbolSetCombo->itemText(i).compare(listFont_.Name(), Qt::CaseInsensitive) == 0) set = i;
  SymbolSetCombo->setCurrentIndex(set);
}

void TGetSymbol::SymbolSetChosen(int index) {
  if (index < 0 || index >= SymbolSetCombo->count()) return;
  const QString name = SymbolSetCombo->itemText(index);
  selectedFont_.SetName(name);
  listFont_.SetName(name);
  FillList();
  RefreshCaption();
}

void TGetSymbol::FontbuttonClick() {
  TFont chosen;
  chosen.Assign(selectedFont_);
  if (UI().ChooseFont(chosen)) {
    selectedFont_.Assign(chosen);
    listFont_.SetName(chosen.Name());
    listFont_.SetColor(chosen.Color());
    listFont_.SetStyle(chosen.Style());
    FillList();
  }
  RefreshCaption();
}

int TGetSymbol::SelectedIndex() const { return SymbolList->currentRow(); }

void TGetSymbol::SetSelectedIndex(int index) {
  if (index < 0 || index >= kItemCount) {
    SymbolList->setCurrentRow(-1);
    SymbolList->clearSelection();
    return;
  }
  SymbolList->setCurrentRow(index);
  SymbolList->scrollToItem(SymbolList->item(index));
}
