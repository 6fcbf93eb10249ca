// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/ChooseStock.h"

#include "platform/base/IniFile.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <set>

TStockSheetPicture::TStockSheetPicture(QWidget* parent) : QWidget(parent) {}

void TStockSheetPicture::SetLayout(const TSheetLayout* layout) {
  hasLayout_ = layout != nullptr;
  if (layout) layout_ = *layout;
  update();
}

QRectF TStockSheetPicture::PictureRect(QRectF inches) const {
  const QSizeF paper = DrawnSheetInches(layout_);
  // One scale for both directions, the whole sheet inside the picture with a small border.
  const double scale = std::min((width() - 8) / paper.width(), (height() - 8) / paper.height());
  const QPointF origin((width() - paper.width() * scale) / 2, (height() - paper.height() * scale) / 2);
  return QRectF(origin + inches.topLeft() * scale, inches.size() * scale);
}

void TStockSheetPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (!hasLayout_) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(PictureRect(QRectF(QPointF(0, 0), DrawnSheetInches(layout_))));
  painter.setPen(QColor(0, 0, 160));
  painter.setBrush(QColor(200, 215, 255));
  for (int row = 0; row < layout_.Down; ++row)
    for (int column = 0; column < layout_.Across; ++column)
      painter.drawRect(PictureRect(QRectF(layout_.LeftMargin + column * static_cast<double>(layout_.HPitch),
                                          layout_.TopMargin + row * static_cast<double>(layout_.VPitch), layout_.Width,
                                          layout_.Height)));
}

