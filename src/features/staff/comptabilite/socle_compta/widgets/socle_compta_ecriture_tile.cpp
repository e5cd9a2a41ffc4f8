#include "features/staff/comptabilite/socle_compta/widgets/socle_compta_ecriture_tile.h"

#include "core/utils/money.h"
#include "features/staff/comptabilite/socle_compta/utils/socle_compta_format.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/wrap_label.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {

namespace {

constexpr int kTileRadius = radius::tile;

QWidget* tileDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(u"ecritureDivider"_s);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setFixedHeight(1);
    return line;
}

// A wrapped text cut with an ellipsis after `lines` lines.
ElidedLabel* tileLines(const QString& text, int lines, const AppTextStyle& style, QWidget* parent) {
    auto* label = new ElidedLabel(text, lines, parent);
    label->setTextStyle(style);
    return label;
}

// The number yields its room to the chip beside it, down to its first characters and the
// ellipsis: cut further it would read as no number at all.
int identityMinimumWidth(const QFontMetrics& metrics, const QString& identity) {
    constexpr int kShownAtLeast = 3;
    if (identity.size() <= kShownAtLeast) {
        return metrics.horizontalAdvance(identity) + 1;
    }
    return metrics.horizontalAdvance(identity.left(kShownAtLeast) + u"…"_s) + 1;
}

}  // namespace

QString SocleComptaEcritureTile::styleSheetFor(const QWidget* context) {
    const AppColors& c = colors(context);
    return u"QWidget#ecritureDivider { background: %1; }"
           "QLabel#ecritureStatut { background: %2; color: %3; border-radius: " TAVIK_SHEET_RADIUS(field) "; padding: 2px 8px; }"
           "QLabel#ecritureBadge { background: %2; color: %3; border-radius: " TAVIK_SHEET_RADIUS(field) "; padding: 2px 8px; }"
           "QLabel#ecritureBadge[equilibree=\"false\"] { background: %4; color: %5; }"_s.arg(
               sheetColor(c.border), sheetColor(c.neutralFill), sheetColor(c.textPrimary),
               sheetColor(c.error), sheetColor(c.white));
}

SocleComptaEcritureTile::SocleComptaEcritureTile(EcritureJournal ecriture, Action contrePasser,
                                                 std::optional<QString> raison, bool enCours, QWidget* parent)
    : QWidget(parent), ecriture_(std::move(ecriture)), action_(std::move(contrePasser)) {
    setObjectName(u"socleComptaEcritureTile"_s);
    setProperty("ecritureId", ecriture_.id);
    const bool mobile = isMobile(this);
    auto* column = new QVBoxLayout(this);
    // A phone's narrow card keeps its width for the first line's date, number and chip.
    const int side = mobile ? 12 : 16;
    column->setContentsMargins(side, space::s14, side, space::s14);
    column->setSpacing(space::s10);
    header_ = buildHeader(mobile);
    column->addWidget(header_);
    divider_ = tileDivider(this);
    column->addWidget(divider_);
    auto* lignesSlot = new QVBoxLayout;
    lignesSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(lignesSlot);
    if (isOpen()) {
        lignes_ = buildLignes(mobile);
        lignesSlot->addWidget(lignes_);
    }
    setProperty("mobile", mobile);
    buildFooter(column, raison);
    setEnCours(enCours);
    refreshOpen();
}

bool SocleComptaEcritureTile::isOpen() const {
    return choixOuvert_.value_or(!ecriture_.estEquilibree());
}

void SocleComptaEcritureTile::toggle() {
    setOpenChoice(!isOpen());
    Q_EMIT openChosen(isOpen());
}

void SocleComptaEcritureTile::setOpenChoice(bool open) {
    choixOuvert_ = open;
    if (isOpen() && !lignes_) {
        // Lines are built the first time they show: most cards stay closed.
        lignes_ = buildLignes(property("mobile").toBool());
        auto* column = static_cast<QVBoxLayout*>(layout());
        column->insertWidget(column->indexOf(divider_) + 1, lignes_);
    }
    refreshOpen();
}

