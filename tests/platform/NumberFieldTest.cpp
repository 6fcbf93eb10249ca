// SPDX-License-Identifier: GPL-3.0-or-later
// Number fields in the user's locale: what is read, what is shown, and the
// field that keeps the focus while it shows no number it can take.

#include "TestSupport.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/NumberField.h"

#include <gtest/gtest.h>

#include <QSpinBox>
#include <QTest>

namespace {

struct ReadCase {
  const char* name;
  QLocale::Language language;
  QLocale::Territory territory;
  const char* text;
  std::optional<double> value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadLocaleNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLocaleNumberTest, ReadsTheLocalesSeparatorAndThePoint) {
  const ReadCase& c = GetParam();
  const QLocale locale(c.language, c.territory);
  const std::optional<double> read = ReadLocaleNumber(QString::fromUtf8(c.text), locale);
  ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
  if (c.value) {
    EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, ReadLocaleNumberTest,
    ::testing::Values(ReadCase{"GermanComma", QLocale::German, QLocale::Germany, "0,8", 0.8},
                      ReadCase{"GermanPoint", QLocale::German, QLocale::Germany, "0.8", 0.8},
                      ReadCase{"GermanLeadingComma", QLocale::German, QLocale::Germany, ",75", 0.75},
                      ReadCase{"GermanTrailingComma", QLocale::German, QLocale::Germany, "3,", 3.0},
                      ReadCase{"GermanTwoSeparators", QLocale::German, QLocale::Germany, "1.000,5", std::nullopt},
                      ReadCase{"GermanLoneComma", QLocale::German, QLocale::Germany, ",", std::nullopt},
                      ReadCase{"FrenchComma", QLocale::French, QLocale::France, "88,9", 88.9},
                      ReadCase{"SwissPoint", QLocale::German, QLocale::Switzerland, "2.047", 2.047},
                      ReadCase{"EnglishPoint", QLocale::English, QLocale::UnitedStates, "3.5", 3.5},
                      ReadCase{"EnglishCommaIsNoDecimal", QLocale::English, QLocale::UnitedStates, "0,8", std::nullopt},
                      ReadCase{"EnglishBlanksAround", QLocale::English, QLocale::UnitedStates, " 12 ", 12.0},
                      ReadCase{"Empty", QLocale::English, QLocale::UnitedStates, "", std::nullopt},
                      ReadCase{"Blank", QLocale::German, QLocale::Germany, "  ", std::nullopt},
                      ReadCase{"Letters", QLocale::German, QLocale::Germany, "0,8in", std::nullopt},
                      ReadCase{"Sign", QLocale::English, QLocale::UnitedStates, "-1", std::nullopt}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ShowLocaleNumberTest, ShowsTheLocalesSeparatorAndTrimsZeros) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(ShowLocaleNumber(0.8, 1, 3, german), QStringLiteral("0,8"));
  EXPECT_EQ(ShowLocaleNumber(3.5, 1, 3, english), QStringLiteral("3.5"));
  EXPECT_EQ(ShowLocaleNumber(2.0, 1, 3, german), QStringLiteral("2,0"));
  EXPECT_EQ(ShowLocaleNumber(88.9, 1, 2, german), QStringLiteral("88,9"));
  EXPECT_EQ(ShowLocaleNumber(1234.5678, 1, 3, german), QStringLiteral("1234,568"));  // no group separator
  EXPECT_EQ(ShowLocaleNumber(7.0, 0, 2, english), QStringLiteral("7"));
  // Shown in a locale and read back in it gives the value again.
  for (const double v : {0.8, 2.047, 88.9, 0.125})
    EXPECT_DOUBLE_EQ(*ReadLocaleNumber(ShowLocaleNumber(v, 1, 3, german), german), v);
}

TEST(DecimalValidatorTest, TakesDigitsAndOneSeparatorAndRefusesLetters) {
  TDecimalValidator validator;
  validator.setLocale(QLocale(QLocale::German, QLocale::Germany));
  const auto state = [&](const char* text) {
    QString s = QString::fromLatin1(text);
    int pos = int(s.size());
    return validator.validate(s, pos);
  };
  EXPECT_EQ(state("0,8"), QValidator::Acceptable);
  EXPECT_EQ(state("0.8"), QValidator::Acceptable);
  EXPECT_EQ(state(","), QValidator::Intermediate);
  EXPECT_EQ(state(""), QValidator::Intermediate);
  EXPECT_EQ(state("0,8,"), QValidator::Invalid);
  EXPECT_EQ(state("0x8"), QValidator::Invalid);
  // A comma where the point is the separator may be typed, and is then refused by the field's message.
  validator.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(state("0,8"), QValidator::Intermediate);
}

// A dialog with one guarded spin box between two plain fields.
class RefuseTest : public ::testing::Test {
 protected:
  RefuseTest() : dialog(nullptr, QStringLiteral("Fields"), QSize(200, 120), false) {
    before = new QLineEdit(&dialog);
    spin = new QSpinBox(&dialog);
    spin->setRange(1, 99);
    spin->setValue(50);
    after = new QLineEdit(&dialog);
    RefuseUnreadableNumber(*spin, QStringLiteral("Number of pages"));
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    spin->setFocus();
  }

  testing_support::ScopedUI ui;
  TModalDialog dialog;
  QLineEdit* before;
  QSpinBox* spin;
  QLineEdit* after;
};

TEST_F(RefuseTest, AnEmptiedFieldKeepsTheFocusOnEveryWayOut) {
  const QString message = QStringLiteral("Number of pages must be between 1 and 99");
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Enter", [&] { QTest::keyClick(spin, Qt::Key_Return); }},
      {"Tab", [&] { QTest::keyClick(spin, Qt::Key_Tab); }},
      {"Shift+Tab", [&] { QTest::keyClick(spin, Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"Ok", [&] { dialog.accept(); }},
  };
  for (const auto& [name, leave] : ways) {
    ui->informations.clear();
    spin->setFocus();
    spin->findChild<QLineEdit*>()->clear();
    leave();
    EXPECT_EQ(ui->informations, QStringList{message}) << name;
    EXPECT_EQ(QApplication::focusWidget(), spin) << name;
    EXPECT_TRUE(spin->cleanText().isEmpty()) << name << ": the old number came back unseen";
    EXPECT_TRUE(dialog.isVisible()) << name;
  }
}

TEST_F(RefuseTest, ANumberInRangeLeavesAsUsual) {
  spin->findChild<QLineEdit*>()->setText(QStringLiteral("0"));
  QTest::keyClick(spin, Qt::Key_Tab);
  EXPECT_EQ(ui->informations.size(), 1);  // 0 is out of range
  spin->findChild<QLineEdit*>()->setText(QStringLiteral("7"));
  QTest::keyClick(spin, Qt::Key_Tab);
  EXPECT_EQ(ui->informations.size(), 1);
  EXPECT_EQ(QApplication::focusWidget(), after);
  EXPECT_EQ(spin->value(), 7);
  dialog.accept();
  EXPECT_EQ(dialog.result(), kModalOk);
}

TEST_F(RefuseTest, AHiddenFieldDoesNotHoldTheDialog) {
  spin->findChild<QLineEdit*>()->clear();
  spin->hide();
  dialog.accept();
  EXPECT_TRUE(ui->informations.isEmpty());
  EXPECT_EQ(dialog.result(), kModalOk);
}

}  // namespace
