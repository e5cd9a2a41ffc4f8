/*
 * Draws the building blocks of the electronic piece's screens from the theme's colours and text
 * styles. The framed box and the pill paint themselves, while the field row and the sub-title are
 * layouts of labels filled once, in their constructors. The pill's size and its drawing are two
 * free functions, so a row that paints its own pills gets the same look as the widget. Both count
 * on the same paddings: a change in one has to be matched in the other.
 */
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"

#include "shared/components/wrap_label.h"
#include "shared/utils/painted_text.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

constexpr int kPastilleIcone = 12;

// A long unbroken value (an IBAN, an identifier) may break every four characters on a narrow
// screen: a zero-width space between the groups, invisible on a wide one.
QString valeurSecable(const QString& valeur) {
    constexpr qsizetype kLongueurInsecable = 16;
    QString out;
    out.reserve(valeur.size() + valeur.size() / 4);
    qsizetype suite = 0;
    for (const QChar ch : valeur) {
        suite = ch.isSpace() ? 0 : suite + 1;
        out.append(ch);
        if (suite > 0 && suite % 4 == 0) {
            out.append(QChar(0x200B));
        }
    }
    const QStringList mots = valeur.split(QChar(u' '));
    const bool long_ = std::any_of(mots.cbegin(), mots.cend(),
                                   [](const QString& mot) { return mot.size() > kLongueurInsecable; });
    return long_ ? out : valeur;
}

}  // namespace

PieceCadre::PieceCadre(QWidget* parent, int rayon, std::optional<QColor> fond)
    : QWidget(parent), rayon_(rayon), fond_(std::move(fond)) {}

void PieceCadre::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the 1-wide pen on the outer row of pixels, so the border stays
    // sharp and is not cut at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), rayon_, rayon_);
    if (fond_) {
        painter.fillPath(path, *fond_);
    }
    painter.setPen(QPen(colors(this).border, 1));
    painter.drawPath(path);
}

KitNotice* newPieceBandeau(KitIcon icon, const QString& texte, KitNotice::Kind kind, QWidget* parent,
                           QWidget* controle) {
    auto* bandeau = new KitNotice({.kind = kind,
                                   .icon = icon,
                                   .text = texte,
                                   .textSize = KitNotice::TextSize::medium,
                                   .radius = 10,
                                   .margins = {12, 10, 12, 10},
                                   .objectName = u"pieceBandeau"_s},
                                  parent);
    if (controle) {
        bandeau->addControl(controle);
    }
    return bandeau;
}

PieceChamp::PieceChamp(const QString& libelle, const std::optional<QString>& valeur, const QString& repli,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"pieceChamp"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, space::lineGap, 0, space::lineGap);
    row->setSpacing(space::s8);
    auto* label = new WrapLabel(libelle, this);
    label->setWordWrap(true);
    // A fixed width keeps the values of stacked rows aligned, whatever the length of their labels.
    label->setFixedWidth(132);
    t.bodySmall.withColor(c.textSecondary).applyTo(label);
    row->addWidget(label, 0, Qt::AlignTop);
    const bool vide = !valeur || valeur->trimmed().isEmpty();
    // The raw text is kept apart from the label's, which may hold zero-width spaces, so that
    // valeurAffichee() returns it without the added ones. Trimming serves only the blank test: a
    // value with outer spaces is kept as it is.
    valeurBrute_ = vide ? repli : *valeur;
    valeur_ = new WrapLabel(valeurSecable(valeurBrute_), this);
    valeur_->setObjectName(u"pieceChampValeur"_s);
    valeur_->setWordWrap(true);
    valeur_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    t.bodyMedium.withColor(vide ? c.textSecondary : c.textPrimary).applyTo(valeur_);
    row->addWidget(valeur_, 1);
}

QString PieceChamp::valeurAffichee() const {
    return valeurBrute_;
}

PieceSousTitre::PieceSousTitre(const QString& titre, const std::optional<QString>& note, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"pieceSousTitre"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::s8);
    auto* label = new QLabel(titre, this);
    t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(label);
    row->addWidget(label, 0, Qt::AlignBottom);
    if (note) {
        auto* texte = new WrapLabel(*note, this);
        texte->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(texte);
        row->addWidget(texte, 1, Qt::AlignBottom);
    } else {
        // With no note to take the spare width, the stretch keeps the title at the left.
        row->addStretch(1);
    }
}

PiecePastille::PiecePastille(const QString& libelle, const QColor& couleur, QWidget* parent,
                             std::optional<KitIcon> icone)
    : QWidget(parent), libelle_(libelle), couleur_(couleur), icone_(icone) {
    setObjectName(u"piecePastille"_s);
    setProperty("shownTexts", QStringList{libelle});
    setFont(textStyles(this).labelSmall.weight(700).font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A label 40 wide with an icon gives 40 + 16 + 16 = 72: 12 of icon and 4 of gap, then 8 of padding
// on each side.
QSize taillePastille(const QFont& font, const QString& libelle, bool avecIcone) {
    const QFontMetrics metrics(font);
    const int icone = avecIcone ? kPastilleIcone + 4 : 0;
    return {metrics.horizontalAdvance(libelle) + icone + 16, std::max(metrics.height(), kPastilleIcone) + 6};
}

void paintBadge(QPainter& painter, const QRect& box, const QFont& font, const QString& libelle,
                const QColor& couleur, std::optional<KitIcon> icone) {
    // The pen and the render hint are put back at the end, so a caller can go on painting its row
    // with the same painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fond = couleur;
    fond.setAlphaF(0.12F);
    QPainterPath path;
    path.addRoundedRect(QRectF(box), box.height() / 2.0, box.height() / 2.0);
    painter.fillPath(path, fond);
    int x = box.x() + 8;
    if (icone) {
        paintKitIcon(
            painter, *icone,
            QRectF(x, box.y() + (box.height() - kPastilleIcone) / 2.0, kPastilleIcone, kPastilleIcone),
            couleur);
        x += kPastilleIcone + 4;
    }
    painter.setPen(couleur);
    // QRect::right() is one less than the true edge, so taking 7 off leaves 8 of padding. In a box
    // 72 wide with an icon, the text starts 24 in and gets 71 - 24 - 7 = 40, exactly the label
    // width counted by taillePastille.
    paintText(painter, font, QRect(x, box.y(), box.right() - x - 7, box.height()),
              Qt::AlignVCenter | Qt::AlignLeft, libelle);
    painter.restore();
}

QSize PiecePastille::sizeHint() const {
    return taillePastille(font(), libelle_, icone_.has_value());
}

void PiecePastille::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBadge(painter, rect(), font(), libelle_, couleur_, icone_);
}

}  // namespace tavik::achats
