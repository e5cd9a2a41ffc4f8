#pragma once

// A kitchen line's remark, and the pill that tells a card holds a remark changed after the order
// was sent: the cook must not miss it.

#include <QFrame>
#include <QString>

namespace tavik {
struct AppColors;
}

namespace tavik::kds {

// The rules of the remark line, its caption and the two pills, for the sheet of the card that
// holds them (they are built on every kitchen card and carry no sheet of their own).
QString kdsRemarqueRules(const AppColors& c);

// Nothing when there is no remark and it was not corrected; a corrected one in the alert colours,
// with "La remarque a été retirée." when it was removed.
class KdsRemarqueLigne : public QFrame {
  public:
    KdsRemarqueLigne(const QString& remarques, bool remarqueCorrigee, QWidget* parent = nullptr);
};

// The "REMARQUE MODIFIÉE" pill with its bell, in the alert colours.
QFrame* newKdsRemarqueCorrigeeBadge(QWidget* parent);

// The "À EMPORTER" pill, in the remark colours.
QFrame* newKdsEmporterBadge(QWidget* parent);

}  // namespace tavik::kds