void SocleComptaEcritureTile::refreshOpen() {
    const bool open = isOpen();
    divider_->setVisible(open);
    if (lignes_) {
        lignes_->setVisible(open);
    }
    fleche_->setPixmap(
        kitIconPixmap(open ? KitIcon::chevronUp : KitIcon::chevronDown, 20, colors(this).textSecondary));
    fleche_->setAccessibleName(open ? u"Replier"_s : u"Déplier"_s);
    setAccessibleExpanded(header_, open);
}

QWidget* SocleComptaEcritureTile::buildHeader(bool mobile) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* header = new QWidget(this);
    header->setObjectName(u"ecritureHeader"_s);
    header->setCursor(Qt::PointingHandCursor);
    header->installEventFilter(this);
    // Unfolded and folded from the keyboard as by a click; a screen reader says which.
    makeAccessiblePress(header, [this] { toggle(); });
    showKeyboardRing(header, radius::field);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s6);
    auto* line = new QHBoxLayout;
    line->setSpacing(mobile ? space::s8 : space::s12);
    column->addLayout(line);

    auto* left = new QVBoxLayout;
    left->setSpacing(space::s4);
    auto* first = new QHBoxLayout;
    first->setSpacing(mobile ? space::s6 : space::s8);
    QLabel* date = kitLabel(dateFr(ecriture_.dateEcriture.toLocalTime().date(), mobile),
                            t.bodySmall.withColor(c.textSecondary), header, LabelWrap::oneLine);
    auto* identite = tileLines(libelleIdentiteEcriture(ecriture_), 1,
                               t.bodyMedium.weight(700).withColor(c.textPrimary), header);
    identite->setObjectName(u"ecritureIdentite"_s);
    identite->setMinimumWidth(identityMinimumWidth(identite->fontMetrics(), identite->text()));
    QLabel* chip = nullptr;
    if (ecriture_.statut != StatutEcriture::validee) {
        chip = kitLabel(libelle(ecriture_.statut), t.labelSmall.weight(600), header, LabelWrap::oneLine);
        chip->setObjectName(u"ecritureStatut"_s);
    }
    if (mobile) {
        // A phone's card gives the number its line's room whole ("VE-REMB-2026-0046", not
        // "VE-…"): the date and the chip go under it.
        first->addWidget(identite);
        first->addStretch(1);
        left->addLayout(first);
        auto* second = new QHBoxLayout;
        second->setSpacing(space::s6);
        second->addWidget(date);
        if (chip != nullptr) {
            second->addWidget(chip, 0, Qt::AlignVCenter);
        }
        second->addStretch(1);
        left->addLayout(second);
    } else {
        first->addWidget(date);
        first->addWidget(identite);
        if (chip != nullptr) {
            first->addWidget(chip, 0, Qt::AlignVCenter);
        }
        // The chip follows the number; the room left over goes after both.
        first->addStretch(1);
        left->addLayout(first);
    }
    left->addWidget(tileLines(ecriture_.libelle, 2, t.bodyMedium.withColor(c.textPrimary), header));
    if (!mobile && ecriture_.pieceReference && !ecriture_.pieceReference->isEmpty()) {
        left->addWidget(tileLines(u"Pièce "_s + *ecriture_.pieceReference, 1,
                                  t.bodySmall.withColor(c.textSecondary), header));
    }
    line->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(space::s4);
    auto* montant = kitLabel(formatCentimesEuros(ecriture_.totalDebitCentimes()) + u" €"_s,
                             t.bodyLarge.weight(700).withColor(c.textPrimary), header, LabelWrap::oneLine);
    montant->setObjectName(u"ecritureMontant"_s);
    right->addWidget(montant, 0, Qt::AlignRight);
    const bool equilibree = ecriture_.estEquilibree();
    auto* badge = kitLabel(equilibree ? u"Équilibrée"_s : u"Déséquilibrée"_s, t.labelSmall.weight(600),
                           header, LabelWrap::oneLine);
    badge->setObjectName(u"ecritureBadge"_s);
    badge->setProperty("equilibree", equilibree);
    right->addWidget(badge, 0, Qt::AlignRight);
    right->addStretch(1);
    line->addLayout(right);

    fleche_ = new QLabel(header);
    fleche_->setObjectName(u"ecritureFleche"_s);
    line->addWidget(fleche_, 0, Qt::AlignTop);

    if (!equilibree) {
        auto* desequilibre = new WrapLabel(messageDesequilibre(ecriture_), header);
        desequilibre->setObjectName(u"ecritureDesequilibre"_s);
        desequilibre->setWordWrap(true);
        t.bodySmall.weight(600).withColor(c.error).applyTo(desequilibre);
        column->addWidget(desequilibre);
    }
    return header;
}

