#include "features/staff/comptabilite/widgets/etat_table_row.h"

#include "shared/components/kit_accessible.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tavik::comptabilite {

namespace {

constexpr int kMargeX = 16;
constexpr int kMargeY = 12;
constexpr int kEcartColonnes = 12;
constexpr int kHauteurEntete = 45;
// The widths a row's cut lines are remembered for: its width, its hint's and
// its minimum's, and one more while the window is resized.
constexpr qsizetype kLargeursRetenues = 4;
// A line wide enough for any text of a row: its width on one line.
constexpr qreal kLargeurSansLimite = 1e6;

struct PoliceRole {
    QFont font;
    QColor couleur;
    int maxLignes;
};

PoliceRole policeDe(const QWidget* w, EtatTableRow::Role role) {
    const AppColors& c = colors(w);
    const AppTextStyles& t = textStyles(w);
    switch (role) {
        case EtatTableRow::Role::cle:
            return {t.bodyMedium.weight(700).font(), c.textPrimary, 1};
        case EtatTableRow::Role::libelle:
            return {t.bodySmall.font(), c.textSecondary, 2};
        case EtatTableRow::Role::note:
            return {t.bodySmall.font(), c.textSecondary, 2};
        case EtatTableRow::Role::entete: {
            QFont f = t.labelSmall.weight(600).font();
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
            return {f, c.textSecondary, 2};
        }
    }
    return {t.bodySmall.font(), c.textSecondary, 1};
}

QFont policeMontant(const QWidget* w, const EtatTableRow::Montant& m) {
    if (m.entete) {
        return policeDe(w, EtatTableRow::Role::entete).font;
    }
    return textStyles(w).bodyMedium.weight(m.fort ? 600 : 400).font();
}

// The width `texte` takes on one line in `font`.
qreal largeurNaturelle(const QString& texte, const QFont& font) {
    QTextLayout layout(texte, font);
    layout.beginLayout();
    QTextLine ligne = layout.createLine();
    qreal largeur = 0;
    if (ligne.isValid()) {
        ligne.setLineWidth(kLargeurSansLimite);
        largeur = ligne.naturalTextWidth();
    }
    layout.endLayout();
    return largeur;
}

// The text in at most `maxLignes` lines of `largeur`, the last one cut with an
// ellipsis. A text of one line narrower than the box by a pixel stands as it
// is, without a layout (`naturelle`, its width on one line, is measured once
// per row).
QStringList couper(const QString& texte, const QFont& font, int largeur, int maxLignes, qreal naturelle) {
    QStringList lignes;
    if (texte.isEmpty() || largeur <= 0) {
        return lignes;
    }
    if (naturelle + 1 <= largeur && !texte.contains(QChar::LineSeparator) && !texte.contains(u'\n')) {
        lignes.append(texte.trimmed());
        return lignes;
    }
    const QFontMetrics fm(font);
    QTextLayout layout(texte, font);
    layout.beginLayout();
    for (QTextLine ligne = layout.createLine(); ligne.isValid(); ligne = layout.createLine()) {
        ligne.setLineWidth(largeur);
        if (lignes.size() == maxLignes - 1) {
            // The last line allowed takes the rest, cut with an ellipsis when it does
            // not fit.
            lignes.append(fm.elidedText(texte.mid(ligne.textStart()).trimmed(), Qt::ElideRight, largeur));
            break;
        }
        lignes.append(texte.mid(ligne.textStart(), ligne.textLength()).trimmed());
    }
    layout.endLayout();
    return lignes;
}

}  // namespace

struct EtatTableRow::Mise {
    struct Bloc {
        QStringList lignes;
        QFont font;
        QColor couleur;
        QString badge;
    };
    int largeur = -1;
    QList<Bloc> blocs;
    int largeurCompte = 0;
    int largeurMontant = 0;
    int hauteur = 0;
};

