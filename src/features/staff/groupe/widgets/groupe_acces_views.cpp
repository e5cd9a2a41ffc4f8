#include "features/staff/groupe/widgets/groupe_acces_views.h"

#include "features/staff/groupe/utils/groupe_textes.h"
#include "features/staff/shell/utils/sidebar_names.h"
#include "shared/components/etablissement_pastille.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_icon.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace tavik::groupe {

using namespace Qt::StringLiterals;

namespace {

constexpr int kCellWidth = 156;
constexpr int kCellHeight = 34;
constexpr int kBlockIcon = 16;

struct IdentiteStyles {
    QFont nom;
    QFont email;
    QFont badge;
    QFont cellule;
    QFont celluleVide;
};

IdentiteStyles identiteStyles(const QWidget* context) {
    AppTextStyle nom = textStyles(context).bodyMedium.weight(600);
    nom.size = 14;
    return {nom.font(), textStyles(context).bodySmall.font(),
            textStyles(context).labelSmall.weight(600).font(),
            textStyles(context).bodySmall.weight(600).font(), textStyles(context).bodySmall.font()};
}

// Where the "account disabled" icon of a member's name sits, or an empty rect.
struct IdentiteLayout {
    QRect nom;
    QRect badge;
    QRect bloque;
    QRect email;
};

IdentiteLayout layoutIdentite(const GroupeMembre& membre, const QRect& box, const IdentiteStyles& s) {
    IdentiteLayout layout;
    const QFontMetrics nomMetrics(s.nom);
    const QFontMetrics badgeMetrics(s.badge);
    const bool avecEmail = membre.email.has_value() && !membre.email->isEmpty();
    const int lignes = nomMetrics.height() + (avecEmail ? QFontMetrics(s.email).height() + 2 : 0);
    const int top = box.top() + (box.height() - lignes) / 2;
    int reserve = 0;
    int badgeWidth = 0;
    if (membre.roleGroupe) {
        badgeWidth = badgeMetrics.horizontalAdvance(badgeRoleGroupe(*membre.roleGroupe)) + 16;
        reserve += badgeWidth + 6;
    }
    if (!membre.isActive) {
        reserve += kBlockIcon + 6;
    }
    const int nomWidth =
        std::min(nomMetrics.horizontalAdvance(membre.nomAffichage()) + 1, box.width() - reserve);
    layout.nom = QRect(box.left(), top, std::max(0, nomWidth), nomMetrics.height());
    int x = layout.nom.right() + 7;
    if (membre.roleGroupe) {
        const int h = badgeMetrics.height() + 4;
        layout.badge = QRect(x, layout.nom.center().y() - h / 2, badgeWidth, h);
        x = layout.badge.right() + 7;
    }
    if (!membre.isActive) {
        layout.bloque = QRect(x, layout.nom.center().y() - kBlockIcon / 2, kBlockIcon, kBlockIcon);
    }
    if (avecEmail) {
        layout.email =
            QRect(box.left(), layout.nom.bottom() + 3, box.width(), QFontMetrics(s.email).height());
    }
    return layout;
}

void paintIdentite(QPainter& painter, const GroupeMembre& membre, const IdentiteLayout& layout,
                   const IdentiteStyles& s, const AppColors& c) {
    painter.setFont(s.nom);
    painter.setPen(c.textPrimary);
    painter.drawText(
        layout.nom, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(s.nom).elidedText(membre.nomAffichage(), Qt::ElideRight, layout.nom.width()));
    if (membre.roleGroupe) {
        QPainterPath pill;
        pill.addRoundedRect(QRectF(layout.badge), layout.badge.height() / 2.0, layout.badge.height() / 2.0);
        painter.fillPath(pill, c.accentSoft);
        painter.setFont(s.badge);
        painter.setPen(c.accent);
        painter.drawText(layout.badge, Qt::AlignCenter, badgeRoleGroupe(*membre.roleGroupe));
    }
    if (!membre.isActive) {
        paintKitIcon(painter, KitIcon::minusCircle, QRectF(layout.bloque), c.textTertiary);
    }
    if (!layout.email.isEmpty()) {
        painter.setFont(s.email);
        painter.setPen(c.textSecondary);
        painter.drawText(
            layout.email, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(s.email).elidedText(*membre.email, Qt::ElideRight, layout.email.width()));
    }
}

void appendIdentiteTexts(QStringList& texts, const GroupeMembre& membre) {
    texts << membre.nomAffichage();
    if (membre.roleGroupe) {
        texts << badgeRoleGroupe(*membre.roleGroupe);
    }
    if (membre.email && !membre.email->isEmpty()) {
        texts << *membre.email;
    }
}

QString texteCellule(const GroupeMembre& membre, const QString& restoId) {
    const GroupeMembreLink* link = membre.linkPour(restoId);
    return link ? label(link->role) : u"—"_s;
}

bool tooltipBloque(QEvent* event, const QWidget* widget, const QList<QRect>& zones) {
    auto* help = static_cast<QHelpEvent*>(event);
    for (const QRect& zone : zones) {
        if (zone.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), u"Compte désactivé"_s, const_cast<QWidget*>(widget), zone);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

}  // namespace

EtatCellule etatCellule(const GroupeMembre& membre, const QString& restoId) {
    if (!membre.linkPour(restoId)) {
        return EtatCellule::sansLien;
    }
    return membre.idRestoActif == restoId ? EtatCellule::lienActif : EtatCellule::autreLien;
}

GroupeAccesGrid::GroupeAccesGrid(CelluleAction onCellule, QWidget* parent)
    : QWidget(parent), onCellule_(std::move(onCellule)) {
    setObjectName(u"groupeAccesGrid"_s);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Each cell a click opens is an element of its own, named by its member, its establishment and
    // its role; the arrows walk them, Space or Return opens one as a click does.
    setAccessibleItems(this, [this] {
        QList<AccessibleItem> cells;
        for (int m = 0; m < membres_.size(); ++m) {
            for (int e = 0; e < etablissements_.size(); ++e) {
                const GroupeMembre& membre = membres_.at(m);
                cells.append({.name = membre.nomAffichage() + u", "_s + etablissements_.at(e).nom + u" : "_s +
                                      texteCellule(membre, etablissements_.at(e).id),
                              .rect = cellRect(m, e),
                              .press = [this, m, e] {
                                  if (onCellule_) {
                                      onCellule_(m, e);
                                  }
                              }});
            }
        }
        return cells;
    });
    setAccessibleItemsKeyboard(this, [this] { update(); });
}

void GroupeAccesGrid::setData(QList<GroupeMembre> membres, QList<GroupeEtablissementRef> etablissements) {
    membres_ = std::move(membres);
    etablissements_ = std::move(etablissements);
    shownTexts_.clear();
    shownTexts_ << u"Membre"_s;
    for (const GroupeEtablissementRef& e : etablissements_) {
        shownTexts_ << e.nom;
    }
    for (const GroupeMembre& membre : membres_) {
        appendIdentiteTexts(shownTexts_, membre);
        for (const GroupeEtablissementRef& e : etablissements_) {
            shownTexts_ << texteCellule(membre, e.id);
        }
    }
    setFixedSize(sizeHint());
    update();
}

QSize GroupeAccesGrid::sizeHint() const {
    return {kMembreColumn + kEtablissementColumn * int(etablissements_.size()),
            kHeaderHeight + 1 + kRowHeight * int(membres_.size())};
}

QRect GroupeAccesGrid::cellRect(int membre, int etablissement) const {
    const QRect column(kMembreColumn + etablissement * kEtablissementColumn,
                       kHeaderHeight + 1 + membre * kRowHeight, kEtablissementColumn, kRowHeight);
    return QRect(column.center().x() - kCellWidth / 2, column.center().y() - kCellHeight / 2, kCellWidth,
                 kCellHeight);
}

void GroupeAccesGrid::paintEvent(QPaintEvent* event) {
    const AppColors& c = colors(this);
    const IdentiteStyles s = identiteStyles(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();

    const QFont enTete = textStyles(this).bodySmall.weight(600).font();
    const QFontMetrics enTeteMetrics(enTete);
    painter.setFont(enTete);
    painter.setPen(c.textSecondary);
    painter.drawText(QRect(16, 0, kMembreColumn - 24, kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     u"Membre"_s);
    for (int e = 0; e < etablissements_.size(); ++e) {
        const QRect box(kMembreColumn + e * kEtablissementColumn + 8, 0, kEtablissementColumn - 16,
                        kHeaderHeight);
        painter.drawText(box, Qt::AlignCenter,
                         enTeteMetrics.elidedText(etablissements_.at(e).nom, Qt::ElideRight, box.width()));
    }
    painter.setPen(c.divider);
    painter.drawLine(0, kHeaderHeight, width(), kHeaderHeight);

    const int first = std::max(0, (dirty.top() - kHeaderHeight - 1) / kRowHeight);
    const int last = std::min(int(membres_.size()) - 1, (dirty.bottom() - kHeaderHeight - 1) / kRowHeight);
    for (int m = first; m <= last; ++m) {
        const GroupeMembre& membre = membres_.at(m);
        const int top = kHeaderHeight + 1 + m * kRowHeight;
        paintIdentite(painter, membre,
                      layoutIdentite(membre, QRect(16, top, kMembreColumn - 28, kRowHeight), s), s, c);
        for (int e = 0; e < etablissements_.size(); ++e) {
            const QRect cell = cellRect(m, e);
            if (!cell.intersects(dirty)) {
                continue;
            }
            const EtatCellule etat = etatCellule(membre, etablissements_.at(e).id);
            QPainterPath path;
            addRounded(path, QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), radius::field);
            if (etat == EtatCellule::lienActif) {
                painter.fillPath(path, c.accentSoft);
            } else if (etat == EtatCellule::autreLien) {
                painter.fillPath(path, c.surfaceMuted);
            }
            painter.setPen(QPen(etat == EtatCellule::lienActif ? c.accent : c.border, 1));
            painter.drawPath(path);
            painter.setFont(etat == EtatCellule::sansLien ? s.celluleVide : s.cellule);
            painter.setPen(etat == EtatCellule::sansLien ? c.textTertiary : c.textPrimary);
            painter.drawText(cell.adjusted(6, 0, -6, 0), Qt::AlignCenter,
                             QFontMetrics(painter.font())
                                 .elidedText(texteCellule(membre, etablissements_.at(e).id), Qt::ElideRight,
                                             cell.width() - 12));
        }
    }
    if (const int current = accessibleCurrentItem(this); current >= 0 && showsFocusRing(this)) {
        const int columns = std::max(1, int(etablissements_.size()));
        painter.setPen(QPen(c.focusBorder, 2));
        painter.setBrush(Qt::NoBrush);
        drawRounded(painter, QRectF(cellRect(current / columns, current % columns)).adjusted(-2, -2, 2, 2),
                    radius::chip);
    }
}

void GroupeAccesGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    const int m = (at.y() - kHeaderHeight - 1) / kRowHeight;
    const int e = (at.x() - kMembreColumn) / kEtablissementColumn;
    if (at.y() <= kHeaderHeight || at.x() < kMembreColumn || m >= membres_.size() ||
        e >= etablissements_.size()) {
        return;
    }
    if (onCellule_) {
        onCellule_(m, e);
    }
}

bool GroupeAccesGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const IdentiteStyles s = identiteStyles(this);
        QList<QRect> zones;
        for (int m = 0; m < membres_.size(); ++m) {
            if (!membres_.at(m).isActive) {
                zones << layoutIdentite(
                             membres_.at(m),
                             QRect(16, kHeaderHeight + 1 + m * kRowHeight, kMembreColumn - 28, kRowHeight), s)
                             .bloque;
            }
        }
        return tooltipBloque(event, this, zones);
    }
    return QWidget::event(event);
}

