// SPDX-License-Identifier: GPL-3.0-or-later
// The personal information as a vCard 3.0 and as a MECARD, and the data of a
// code with its placeholders filled.

#include "core/ContactCard.h"

#include <gtest/gtest.h>

namespace {

TPersonalInfo Ada() {
  TPersonalInfo p;
  p[0] = QStringLiteral("Ada Lovelace King");
  p[1] = QStringLiteral("Analytical Engines; Ltd");
  p[2] = QStringLiteral("Chief, Programmer");
  p[3] = QStringLiteral("12 St James's Square");
  p[4] = QStringLiteral("London");
  p[6] = QStringLiteral("+44 20 7946 0000");
  p[8] = QStringLiteral("ada@example.org");
  return p;
}

TEST(ContactCard, AVCardHoldsTheFilledFieldsEscaped) {
  const QString v = VCardText(Ada());
  const QStringList lines = v.split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.front(), QStringLiteral("BEGIN:VCARD"));
  EXPECT_EQ(lines[1], QStringLiteral("VERSION:3.0"));
  EXPECT_EQ(lines.back(), QStringLiteral("END:VCARD"));
  EXPECT_TRUE(lines.contains(QStringLiteral("N:King;Ada Lovelace;;;")));
  EXPECT_TRUE(lines.contains(QStringLiteral("FN:Ada Lovelace King")));
  EXPECT_TRUE(lines.contains(QStringLiteral("ORG:Analytical Engines\\; Ltd")));
  EXPECT_TRUE(lines.contains(QStringLiteral("TITLE:Chief\\, Programmer")));
  EXPECT_TRUE(lines.contains(QStringLiteral("TEL;TYPE=WORK,VOICE:+44 20 7946 0000")));
  EXPECT_TRUE(lines.contains(QStringLiteral("EMAIL;TYPE=INTERNET:ada@example.org")));
  EXPECT_TRUE(lines.contains(QStringLiteral("ADR;TYPE=WORK:;;12 St James's Square\\nLondon;;;;")));
  EXPECT_FALSE(v.contains(QLatin1String("FAX"))) << "an empty field is left out";
  EXPECT_FALSE(v.contains(QLatin1String("CELL")));
}

TEST(ContactCard, AMeCardIsShorterAndEscapesItsOwnWay) {
  const QString m = MeCardText(Ada());
  EXPECT_EQ(m, QStringLiteral("MECARD:N:King,Ada Lovelace;ORG:Analytical Engines\\; Ltd;TEL:+44 20 7946 0000;"
                              "EMAIL:ada@example.org;ADR:12 St James's Square\\, London;NOTE:Chief\\, Programmer;;"));
  EXPECT_LT(m.size(), VCardText(Ada()).size());
}

TEST(ContactCard, PlaceholdersAreFilledByFieldNameInAnyCase) {
  const TPersonalInfo ada = Ada();
  EXPECT_EQ(FillContactPlaceholders(QStringLiteral("{name} / {PHONE 1} / {Phone1} / {E-mail} / {Shoe size}"), ada),
            QStringLiteral("Ada Lovelace King / +44 20 7946 0000 / +44 20 7946 0000 / ada@example.org / {Shoe size}"));
  EXPECT_EQ(FillContactPlaceholders(QStringLiteral("{vcard}"), ada), VCardText(ada));
  EXPECT_EQ(FillContactPlaceholders(QStringLiteral("x{MeCard}"), ada), QStringLiteral("x") + MeCardText(ada));
  EXPECT_TRUE(HoldsContactPlaceholder(QStringLiteral("a {VCARD} b")));
  EXPECT_FALSE(HoldsContactPlaceholder(QStringLiteral("{Name}")));
}

}  // namespace
