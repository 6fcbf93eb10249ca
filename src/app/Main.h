#pragma once
// The main window: the card design surface in a white scrolling area, the
// tool bar of drawing tools above it and the grey command bar below it.

#include "Kvbcpanel.h"

#include <QMainWindow>

class QButtonGroup;
class QLabel;
class QScrollArea;
class QToolButton;

class TMainScreen : public QMainWindow {
 public:
  explicit TMainScreen(QWidget* parent = nullptr);
  ~TMainScreen() override;

  TKvBusinessCardPanel& BusinessCardPanel() { return *panel_; }
  QLabel& ZoomCaption() { return *zoomCaption_; }
  QToolButton* ToolButton(TLPanelState state) const;
  QToolButton& ShowGridButton() { return *showGrid_; }
  QToolButton& SnapToGridButton() { return *snapToGrid_; }
  bool Loading() const { return loading_; }

  void ZoomSpinnerUpClick();
  void ZoomSpinnerDownClick();
  // Sizes the card panel from the card's size in inches at the screen's pixels per inch.
  void SetCardSizeFromInches(double width, double height);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void BuildToolBar();
  void BuildCommandBar(QWidget* bar);
  void DroppedObject(TRect& rect);
  void ChangeZoom(float newFactor);

  // Owns the card's design objects; freed before the widgets go.
  TComponent owner_;
  TKvBusinessCardPanel* panel_ = nullptr;
  QScrollArea* scrollArea_ = nullptr;
  QButtonGroup* tools_ = nullptr;
  QToolButton* showGrid_ = nullptr;
  QToolButton* snapToGrid_ = nullptr;
  QLabel* zoomCaption_ = nullptr;
  bool loading_ = false;
};