GroupeMembreCard::GroupeMembreCard(int index, GroupeMembre membre,
                                   const QList<GroupeEtablissementRef>& etablissements,
                                   CelluleAction onCellule, QWidget* parent)
    : QWidget(parent),
      index_(index),
      membre_(std::move(membre)),
      etablissements_(etablissements),
      onCellule_(std::move(onCellule)) {
    setObjectName(u"groupeMembreCard"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kIdentiteHeight + kLineHeight * int(etablissements_.size()) + 8);
    setMinimumWidth(200);
    appendIdentiteTexts(shownTexts_, membre_);
    for (const GroupeEtablissementRef& e : etablissements_) {
        shownTexts_ << e.nom << texteCellule(membre_, e.id);
    }
    // Each establishment's line a tap opens is an element of its own, as in the desk's grid.
    setAccessibleItems(this, [this] {
        QList<AccessibleItem> lines;
        for (int e = 0; e < etablissements_.size(); ++e) {
            lines.append({.name = membre_.nomAffichage() + u", "_s + etablissements_.at(e).nom + u" : "_s +
                                  texteCellule(membre_, etablissements_.at(e).id),
                          .rect = lineRect(e),
                          .press = [this, e] {
                              if (onCellule_) {
                                  onCellule_(index_, e);
                              }
                          }});
        }
        return lines;
    });
    setAccessibleItemsKeyboard(this, [this] { update(); });
}

