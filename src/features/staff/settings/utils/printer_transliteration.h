#pragma once

// The closing message of receipts as the counter's printer prints it (code page 858): accented
// letters lose their accents, typographic signs become plain ones, and what the code page cannot
// hold becomes "?".

#include <QString>

#include <optional>

namespace tavik::settings {

// The default closing message of receipts.
inline constexpr char16_t kMessageFinParDefaut[] = u"Merci et a bientot !";

// Each character through the table of accents and signs first (so "å" still becomes "a"), then
// kept when code page 858 holds it, "?" otherwise; a character outside the basic plane (an emoji)
// gives one "?". Characters below 128, line breaks included, pass unchanged.
QString translittererPourImprimante(const QString& text);

// What the preview and the test ticket print: the default message for an empty field; the
// server's conversion while the field still holds the loaded message; the local conversion once
// it was edited.
QString messageAImprimer(const QString& courant, const QString& charge,
                         const std::optional<QString>& translitterationServeur);

}  // namespace tavik::settings