TChooseStock::TChooseStock(TLoadedStocks stocks, QString preferencesFile, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Choose Stock"), QSize(640, 430), false),
      stocks_(std::move(stocks)),
      preferencesFile_(std::move(preferencesFile)) {
  setObjectName(QStringLiteral("ChooseStock"));
  auto* searchLabel = new QLabel(QStringLiteral("&Search"), this);
  searchLabel->setGeometry(12, 10, 200, 16);
  Search = new QLineEdit(this);
  Search->setObjectName(QStringLiteral("Search"));
  Search->setGeometry(12, 26, 200, 22);
  Search->setPlaceholderText(QStringLiteral("Brand, part number or size"));
  searchLabel->setBuddy(Search);
  SetWhatsThis(*Search, QStringLiteral("Type a part number (such as 8371), a brand or a size (such as 85 x 54): the "
                                       "list shows the stocks that match as you type"));

  auto* paperLabel = new QLabel(QStringLiteral("&Paper"), this);
  paperLabel->setGeometry(224, 10, 120, 16);
  PaperFilter = new QComboBox(this);
  PaperFilter->setObjectName(QStringLiteral("PaperFilter"));
  PaperFilter->setGeometry(224, 26, 130, 22);
  PaperFilter->addItem(QStringLiteral("Any paper"), 0);
  for (const TPaperChoice& p : kPaperChoices)
    if (p.code != kPaperCustom)
      PaperFilter->addItem(QString::fromLatin1(p.text).section(QStringLiteral(" ("), 0, 0), p.code);
  paperLabel->setBuddy(PaperFilter);
  SetWhatsThis(*PaperFilter, QStringLiteral("List only the stocks on this paper"));

  auto* cardsLabel = new QLabel(QStringLiteral("&Cards per sheet"), this);
  cardsLabel->setGeometry(366, 10, 120, 16);
  CardsFilter = new QComboBox(this);
  CardsFilter->setObjectName(QStringLiteral("CardsFilter"));
  CardsFilter->setGeometry(366, 26, 110, 22);
  cardsLabel->setBuddy(CardsFilter);
  SetWhatsThis(*CardsFilter, QStringLiteral("List only the stocks with this many cards on a sheet"));

  ShowAll = new QCheckBox(QStringLiteral("Show &all card and label stocks"), this);
  ShowAll->setObjectName(QStringLiteral("ShowAll"));
  ShowAll->setGeometry(12, 54, 300, 20);
  SetWhatsThis(*ShowAll, QStringLiteral("List label sheets and other cards as well as business cards"));

  StockList = new QTreeWidget(this);
  StockList->setObjectName(QStringLiteral("StockList"));
  StockList->setGeometry(12, 78, 400, 250);
  StockList->setRootIsDecorated(false);
  StockList->setUniformRowHeights(true);
  StockList->setHeaderLabels({QStringLiteral("Brand"), QStringLiteral("Part"), QStringLiteral("Card size"),
                              QStringLiteral("Cards"), QStringLiteral("Paper")});
  StockList->header()->resizeSection(0, 90);
  StockList->header()->resizeSection(1, 90);
  StockList->header()->resizeSection(2, 100);
  StockList->header()->resizeSection(3, 45);
  SetWhatsThis(*StockList, QStringLiteral("The stocks that match; click one to see its sheet"));

  SheetPicture = new TStockSheetPicture(this);
  SheetPicture->setObjectName(QStringLiteral("SheetPicture"));
  SheetPicture->setGeometry(424, 54, 204, 274);
  SetWhatsThis(*SheetPicture, QStringLiteral("The chosen stock's sheet, drawn to scale with every card"));

  Summary = new QLabel(this);
  Summary->setObjectName(QStringLiteral("Summary"));
  Summary->setGeometry(12, 332, 616, 32);
  Summary->setWordWrap(true);

  auto* folderLabel = new QLabel(QStringLiteral("gLabels &templates folder"), this);
  folderLabel->setGeometry(12, 364, 150, 20);
  TemplateFolder = new QLineEdit(this);
  TemplateFolder->setObjectName(QStringLiteral("TemplateFolder"));
  TemplateFolder->setGeometry(164, 364, 380, 22);
  ReadFolder = new QPushButton(QStringLiteral("&Read"), this);
  ReadFolder->setObjectName(QStringLiteral("ReadFolder"));
  ReadFolder->setGeometry(552, 362, 76, 25);
  ReadFolder->setAutoDefault(false);
  SetWhatsThis(*ReadFolder, QStringLiteral("Click to read the template files of the folder and list their stocks"));
  folderLabel->setBuddy(TemplateFolder);
  if (!preferencesFile_.isEmpty()) TemplateFolder->setText(StockTemplateFolder(TIniFile(preferencesFile_)));
  SetWhatsThis(*TemplateFolder, QStringLiteral("A folder of gLabels template files to list besides the installed "
                                               "ones"));

  AddBottomBar(kHelpContext, 450, 540);
  FillCardsFilter();
  Search->installEventFilter(this);
  connect(Search, &QLineEdit::textChanged, this, &TChooseStock::Refresh);
  connect(PaperFilter, &QComboBox::currentIndexChanged, this, &TChooseStock::Refresh);
  connect(CardsFilter, &QComboBox::currentIndexChanged, this, &TChooseStock::Refresh);
  connect(ShowAll, &QCheckBox::toggled, this, [this] {
    FillCardsFilter();
    Refresh();
  });
  connect(StockList, &QTreeWidget::currentItemChanged, this, &TChooseStock::ShowSelected);
  connect(StockList, &QTreeWidget::itemDoubleClicked, this, &TChooseStock::accept);
  connect(ReadFolder, &QPushButton::clicked, this, &TChooseStock::TemplateFolderChange);
  Refresh();
  CenterOverMainWindow(*this);
}

bool TChooseStock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Search && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: QCoreApplication::sendEvent(StockList, event); return true;
      default: break;
    }
  }
  return TModalDialog::eventFilter(watched, event);
}

void TChooseStock::FillCardsFilter() {
  const int wanted = CardsFilter->currentData().toInt();
  const QSignalBlocker block(CardsFilter);
  CardsFilter->clear();
  CardsFilter->addItem(QStringLiteral("Any number"), 0);
  std::set<int> counts;
  for (const TStock& s : stocks_.library.Stocks())
    if (s.businessCard || ShowAll->isChecked()) counts.insert(s.CardsPerSheet());
  for (const int n : counts) CardsFilter->addItem(QString::number(n), n);
  CardsFilter->setCurrentIndex(std::max(0, CardsFilter->findData(wanted)));
}