QWidget* SocleComptaEcritureTile::buildLignes(bool mobile) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* table = new QWidget(this);
    table->setObjectName(u"ecritureLignes"_s);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(space::s12);
    grid->setVerticalSpacing(space::s6);
    // Columns: account, label (wide screens only), debit, credit.
    const int debitColumn = mobile ? 1 : 2;
    const int creditColumn = debitColumn + 1;
    grid->setColumnStretch(0, mobile ? 3 : 2);
    if (!mobile) {
        grid->setColumnStretch(1, 4);
    }
    grid->setColumnStretch(debitColumn, 2);
    grid->setColumnStretch(creditColumn, 2);

    const AppTextStyle caption = t.labelSmall.weight(600).withColor(c.textSecondary);
    int row = 0;
    grid->addWidget(kitLabel(u"COMPTE"_s, caption, table, LabelWrap::oneLine), row, 0);
    if (!mobile) {
        grid->addWidget(kitLabel(u"LIBELLÉ"_s, caption, table, LabelWrap::oneLine), row, 1);
    }
    grid->addWidget(kitLabel(u"DÉBIT"_s, caption, table, LabelWrap::oneLine), row, debitColumn,
                    Qt::AlignRight);
    grid->addWidget(kitLabel(u"CRÉDIT"_s, caption, table, LabelWrap::oneLine), row, creditColumn,
                    Qt::AlignRight);
    ++row;

    const AppTextStyle montant = t.bodySmall.withColor(c.textPrimary);
    for (const LigneEcriture& ligne : ecriture_.lignes) {
        grid->addWidget(kitLabel(ligne.compteNum, t.bodySmall.weight(600).withColor(c.textPrimary), table,
                                 LabelWrap::oneLine),
                        row, 0, Qt::AlignTop);
        const QString libelleLigne = ligne.libelleLigne.value_or(QString());
        if (!mobile) {
            grid->addWidget(tileLines(libelleLigne.isEmpty() ? u"—"_s : libelleLigne, 2,
                                      t.bodySmall.withColor(c.textPrimary), table),
                            row, 1, Qt::AlignTop);
        }
        grid->addWidget(kitLabel(formatCentimesEuros(montantEnCentimes(ligne.debit), true), montant, table,
                                 LabelWrap::oneLine),
                        row, debitColumn, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(kitLabel(formatCentimesEuros(montantEnCentimes(ligne.credit), true), montant, table,
                                 LabelWrap::oneLine),
                        row, creditColumn, Qt::AlignRight | Qt::AlignTop);
        ++row;
        if (mobile && !libelleLigne.isEmpty()) {
            grid->addWidget(tileLines(libelleLigne, 3, t.bodySmall.withColor(c.textSecondary), table), row, 0,
                            1, 3);
            ++row;
        }
    }
    grid->addWidget(tileDivider(table), row, 0, 1, creditColumn + 1);
    ++row;
    const AppTextStyle total = t.bodySmall.weight(700).withColor(c.textPrimary);
    grid->addWidget(kitLabel(u"Total"_s, total, table, LabelWrap::oneLine), row, 0);
    auto* totalDebit = kitLabel(formatCentimesEuros(ecriture_.totalDebitCentimes()) + u" €"_s, total, table,
                                LabelWrap::oneLine);
    totalDebit->setObjectName(u"ecritureTotalDebit"_s);
    grid->addWidget(totalDebit, row, debitColumn, Qt::AlignRight);
    auto* totalCredit = kitLabel(formatCentimesEuros(ecriture_.totalCreditCentimes()) + u" €"_s, total, table,
                                 LabelWrap::oneLine);
    totalCredit->setObjectName(u"ecritureTotalCredit"_s);
    grid->addWidget(totalCredit, row, creditColumn, Qt::AlignRight);
    return table;
}