QRect GroupeMembreCard::lineRect(int etablissement) const {
    return QRect(1, kIdentiteHeight + etablissement * kLineHeight, width() - 2, kLineHeight);
}

void GroupeMembreCard::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    const IdentiteStyles s = identiteStyles(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    addRounded(frame, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
    painter.fillPath(frame, c.surface);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(frame);
    paintIdentite(painter, membre_, layoutIdentite(membre_, QRect(16, 0, width() - 32, kIdentiteHeight), s),
                  s, c);

    AppTextStyle nomStyle = textStyles(this).bodyMedium;
    nomStyle.size = 14;
    const QFont nomFont = nomStyle.font();
    const QFontMetrics nomMetrics(nomFont);
    for (int e = 0; e < etablissements_.size(); ++e) {
        const GroupeEtablissementRef& etablissement = etablissements_.at(e);
        const QRect line = lineRect(e).adjusted(15, 0, -15, 0);
        painter.setPen(c.divider);
        painter.drawLine(line.left(), line.top(), line.right(), line.top());
        const QRectF pastille(line.left(), line.center().y() - 14, 28, 28);
        paintEtablissementPastille(painter, pastille, etablissementMonogramme(etablissement.nom), this);
        const EtatCellule etat = etatCellule(membre_, etablissement.id);
        const QString role = texteCellule(membre_, etablissement.id);
        painter.setFont(etat == EtatCellule::sansLien ? s.celluleVide : s.cellule);
        const int roleWidth = QFontMetrics(painter.font()).horizontalAdvance(role) + 1;
        int right = line.right() - 24;  // the "more" icon
        paintKitIcon(painter, KitIcon::moreVertical,
                     QRectF(line.right() - 20, line.center().y() - 10, 20, 20), c.textSecondary);
        const QRect roleBox(right - roleWidth - 4, line.top(), roleWidth, line.height());
        painter.setPen(etat == EtatCellule::sansLien ? c.textTertiary : c.textPrimary);
        painter.drawText(roleBox, Qt::AlignRight | Qt::AlignVCenter, role);
        right = roleBox.left() - 8;
        if (membre_.idRestoActif == etablissement.id) {
            paintKitIcon(painter, KitIcon::locationSearch, QRectF(right - 18, line.center().y() - 9, 18, 18),
                         c.accent);
            right -= 24;
        }
        const QRect nomBox(int(pastille.right()) + 10, line.top(),
                           std::max(0, right - int(pastille.right()) - 10), line.height());
        painter.setFont(nomFont);
        painter.setPen(c.textPrimary);
        painter.drawText(nomBox, Qt::AlignLeft | Qt::AlignVCenter,
                         nomMetrics.elidedText(etablissement.nom, Qt::ElideRight, nomBox.width()));
    }
    if (const int current = accessibleCurrentItem(this); current >= 0 && showsFocusRing(this)) {
        painter.setPen(QPen(c.focusBorder, 2));
        painter.setBrush(Qt::NoBrush);
        drawRounded(painter, QRectF(lineRect(current)).adjusted(2, 2, -2, -2), radius::field);
    }
}

void GroupeMembreCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (int e = 0; e < etablissements_.size(); ++e) {
        if (lineRect(e).contains(event->position().toPoint())) {
            if (onCellule_) {
                onCellule_(index_, e);
            }
            return;
        }
    }
}

bool GroupeMembreCard::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        for (int e = 0; e < etablissements_.size(); ++e) {
            const QRect line = lineRect(e);
            if (membre_.idRestoActif == etablissements_.at(e).id && line.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), u"Établissement actif de cette personne"_s, this, line);
                return true;
            }
        }
        QList<QRect> zones;
        if (!membre_.isActive) {
            zones << layoutIdentite(membre_, QRect(16, 0, width() - 32, kIdentiteHeight),
                                    identiteStyles(this))
                         .bloque;
        }
        return tooltipBloque(event, this, zones);
    }
    return QWidget::event(event);
}

}  // namespace tavik::groupe