void TChooseStock::Refresh() {
  TStockFilter filter;
  filter.text = Search->text();
  filter.papersize = PaperFilter->currentData().toInt();
  filter.cardsPerSheet = CardsFilter->currentData().toInt();
  filter.allStocks = ShowAll->isChecked();
  listed_ = stocks_.library.Search(filter);
  const QSignalBlocker block(StockList);
  StockList->clear();
  QList<QTreeWidgetItem*> items;
  for (const int i : listed_) {
    const TStock& s = stocks_.library.Stocks()[static_cast<std::size_t>(i)];
    auto* item =
        new QTreeWidgetItem({s.brand, s.part, s.SizeText(), QString::number(s.CardsPerSheet()), s.PaperName()});
    QString tip = s.description;
    if (!s.aliases.isEmpty()) tip += QStringLiteral("\nAlso sold as ") + s.aliases.join(QStringLiteral(", "));
    item->setToolTip(0, tip);
    item->setToolTip(1, tip);
    items << item;
  }
  StockList->addTopLevelItems(items);
  if (!items.isEmpty()) StockList->setCurrentItem(items.first());
  ShowSelected();
  ShowSummary();
}

void TChooseStock::ShowSummary() {
  const TTemplateReadResult& t = stocks_.templates;
  QString text =
      listed_.size() == 1 ? QStringLiteral("1 stock listed") : QStringLiteral("%1 stocks listed").arg(listed_.size());
  if (t.files > 0)
    text += QStringLiteral("; the gLabels templates offer %1 and skip %2 that the sheet layout cannot hold")
                .arg(t.offered)
                .arg(t.skipped);
  if (!t.errors.isEmpty())
    text += QStringLiteral(". Not read: ") + t.errors.first() +
            (t.errors.size() > 1 ? QStringLiteral(" (and %1 more)").arg(t.errors.size() - 1) : QString());
  Summary->setText(text);
}

const TStock* TChooseStock::Selected() const {
  const QTreeWidgetItem* item = StockList->currentItem();
  if (!item) return nullptr;
  const int row = StockList->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
  if (row < 0 || row >= static_cast<int>(listed_.size())) return nullptr;
  return &stocks_.library.Stocks()[static_cast<std::size_t>(listed_[static_cast<std::size_t>(row)])];
}

void TChooseStock::ShowSelected() {
  const TStock* s = Selected();
  SheetPicture->SetLayout(s ? &s->layout : nullptr);
}

void TChooseStock::TemplateFolderChange() {
  const QString folder = TemplateFolder->text().trimmed();
  if (!folder.isEmpty()) {
    TTemplateReadResult more = ReadTemplateFolder(folder);
    if (more.files == 0) {
      UI().ShowInformation(
          QStringLiteral("There are no gLabels template files (names ending in -templates.xml) in %1").arg(folder));
      return;
    }
    stocks_.templates.offered += more.offered;
    stocks_.templates.skipped += more.skipped;
    stocks_.templates.errors << more.errors;
    stocks_.templates.files += more.files;
    stocks_.library.Add(std::move(more.stocks));
  }
  // Kept for the next time, also when it was emptied: then no folder is read.
  if (!preferencesFile_.isEmpty()) SetStockTemplateFolder(TIniFile(preferencesFile_), folder);
  FillCardsFilter();
  Refresh();
}

void TChooseStock::accept() {
  if (!Selected()) {
    UI().ShowInformation(QStringLiteral("Choose a stock from the list"));
    return;
  }
  done(kModalOk);
}

bool ChooseStock(TSheetLayout& layout, const QString& preferencesFile, QWidget* parent) {
  TChooseStock dialog(LoadProgramStocks(preferencesFile), preferencesFile,
                      parent ? parent : UserInteraction::MainWindow());
  if (UI().ShowModal(dialog) != kModalOk || !dialog.Selected()) return false;
  const bool useMM = layout.UseMM;
  layout = dialog.Selected()->layout;
  layout.UseMM = useMM;
  return true;
}
