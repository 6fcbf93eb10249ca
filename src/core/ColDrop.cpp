// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ColDrop.h"

#include "platform/graphics/Screen.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

const std::array<TNamedColor, 18> kColorDropEntries{{
    {"Black", 0},
    {"Maroon", 128},
    {"Green", 32768},
    {"Olive", 32896},
    {"Navy", 8388608},
    {"Purple", 8388736},
    {"Teal", 8421376},
    {"Gray", 8421504},
    {"Silver", 12632256},
    {"Red", 255},
    {"Lime", 65280},
    {"Yellow", 65535},
    {"Blue", 16711680},
    {"Fuchsia", 16711935},
    {"Aqua", 16776960},
    {"Light Gray", 12632256},
    {"Dark Gray", 8421504},
    {"White", 16777215},
}};

namespace {

// The list's items, drawn by the combo box itself at its item height.
class ColorDropDelegate : public QStyledItemDelegate {
 public:
  explicit ColorDropDelegate(TColorDrop& drop) : QStyledItemDelegate(&drop), drop_(drop) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    drop_.DrawItem(*painter, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width() + drop_.ItemHeight() + 4, drop_.ItemHeight());
  }

 private:
  TColorDrop& drop_;
};

// The character height in pixels of a Qt font, as the class library's font height would give it.
int CharacterHeight(const QFont& font) {
  if (font.pixelSize() > 0) return font.pixelSize();
  return static_cast<int>(std::lround(font.pointSizeF() * Screen::PixelsPerInch() / 72.0));
}

}  // namespace

TColorDrop::TColorDrop(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setItemDelegate(new ColorDropDelegate(*this));
  for (const TNamedColor& entry : kColorDropEntries)
    addItem(QString::fromLatin1(entry.name), QVariant::fromValue(static_cast<int>(entry.color)));
  UpdateItemHeight();
  setCurrentIndex(0);
  SetSelectedColor(selectedColor_);
  connect(this, &QComboBox::activated, this, &TColorDrop::Picked);
}

void TColorDrop::SetSelectedColor(TColor color) {
  for (std::size_t i = 0; i < kColorDropEntries.size(); ++i) {
    if (kColorDropEntries[i].color != color) continue;
    setCurrentIndex(static_cast<int>(i));
    selectedColor_ = color;
    return;
  }
}

void TColorDrop::Picked(int index) {
  if (index < 0 || index >= static_cast<int>(kColorDropEntries.size())) return;
  selectedColor_ = kColorDropEntries[static_cast<std::size_t>(index)].color;
  if (OnChange) OnChange();
}

void TColorDrop::UpdateItemHeight() {
  itemHeight_ = CharacterHeight(font()) + 4;
  setFixedHeight(itemHeight_ + 6);
  if (view()) view()->reset();
  updateGeometry();
  update();
}

void TColorDrop::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateItemHeight();
}

QSize TColorDrop::sizeHint() const {
  QSize size = QComboBox::sizeHint();
  size.setHeight(itemHeight_ + 6);
  return size;
}

QSize TColorDrop::minimumSizeHint() const {
  QSize size = QComboBox::minimumSizeHint();
  size.setHeight(itemHeight_ + 6);
  return size;
}

void TColorDrop::DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const {
  if (index < 0 || index >= static_cast<int>(kColorDropEntries.size())) return;
  const TNamedColor& entry = kColorDropEntries[static_cast<std::size_t>(index)];
  const int left = rect.left(), top = rect.top(), bottom = rect.top() + rect.height();
  const int h = rect.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
  const QColor ink = palette().color(selected ? QPalette::HighlightedText : QPalette::Text);
  painter.setFont(font());
  painter.setPen(ink);
  const QFontMetrics fm(font());
  // The name's top-left corner at (h + 4, top), as text is placed on this surface.
  painter.drawText(QPoint(left + h + 4, top + fm.ascent()), QString::fromLatin1(entry.name));
  // The swatch spans (4, top + 2) to (h, bottom - 2), right and bottom edges excluded, outlined in the ink.
  const QRect swatch(left + 4, top + 2, h - 4, bottom - 2 - (top + 2));
  if (swatch.width() > 0 && swatch.height() > 0) {
    painter.fillRect(swatch, ToQColor(entry.color));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

void TColorDrop::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const QRect item(field.left(), field.top() + (field.height() - itemHeight_) / 2, field.width(), itemHeight_);
  DrawItem(painter, item, currentIndex(), hasFocus());
}
