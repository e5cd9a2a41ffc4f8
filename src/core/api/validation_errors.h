#pragma once

// A 422's field errors as forms show them: one French message per form field.

#include "core/api/app_exception.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tavik {

// For each field with messages: the form key (`renames` maps server field names to form keys,
// e.g. "new_password" -> "newPassword"; unmapped names stay) to the French form of its first
// message. Fields are taken in the server's order; when two land on one key, the later wins.
QMap<QString, QString> mapValidationErrors(const ValidationException& error,
                                           const QHash<QString, QString>& renames = {});

// The same in the server's order of fields (a form shows the step of the first one); a key met
// twice keeps its first place and the later message.
QList<QPair<QString, QString>> orderedValidationErrors(const ValidationException& error,
                                                       const QHash<QString, QString>& renames = {});

// Every message of every field, in the server's order, without those blank once trimmed.
QStringList nonBlankFieldMessages(const ValidationException& error);

// One English validation message of the server in French; unknown messages come back unchanged.
QString translatePydanticMessage(const QString& message);

}  // namespace tavik
