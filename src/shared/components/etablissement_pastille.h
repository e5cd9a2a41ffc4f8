#pragma once

// An establishment's badge: its monogram on a rounded square of the accent's tint, bold in the
// accent colour. The sidebar's switcher shows it, and the group's screens paint it in their grids
// and cards.

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;
class QRectF;

namespace tavik {

struct AppColors;

// The badge's letters: the first letters of the name's first two words, or the first two letters
// of its only word, upper-cased; "?" for a blank name. Letters count as UTF-16 units.
QString etablissementMonogramme(const QString& nom);

// The accent at 12 %: the badge's fill, and the switcher's current row.
QColor etablissementPastilleTint(const AppColors& c);

// Paints the badge in `box` (corners of 12).
void paintEtablissementPastille(QPainter& painter, const QRectF& box, const QString& monogramme,
                                const QWidget* context);

// The same as a widget.
class EtablissementPastille : public QWidget {
    Q_OBJECT
  public:
    EtablissementPastille(const QString& nom, int side, QWidget* parent = nullptr);
    const QString& monogramme() const { return monogramme_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString monogramme_;
};

}  // namespace tavik
