// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvf3d.h"

#include "core/ColDrop.h"
#include "platform/widgets/WinControl.h"
#include "text/Kvplabel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

// The handlers pass an item's position on as the value itself, so the order of the items given
// here matters.
QComboBox* AddList(QWidget* parent, const QString& name, const QStringList& items, int top) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(false);
  list->addItems(items);
  list->setGeometry(8, top, 124, 22);
  return list;
}

void AddCaption(QWidget* parent, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->move(8, top);
}

// Item n reads "n", so a position in this list is the depth in pixels, from 0 to 10.
QStringList Depths() {
  QStringList depths;
  for (int d = 0; d <= 10; ++d) depths << QString::number(d);
  return depths;
}

// A list's item for a value; a value it does not offer (a depth of 12 from a card file) selects nothing.
int ItemFor(const QComboBox& list, int value) { return value >= 0 && value < list.count() ? value : -1; }

}  // namespace

TKvFont3DEffects::TKvFont3DEffects(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Text 3D Effects"), QSize(467, 338), false) {
  setObjectName(QStringLiteral("KvFont3DEffects"));

  auto* shadow = new QGroupBox(this);
  shadow->setGeometry(12, 12, 140, 169);
  AddCaption(shadow, QStringLiteral("Shadow Direction"), 14);
  ShadowDirection = AddList(shadow, QStringLiteral("ShadowDirection"),
                            {QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                             QStringLiteral("Lower Right"), QStringLiteral("Lower Left"), QStringLiteral("Down")},
                            30);
  AddCaption(shadow, QStringLiteral("Shadow Color"), 64);
  ShadowColorCombo = new TColorDrop(shadow);
  ShadowColorCombo->setObjectName(QStringLiteral("ShadowColorCombo"));
  ShadowColorCombo->setMaxVisibleItems(18);
  ShadowColorCombo->setGeometry(8, 80, 124, ShadowColorCombo->sizeHint().height());
  AddCaption(shadow, QStringLiteral("Shadow Depth"), 114);
  ShadowDepth = AddList(shadow, QStringLiteral("ShadowDepth"), Depths(), 130);

  auto* highlight = new QGroupBox(this);
  highlight->setGeometry(154, 12, 147, 169);
  AddCaption(highlight, QStringLiteral("Highlight Direction"), 14);
  HighlightDirection = AddList(highlight, QStringLiteral("HighlightDirection"),
                               {QStringLiteral("None"), QStringLiteral("Right"), QStringLiteral("Left"),
                                QStringLiteral("Upper Right"), QStringLiteral("Upper Left"), QStringLiteral("Up")},
                               30);
  AddCaption(highlight, QStringLiteral("Highlight Color"), 64);
  HighLightColorCombo = new TColorDrop(highlight);
  HighLightColorCombo->setObjectName(QStringLiteral("HighLightColorCombo"));
  HighLightColorCombo->setGeometry(8, 80, 131, HighLightColorCombo->sizeHint().height());
  AddCaption(highlight, QStringLiteral("Highlight Depth"), 114);
  HighLightDepth = AddList(highlight, QStringLiteral("HighLightDepth"), Depths(), 130);
  HighlightDirection->resize(131, 22);
  HighLightDepth->resize(131, 22);

  auto* face = new QGroupBox(this);
  face->setGeometry(316, 54, 131, 69);
  AddCaption(face, QStringLiteral("Font Color"), 14);
  FontColorCombo = new TColorDrop(face);
  FontColorCombo->setObjectName(QStringLiteral("FontColorCombo"));
  FontColorCombo->setGeometry(8, 32, 115, FontColorCombo->sizeHint().height());

  SetWhatsThis(*ShadowDirection, QStringLiteral("Set the direction of the shadow text"));
  SetWhatsThis(*ShadowColorCombo, QStringLiteral("Set the shadow text color"));
  SetWhatsThis(*ShadowDepth, QStringLiteral("Set the depth of the shadow text"));
  SetWhatsThis(*HighlightDirection, QStringLiteral("Set the direction of the highlight text"));
  SetWhatsThis(*HighLightColorCombo, QStringLiteral("Set the highlight text color"));
  SetWhatsThis(*HighLightDepth, QStringLiteral("Set the depth of the highlight text"));
  SetWhatsThis(*FontColorCombo, QStringLiteral("Set the color of the main text"));

  // The preview: a white panel with a single border holding the sample text.
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("PreviewPanel"));
  frame->setGeometry(12, 188, 437, 85);
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(1);
  Preview = std::make_unique<TWinControl>(nullptr);
  Preview->Host()->setParent(frame);
  Preview->SetBounds(1, 1, 435, 83);
  Sample = new TKvPLabel(nullptr);
  Sample->SetParent(Preview.get());
  Sample->SetCaption(QStringLiteral("Sample"));
  Sample->Font().SetName(QStringLiteral("Arial"));
  Sample->Font().SetHeight(-13);
  Sample->Font().SetColor(clBlack);
  Sample->SetTransparent(true);
  Sample->SetBackColor(clWhite);

  connect(ShadowDirection, &QComboBox::activated, this,
          [this](int index) { Sample->SetDirectionShadow(static_cast<TShadowDirection>(index)); });
  connect(HighlightDirection, &QComboBox::activated, this,
          [this](int index) { Sample->SetDirectionHighlight(static_cast<THighlightDirection>(index)); });
  connect(ShadowDepth, &QComboBox::activated, this, [this](int index) { Sample->SetDepthShadow(index); });
  connect(HighLightDepth, &QComboBox::activated, this, [this](int index) { Sample->SetDepthHighlight(index); });
  ShadowColorCombo->OnChange = [this] { Sample->SetColorShadow(ShadowColorCombo->SelectedColor()); };
  HighLightColorCombo->OnChange = [this] { Sample->SetColorHighlight(HighLightColorCombo->SelectedColor()); };
  FontColorCombo->OnChange = [this] { Sample->Font().SetColor(FontColorCombo->SelectedColor()); };

  AddBottomBar(kHelpContext, 335, 411,
               {QStringLiteral("Click here to accept and return to the previous screen"),
                QStringLiteral("Click here to cancel and return to the previous screen"),
                QStringLiteral("Click to bring up Windows Help for the program")});
  CenterOverMainWindow(*this);
}

