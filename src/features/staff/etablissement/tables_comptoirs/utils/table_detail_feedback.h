#pragma once

// What a failed request of the location screens tells the user: a toast title, a message and
// whether it is an error or only information.

#include <QString>

namespace tavik {
class AppException;
}

namespace tavik::etablissement {

enum class TableDetailFeedbackTone { info, error };

struct TableDetailFeedback {
    QString title{};
    QString message{};
    TableDetailFeedbackTone tone = TableDetailFeedbackTone::error;
    bool operator==(const TableDetailFeedback&) const = default;
};

// The kind is read before any code: a 422 is always "Valeurs invalides".
TableDetailFeedback tableDetailErrorFeedback(const AppException& error);

// The server's own explanation when it gave one: its message trimmed, unless it is blank or one of
// the kinds' default messages, which give `fallback`.
QString tableServerMessage(const AppException& error, const QString& fallback);

}  // namespace tavik::etablissement
