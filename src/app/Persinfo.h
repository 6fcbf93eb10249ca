// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Personal Information dialog: the user's own details, which card text
// objects can show and the preferences file keeps.

#include "core/Kvbcpanel.h"
#include "platform/widgets/DialogBar.h"

#include <array>

class QLineEdit;

class TPersonalInformation : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2102;

  explicit TPersonalInformation(QWidget* parent);

  // The ten edits in the order of the personal information fields (and their tab order).
  QLineEdit& Edit(std::size_t field) const { return *edits_[field]; }
  void SetInfo(const TPersonalInfo& info);
  TPersonalInfo Info() const;

 private:
  std::array<QLineEdit*, 10> edits_{};
};