TKvFont3DEffects::~TKvFont3DEffects() = default;

// The dialog keeps the pointer without owning it, so the object must outlive the dialog. With null
// the sample stays as it was and accept writes nothing back.
void TKvFont3DEffects::SetLabel(TKvBaseLabel* label) {
  label_ = label;
  if (!label_) return;
  // Filled once, when the object is given, so that coming back to the dialog
  // from another window keeps what the user chose so far.
  Sample->Font().Assign(label_->Font());
  Sample->SetDepthHighlight(label_->DepthHighlight());
  Sample->SetDepthShadow(label_->DepthShadow());
  Sample->SetDirectionHighlight(label_->DirectionHighlight());
  Sample->SetDirectionShadow(label_->DirectionShadow());
  Sample->SetColorHighlight(label_->ColorHighlight());
  Sample->SetColorShadow(label_->ColorShadow());
  // Replacing the font's contents does not go through a setter that marks the layout, and the
  // effect setters return early on equal values, so the layout is marked here.
  Sample->MarkLayoutDirty();
  // The preview panel's full size; the sample's own size rules then apply.
  Sample->SetBounds(0, 0, 437, 85);
  // A colour that is not in the list leaves the combo box on its former entry, while the sample
  // already has the real colour. Ok then writes that real colour back unless the user picks
  // another.
  HighLightColorCombo->SetSelectedColor(label_->ColorHighlight());
  ShadowColorCombo->SetSelectedColor(label_->ColorShadow());
  FontColorCombo->SetSelectedColor(label_->Font().Color());
  // A depth of 12 shows as no selection, but the sample keeps 12 and Ok returns it unchanged if
  // the list is not touched.
  ShadowDirection->setCurrentIndex(ItemFor(*ShadowDirection, label_->DirectionShadow()));
  ShadowDepth->setCurrentIndex(ItemFor(*ShadowDepth, label_->DepthShadow()));
  HighlightDirection->setCurrentIndex(ItemFor(*HighlightDirection, label_->DirectionHighlight()));
  HighLightDepth->setCurrentIndex(ItemFor(*HighLightDepth, label_->DepthHighlight()));
}

void TKvFont3DEffects::accept() {
  if (label_) {
    // AssignFont marks the font as the object's own, after which it no longer takes over the
    // panel's font. Comparing first keeps an object that follows its panel doing so when the font
    // was left alone.
    if (!(label_->Font() == Sample->Font())) label_->AssignFont(Sample->Font());
    // These setters do nothing for an equal value and do not report a change; whoever opened the
    // dialog does that when it ends with Ok.
    label_->SetDepthHighlight(Sample->DepthHighlight());
    label_->SetDepthShadow(Sample->DepthShadow());
    label_->SetDirectionHighlight(Sample->DirectionHighlight());
    label_->SetDirectionShadow(Sample->DirectionShadow());
    label_->SetColorHighlight(Sample->ColorHighlight());
    label_->SetColorShadow(Sample->ColorShadow());
  }
  TModalDialog::accept();
}
