// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Prevue.h"

#include "platform/graphics/Screen.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Help.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QWhatsThis>

namespace {
constexpr int kBarHeight = 41;
}

TPreviewForm::TPreviewForm(QWidget* parent) : QDialog(parent, Qt::Window) {
  setObjectName(QStringLiteral("PreviewForm"));
  setWindowTitle(QStringLiteral("Preview"));
  setFont(DialogFont());
  setSizeGripEnabled(true);
  resize(720, 560);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  ScrollBox1->setCursor(Screen::ToQCursor(crMagnifier));
  SetWhatsThis(*ScrollBox1, QStringLiteral("The sheet as it will print. Click with the left mouse button to "
                                           "zoom in, with the right button to zoom out"));
  preview_ = std::make_unique<TFilePreview>(ScrollBox1);
  preview_->SetZoomInc(10);
  preview_->SetMarginPercent(2.5);
  preview_->SetShadowDepth(5);
  preview_->OnZoomChange = [this] { FilePreview1ZoomChange(); };
  preview_->OnPageChange = [this] { FilePreview1PageChange(); };

  BottomBar = new QWidget(this);
  BottomBar->setObjectName(QStringLiteral("Panel1"));
  BottomBar->setAutoFillBackground(true);
  QPalette grey = BottomBar->palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  BottomBar->setPalette(grey);
  CloseButton = new QPushButton(QStringLiteral("Ok"), BottomBar);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(16, 8, 75, 25);
  CloseButton->setDefault(true);
  const auto tool = [this](const QString& name, const QString& text, int left, const QString& help) {
    auto* b = new QToolButton(BottomBar);
    b->setObjectName(name);
    b->setText(text);
    b->setGeometry(left, 8, 40, 25);
    SetWhatsThis(*b, help);
    return b;
  };
  sbZoomIn = tool(QStringLiteral("sbZoomIn"), QStringLiteral("+"), 104, QStringLiteral("Click to zoom in by 10 %"));
  sbZoomOut = tool(QStringLiteral("sbZoomOut"), QStringLiteral("-"), 148, QStringLiteral("Click to zoom out by 10 %"));
  sbZoomPageWidth = tool(QStringLiteral("sbZoomPageWidth"), QStringLiteral("Width"), 192,
                         QStringLiteral("Click to fit the width of the page into the window"));
  sbZoomPage = tool(QStringLiteral("sbZoomPage"), QStringLiteral("Page"), 236,
                    QStringLiteral("Click to fit the whole page into the window"));
  HelpButton = new QPushButton(QStringLiteral("Help"), BottomBar);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setGeometry(292, 8, 75, 25);
  WhatsThisButton = new QToolButton(BottomBar);
  WhatsThisButton->setObjectName(QStringLiteral("WhatsThis"));
  WhatsThisButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
  WhatsThisButton->setAutoRaise(true);
  WhatsThisButton->setGeometry(376, 8, 25, 25);
  PreviousPageButton = tool(QStringLiteral("PreviousPageButton"), QStringLiteral("<"), 416,
                            QStringLiteral("Click (or press Page Up) to show the sheet before this one"));
  NextPageButton = tool(QStringLiteral("NextPageButton"), QStringLiteral(">"), 460,
                        QStringLiteral("Click (or press Page Down) to show the next sheet"));
  PrintButton = new QPushButton(QStringLiteral("&Print"), BottomBar);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  PrintButton->setGeometry(512, 8, 75, 25);
  PrintButton->hide();
  SetWhatsThis(*PrintButton, QStringLiteral("Click to print the sheets shown"));
  SetWhatsThis(*CloseButton, QStringLiteral("Click to close the preview"));
  SetWhatsThis(*HelpButton, QStringLiteral("Click to bring up Help for the preview"));
  connect(CloseButton, &QPushButton::clicked, this, &TPreviewForm::CloseButtonClick);
  connect(sbZoomIn, &QToolButton::clicked, this, &TPreviewForm::SBZoomInClick);
  connect(sbZoomOut, &QToolButton::clicked, this, &TPreviewForm::SBZoomOutClick);
  connect(sbZoomPageWidth, &QToolButton::clicked, this, &TPreviewForm::SBZoomPageWidthClick);
  connect(sbZoomPage, &QToolButton::clicked, this, &TPreviewForm::SBZoomPageClick);
  // Page Up and Page Down turn the sheets wherever the focus is, the scroll box's own use of them included.
  connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
          &TPreviewForm::PreviousPageClick);
  connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
          &TPreviewForm::NextPageClick);
  connect(PreviousPageButton, &QToolButton::clicked, this, &TPreviewForm::PreviousPageClick);
  connect(NextPageButton, &QToolButton::clicked, this, &TPreviewForm::NextPageClick);
  connect(PrintButton, &QPushButton::clicked, this, &TPreviewForm::PrintButtonClick);
  connect(HelpButton, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
  connect(WhatsThisButton, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
  LayoutControls();
}

TPreviewForm::~TPreviewForm() = default;

// At the initial height of 560 the scroll box gets 519 and the bar starts at 519. A window lower
// than the bar gives the box height 0 instead of a negative one.
void TPreviewForm::LayoutControls() {
  ScrollBox1->setGeometry(0, 0, width(), std::max(0, height() - kBarHeight));
  BottomBar->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
}

void TPreviewForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutControls();
}

void TPreviewForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

// Show events can repeat, for instance after hiding, so the flag lets the setup run once. The
// placement comes first, so that the preview starts in a window of its final size, and the pages
// are asked for only after Start.
void TPreviewForm::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (RestoreWindowPlacement) RestoreWindowPlacement(*this);
  preview_->Start();
  for (TPreviewPage* page : preview_->PageControls()) {
    page->setCursor(Screen::ToQCursor(crMagnifier));
    // The pages cover the scroll box, so their clicks are sent to the same handler.
    page->OnMouseDown = [this](QMouseEvent& e) { ScrollBox1MouseDown(e.button()); };
  }
  preview_->SetZoomFactor(kOpeningZoom);
}

void TPreviewForm::FilePreview1PageChange() {
  const int page = preview_->CurrentPage() - preview_->FirstPage() + 1;
  setWindowTitle(QStringLiteral("Preview Page %1 of %2").arg(page).arg(preview_->Pages()));
  PreviousPageButton->setEnabled(page > 1);
  NextPageButton->setEnabled(page < preview_->Pages());
}

void TPreviewForm::ShowPrintButton(bool shown) { PrintButton->setVisible(shown); }

void TPreviewForm::ScrollBox1MouseDown(Qt::MouseButton button) {
  if (button == Qt::LeftButton)
    preview_->ZoomIn();
  else
    preview_->ZoomOut();
}

void TPreviewForm::keyPressEvent(QKeyEvent* event) {
  QScrollBar* bar = ScrollBox1->verticalScrollBar();
  if (event->key() == Qt::Key_Up) {
    bar->setValue(std::max(0, bar->value() - bar->singleStep()));
  } else if (event->key() == Qt::Key_Down) {
    bar->setValue(std::min(bar->value() + bar->singleStep(), std::max(0, bar->maximum())));
  } else if (event->key() == Qt::Key_PageUp) {
    PreviousPageClick();
  } else if (event->key() == Qt::Key_PageDown) {
    NextPageClick();
  } else if (event->key() == Qt::Key_Escape) {
    CloseButtonClick();
  } else {
    QDialog::keyPressEvent(event);
  }
}

// The flag makes a second call harmless, so the placement is saved once and Finish is not
// repeated.
void TPreviewForm::FormClose() {
  if (closed_) return;
  closed_ = true;
  if (SaveWindowPlacement) SaveWindowPlacement(*this);
  if (preview_->Showing()) preview_->Finish();
}

// Ok, Escape and the title bar's close button all arrive here. The placement is saved before the
// base class hides the window.
void TPreviewForm::done(int result) {
  FormClose();
  QDialog::done(result);
}