void SocleComptaEcritureTile::buildFooter(QVBoxLayout* column, const std::optional<QString>& raison) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (!action_ && (!raison || raison->isEmpty())) {
        column->addSpacing(space::s2);
        return;
    }
    column->addWidget(tileDivider(this));
    if (!action_) {
        auto* texte = new WrapLabel(*raison, this);
        texte->setObjectName(u"ecritureRaison"_s);
        texte->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(texte);
        column->addWidget(texte);
        return;
    }
    auto* note = new WrapLabel(
        u"Une erreur ? Une écriture ne s’efface pas : elle se contre-passe (l’originale "
        u"reste, une écriture inverse s’ajoute)."_s,
        this);
    note->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(note);
    column->addWidget(note);
    contrePasser_ = new KitButton(u"Contre-passer"_s, this);
    contrePasser_->setObjectName(u"ecritureContrePasser"_s);
    TavikButtonStyles::standard().applyTo(contrePasser_, ButtonKind::outlined);
    // The ring takes the icon's place while the reversal runs.
    auto* inside = new QHBoxLayout(contrePasser_);
    inside->setContentsMargins(space::s20, 0, 0, 0);
    spinner_ = new Spinner(16, 2.0, contrePasser_);
    spinner_->setColor(c.textSecondary);
    inside->addWidget(spinner_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    inside->addStretch(1);
    connect(contrePasser_, &QPushButton::clicked, this, [this] {
        if (action_) {
            action_();
        }
    });
    column->addWidget(contrePasser_, 0, Qt::AlignLeft);
}

void SocleComptaEcritureTile::setEnCours(bool enCours) {
    if (!contrePasser_) {
        return;
    }
    const AppColors& c = colors(this);
    // A blank icon keeps the caption in place while the ring turns where the icon was.
    QPixmap blank(18, 18);
    blank.fill(Qt::transparent);
    contrePasser_->setIcon(enCours ? QIcon(blank)
                                   : kitIconForButton(KitIcon::swapVertical, 18, c.primary, c.textTertiary));
    contrePasser_->setIconSize(QSize(18, 18));
    // A focused button turned off hands the focus on to the next control of the page, and the
    // scrolling list follows it to the next card: the card holds the focus while its reversal is
    // sent, and gives it back to the button afterwards.
    if (enCours && contrePasser_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    contrePasser_->setEnabled(!enCours);
    if (!enCours && hasFocus()) {
        contrePasser_->setFocus(Qt::OtherFocusReason);
    }
    spinner_->setVisible(enCours);
}

bool SocleComptaEcritureTile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && header_->rect().contains(mouse->position().toPoint())) {
            toggle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SocleComptaEcritureTile::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool equilibree = ecriture_.estEquilibree();
    const qreal width = equilibree ? 1.0 : 1.5;
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(equilibree ? c.border : c.error, width));
    painter.setBrush(c.surfaceRaised);
    painter.drawRoundedRect(box, kTileRadius, kTileRadius);
}

}  // namespace tavik::comptabilite