EtatTableRow::EtatTableRow(Contenu contenu, bool cliquable, QWidget* parent)
    : QWidget(parent), contenu_(std::move(contenu)), cliquable_(cliquable) {
    setObjectName(contenu_.enTete ? QStringLiteral("etatTableHeading") : QStringLiteral("etatTableRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (cliquable_) {
        setCursor(Qt::PointingHandCursor);
    }
    QStringList textes;
    for (const Ligne& l : contenu_.lignes) {
        textes.append(l.texte);
        if (!l.badge.isEmpty()) {
            textes.append(l.badge);
        }
    }
    for (const Montant& m : contenu_.montants) {
        textes.append(m.texte);
        if (!m.mot.isEmpty()) {
            textes.append(m.mot);
        }
    }
    textes.removeAll(QString());
    setProperty("shownTexts", textes);
    if (cliquable_) {
        // Opened from the keyboard as by a click, read as the texts it paints.
        setAccessibleName(textes.join(QStringLiteral(", ")));
        makeAccessiblePress(this, [this] { Q_EMIT activated(); });
        showKeyboardRing(this, radius::field);
    }
}

const EtatTableRow::Mise& EtatTableRow::layOut(int width) const {
    for (const std::shared_ptr<Mise>& connue : mises_) {
        if (connue->largeur == width) {
            return *connue;
        }
    }
    if (mises_.size() >= kLargeursRetenues) {
        mises_.removeFirst();
    }
    mises_.append(std::make_shared<Mise>());
    Mise& mise = *mises_.last();
    mise.largeur = width;
    const int colonnes = contenu_.montants.size();
    const int poids = kPoidsCompte + kPoidsMontant * colonnes;
    const int utile = std::max(0, width - 2 * kMargeX - kEcartColonnes * colonnes);
    mise.largeurMontant = colonnes == 0 ? 0 : utile * kPoidsMontant / poids;
    mise.largeurCompte = utile - mise.largeurMontant * colonnes;
    mesures_.resize(contenu_.lignes.size());
    int hauteurCompte = 0;
    for (qsizetype i = 0; i < contenu_.lignes.size(); ++i) {
        const Ligne& l = contenu_.lignes.at(i);
        const PoliceRole p = policeDe(this, l.role);
        const QFontMetrics fm(p.font);
        Mesure& mesure = mesures_[i];
        if (!mesure.mesuree || mesure.font != p.font) {
            mesure = {p.font, largeurNaturelle(l.texte, p.font),
                      l.badge.isEmpty() ? 0 : fm.horizontalAdvance(l.badge) + 20, true};
        }
        Mise::Bloc bloc{
            couper(l.texte, p.font, mise.largeurCompte - mesure.badge, p.maxLignes, mesure.naturelle), p.font,
            p.couleur, l.badge};
        hauteurCompte += static_cast<int>(bloc.lignes.size()) * fm.height() + 2;
        mise.blocs.append(bloc);
    }
    int hauteurMontants = 0;
    for (const Montant& m : contenu_.montants) {
        int h = QFontMetrics(policeMontant(this, m)).height();
        if (!m.mot.isEmpty()) {
            h += QFontMetrics(policeDe(this, Role::libelle).font).height() + 2;
        }
        hauteurMontants = std::max(hauteurMontants, h);
    }
    mise.hauteur = std::max(hauteurCompte, hauteurMontants) + 2 * kMargeY;
    if (contenu_.enTete) {
        mise.hauteur = std::max(mise.hauteur, kHauteurEntete);
    }
    return mise;
}

int EtatTableRow::heightForWidth(int width) const {
    return layOut(width).hauteur;
}

QSize EtatTableRow::sizeHint() const {
    return {600, heightForWidth(600)};
}

QSize EtatTableRow::minimumSizeHint() const {
    return {0, heightForWidth(std::max(width(), 320))};
}

void EtatTableRow::paintEvent(QPaintEvent*) {
    const Mise& mise = layOut(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    const int hauteurContenu = [&] {
        int h = 0;
        for (const Mise::Bloc& b : mise.blocs) {
            h += static_cast<int>(b.lignes.size()) * QFontMetrics(b.font).height() + 2;
        }
        return h;
    }();
    int y = contenu_.enTete ? (height() - hauteurContenu) / 2 : kMargeY;
    for (const Mise::Bloc& bloc : mise.blocs) {
        const QFontMetrics fm(bloc.font);
        painter.setFont(bloc.font);
        for (const QString& ligne : bloc.lignes) {
            painter.setPen(bloc.couleur);
            const QRect zone(kMargeX, y, mise.largeurCompte, fm.height());
            painter.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter, ligne);
            if (!bloc.badge.isEmpty()) {
                const QFont petit = textStyles(this).labelSmall.weight(600).font();
                const QFontMetrics pm(petit);
                const int x = kMargeX + fm.horizontalAdvance(ligne) + 8;
                const QRectF cadre(x, y + (fm.height() - pm.height() - 4) / 2.0,
                                   pm.horizontalAdvance(bloc.badge) + 12, pm.height() + 4);
                painter.setPen(QPen(c.border, 1));
                painter.setBrush(Qt::NoBrush);
                drawRounded(painter, cadre.adjusted(0.5, 0.5, -0.5, -0.5), radius::inset);
                painter.setFont(petit);
                painter.setPen(c.textSecondary);
                painter.drawText(cadre, Qt::AlignCenter, bloc.badge);
                painter.setFont(bloc.font);
            }
            y += fm.height();
        }
        y += 2;
    }
    int x = kMargeX + mise.largeurCompte;
    for (const Montant& m : contenu_.montants) {
        x += kEcartColonnes;
        const QFont font = policeMontant(this, m);
        const QFontMetrics fm(font);
        const int haut = contenu_.enTete ? (height() - fm.height()) / 2 : kMargeY;
        painter.setFont(font);
        painter.setPen(m.entete ? c.textSecondary : c.textPrimary);
        painter.drawText(QRect(x, haut, mise.largeurMontant, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                         fm.elidedText(m.texte, Qt::ElideLeft, mise.largeurMontant));
        if (!m.mot.isEmpty()) {
            const PoliceRole p = policeDe(this, Role::libelle);
            const QFontMetrics pm(p.font);
            painter.setFont(p.font);
            painter.setPen(p.couleur);
            painter.drawText(QRect(x, haut + fm.height() + 2, mise.largeurMontant, pm.height()),
                             Qt::AlignRight | Qt::AlignVCenter,
                             pm.elidedText(m.mot, Qt::ElideRight, mise.largeurMontant));
        }
        x += mise.largeurMontant;
    }
}

void EtatTableRow::mouseReleaseEvent(QMouseEvent* event) {
    if (cliquable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT activated();
    }
    QWidget::mouseReleaseEvent(event);
}

void EtatTableRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::PaletteChange) {
        mises_.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

}  // namespace tavik::comptabilite

namespace tavik::comptabilite {

EtatTableBox::EtatTableBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("etatTable"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, space::hairline, 0, space::hairline);
    column->setSpacing(space::hairline);
}

void EtatTableBox::add(QWidget* ligne) {
    layout()->addWidget(ligne);
}

void EtatTableBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& c = colors(this);
    QPainterPath cadre;
    addRounded(cadre, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel);
    painter.fillPath(cadre, c.surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto diviser = [&](int bas) { painter.fillRect(QRect(1, bas + 1, width() - 2, 1), c.divider); };
    QLayout* column = layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget* ligne = column->itemAt(i)->widget();
        if (!ligne || !ligne->isVisible()) {
            continue;
        }
        // A long table's rows come in a lazy column: a divider under each row
        // built.
        if (auto* lignes = qobject_cast<LazyColumn*>(ligne)) {
            for (int j = 0; j + 1 < lignes->count(); ++j) {
                if (QWidget* rangee = lignes->rowAt(j)) {
                    diviser(lignes->y() + rangee->geometry().bottom());
                }
            }
        }
        if (i + 1 < column->count()) {
            diviser(ligne->geometry().bottom());
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(cadre);
}

}  // namespace tavik::comptabilite
