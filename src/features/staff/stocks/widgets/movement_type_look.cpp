/*
 * Turns a movement's raw type and motive into what the lists display. movementTypeLook() maps the
 * type to a label, icon and colours; that look then feeds movementTypeText() for the wording and
 * movementTypeTile() for the drawn icon.
 */
#include "features/staff/stocks/widgets/movement_type_look.h"

#include "features/staff/stocks/models/stock_manual_exit_motif.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// Keeps its own copy of the look, so the caller's may be a temporary. The colours are those of the
// moment the look was built.
class MovementTypeTile : public QWidget {
  public:
    MovementTypeTile(MovementTypeLook look, int size, QWidget* parent)
        : QWidget(parent), look_(std::move(look)) {
        setFixedSize(size, size);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        addRounded(tile, QRectF(rect()), radius::chip);
        painter.fillPath(tile, look_.background);
        // The icon takes half the side and is centred: a tile of 40 draws a 20 px icon at (10,
        // 10).
        const int iconSize = width() / 2;
        painter.drawPixmap((width() - iconSize) / 2, (height() - iconSize) / 2,
                           kitIconPixmap(look_.icon, iconSize, look_.accent));
    }

  private:
    MovementTypeLook look_;
};

}  // namespace

// Types are matched exactly, case included, and anything else falls through to the last return.
// The context widget serves only to find the theme's colours, which are copied into the result.
MovementTypeLook movementTypeLook(const QString& type, const QWidget* context) {
    const AppColors& c = colors(context);
    if (type == u"ENTREE"_s) {
        return {u"Entrée"_s, KitIcon::inbox, c.success, c.successSurface};
    }
    if (type == u"SORTIE_AUTO"_s) {
        return {u"Consommation"_s, KitIcon::upload, c.error, c.errorSurface};
    }
    if (type == u"SORTIE_MANUELLE"_s) {
        return {u"Sortie manuelle"_s, KitIcon::upload, c.error, c.errorSurface};
    }
    if (type == u"AJUSTEMENT"_s) {
        return {u"Inventaire"_s, KitIcon::shelves, c.primary, c.primaryTint};
    }
    if (type == u"RETOUR_FOURNISSEUR"_s) {
        return {u"Retour fournisseur"_s, KitIcon::localShipping, c.warning, c.warningSurface};
    }
    return {u"Autre"_s, KitIcon::localShipping, c.warning, c.warningSurface};
}

QString movementMotifText(const QString& motif) {
    // The server sends a manual exit's reason and a sale's as their codes ("PERIME", "VENTE"):
    // the person reads the words the exit sheet offered. A reason typed in words stays as typed.
    for (const StockManualExitMotif known : stockManualExitMotifs()) {
        if (motif == motifWireValue(known)) {
            return motifLabel(known);
        }
    }
    return motif == u"VENTE" ? u"Vente"_s : motif;
}

// An empty motive counts as none, and a detail of blanks only is dropped after trimming. "Sortie
// manuelle" with "PERIME" and " cassé " gives "Sortie manuelle • Périmé — cassé"; without the
// motive it gives "Sortie manuelle — cassé".
QString movementTypeText(const MovementTypeLook& look, const std::optional<QString>& motif,
                         const std::optional<QString>& detail) {
    QString text =
        motif && !motif->isEmpty() ? look.label + u" • "_s + movementMotifText(*motif) : look.label;
    // What the person typed under "Précisez" comes back with the reason it details.
    if (const QString typed = detail.value_or(QString()).trimmed(); !typed.isEmpty()) {
        text += u" — "_s + typed;
    }
    return text;
}

// The parent owns the tile; with a null parent the caller has to.
QWidget* movementTypeTile(const MovementTypeLook& look, int size, QWidget* parent) {
    return new MovementTypeTile(look, size, parent);
}

}  // namespace tavik::stocks
