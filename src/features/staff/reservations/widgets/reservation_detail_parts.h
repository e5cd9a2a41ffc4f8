#pragma once

// The pieces the reservation detail sheet and its sections share: a titled block, a labelled
// value, a tinted notice, the date-time of a booking event and who did it.

#include "core/models/user_model.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QWidget>

class QScrollArea;

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tavik {
class ConfirmDialogCard;
}

namespace tavik::reservations {

// A section: its title in capitals, then its rows.
class ReservationDetailSection : public QWidget {
    Q_OBJECT
  public:
    explicit ReservationDetailSection(const QString& title, QWidget* parent = nullptr);
    QVBoxLayout* rows() const { return rows_; }
    void add(QWidget* widget);

  private:
    QVBoxLayout* rows_;
};

// An icon, a label in a 90-pixel column and the value.
QWidget* reservationInfoRow(KitIcon icon, const QString& label, const QString& value,
                            std::optional<QColor> valueColor, QWidget* parent);

// A full-width notice of the kit in the colours of `kind`, with an icon and a wrapping text.
KitNotice* reservationNotice(const QString& text, KitIcon icon, KitNotice::Kind kind, QWidget* parent);

// A sheet's vertical scroll over `body`: no frame, no horizontal bar, and nothing painted, so the
// sheet's card shows behind it.
QScrollArea* reservationSheetScroll(QWidget* body, QWidget* parent);

// The card of the book's centred dialogs: 480 wide for the content at most, the screen's width on a
// phone.
std::unique_ptr<ConfirmDialogCard> reservationDialogCard(QWidget* content);

// "14/03/2026 à 20h30" (the date alone at midnight).
QString reservationDateTimeText(const QDateTime& moment);
// The date-time, then " par " and the user's name when the restaurant's users are loaded and hold
// that id.
QString reservationAuthorSentence(const QDateTime& moment, const std::optional<QString>& userId,
                                  const std::optional<QList<UserModel>>& users);

}  // namespace tavik::reservations
