#pragma once

// The SIRET check of the legal form: the number as typed may hold spaces between its digit
// groups; the check reads it without them (the form still sends it as typed, only trimmed).

#include <QString>

#include <optional>

namespace tavik::settings {

// The text without its spaces (U+0020 only), trimmed.
QString normaliserSiret(const QString& text);
// The French error of a SIRET, none when it is acceptable or empty.
std::optional<QString> erreurSiret(const QString& text);
// 14 digits whose Luhn key holds (any SIRET of La Poste, beginning "356000000", passes).
bool siretCleValide(const QString& text);

}  // namespace tavik::settings
