#pragma once

// The sheet that turns customer online ordering off: an optional message for customers, with four
// ready-made ones. "Désactiver" closes it with the typed text trimmed (possibly empty).

#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

class QPlainTextEdit;
class QToolButton;

namespace tavik {
class ReasonSheet;
}  // namespace tavik

namespace tavik::catalogue {

// The ready-made reasons, in the order they are offered.
const QStringList& onlineOrderingReadyReasons();
// A ready-made reason's button label: the reason itself up to 32 characters, else its first 32
// followed by "…".
QString readyReasonLabel(const QString& reason);

class OnlineOrderingReasonSheet : public KitCard {
    Q_OBJECT

  public:
    explicit OnlineOrderingReasonSheet(std::optional<QString> currentReason, QWidget* parent = nullptr);

    QPlainTextEdit* field() const;

  private:
    void refreshClear();

    ReasonSheet* body_;
    QToolButton* clear_;
};

// Opens the sheet over `context`; the trimmed text on "Désactiver", nothing when closed otherwise.
QCoro::Task<std::optional<QString>> showOnlineOrderingReasonSheet(QWidget* context,
                                                                  std::optional<QString> currentReason);

}  // namespace tavik::catalogue
