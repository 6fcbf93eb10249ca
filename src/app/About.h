// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the program's picture, its version and an OK button.

#include <QDialog>

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* parent);
};
