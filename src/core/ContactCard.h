// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The personal information as a contact a phone reads from a code: a vCard
// 3.0 or a MECARD (the shorter form, for smaller codes), and the data of a
// code with its placeholders filled in: "{vCard}", "{MeCard}" and the fields
// by name, "{Name}", "{Phone 1}", … (the dialog's labels or the preferences
// keys, in any case).

#include "core/Kvbcpanel.h"

#include <QString>

// BEGIN:VCARD … END:VCARD, lines ending in CR LF; empty fields are left out.
QString VCardText(const TPersonalInfo& person);
// MECARD:N:…;TEL:…;…;; with the format's escapes.
QString MeCardText(const TPersonalInfo& person);

// The field a placeholder names ("Name", "Phone 1", "Phone1", "E-mail", …), or -1.
int PersonalFieldOfPlaceholder(const QString& name);

// 0 for the placeholder "{vCard}", 1 for "{MeCard}" (in any case), -1 for any other text.
int ContactPlaceholderKind(const QString& placeholder);
// Whether the text holds "{vCard}" or "{MeCard}" (in any case).
bool HoldsContactPlaceholder(const QString& text);
// Every known placeholder replaced by the person's value; unknown ones stay as written.
QString FillContactPlaceholders(const QString& text, const TPersonalInfo& person);
