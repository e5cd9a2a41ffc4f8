/*
 * Builds the two modal contents of the duplicate flow: the sheet that compares a purchase with its
 * candidates, and the dialog shown after a payment. The sheet makes one card per candidate, with
 * the purchase's values in the middle column and the candidate's on the right. Nothing is carried
 * out here: a button closes the modal with a value, and the coroutine that opened it acts on that
 * value. A card returns the outcome together with its candidate, the payment dialog a bool, and
 * "Fermer" nothing. The types passed on closing must therefore match those the callers await.
 */
#include "features/staff/achats/factures/widgets/doublon/doublon_comparaison_sheet.h"

#include "core/utils/money.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/widgets/doublon/doublon_ui.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// The half-pixel inset centres the 1-pixel border on pixel centres: in a widget 100 wide the
// outline runs from 0.5 to 99.5 and its stroke covers 0 to 1 and 99 to 100. Without it half the
// stroke would fall outside the widget and be clipped. Colours are read at each paint, not kept.
void paintCard(QWidget* w, int radius) {
    const AppColors& c = colors(w);
    QPainter painter(w);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    painter.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

class ComparaisonCard : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override { paintCard(this, 18); }
};

QString montantTexte(const QString& stored) {
    return formatPriceDoubleToFrench(montantAchat(stored));
}

// Turns blank text into no value, so that "   " is shown as "Non renseigné" like a missing field.
// Text that has content is returned as it came, untrimmed.
std::optional<QString> renseigne(const std::optional<QString>& value) {
    if (!value || value->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return value;
}

QPushButton* bouton(QWidget* parent, const QString& label, KitIcon icon, ButtonKind kind,
                    const QString& name) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    // The icon is a pixmap coloured once, when the button is built: white for the filled kind, the
    // primary text colour for the others.
    button->setIcon(kitIconPixmap(
        icon, 16, kind == ButtonKind::filled ? colors(parent).white : colors(parent).textPrimary));
    TavikButtonStyles::small().applyTo(button, kind);
    return button;
}

// Builds one candidate's card: score and kind, the reason if there is one, the comparison grid,
// then the decisions. f and m are read during the call; what the buttons need later is copied into
// their handlers.
QWidget* carteComparaison(QWidget* sheet, const Facture& f, const DoublonMatch& m, bool lierPossible) {
    const AppColors& c = colors(sheet);
    const AppTextStyles& t = textStyles(sheet);
    auto* card = new ComparaisonCard(sheet);
    card->setObjectName(u"comparaison_"_s + m.id);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s8);
    auto* head = new QHBoxLayout;
    auto* score = new QLabel(doublonScoreTexte(m.score), card);
    t.bodyMedium.weight(700).withColor(c.warningText).applyTo(score);
    head->addWidget(score, 1);
    auto* kind = new QLabel(doublonCibleLibelle(m.kind), card);
    t.bodySmall.withColor(c.textSecondary).applyTo(kind);
    head->addWidget(kind);
    column->addLayout(head);
    if (!m.motif.trimmed().isEmpty()) {
        auto* motif = new WrapLabel(m.motif, card);
        motif->setWordWrap(true);
        t.bodySmall.withColor(c.textPrimary).applyTo(motif);
        column->addWidget(motif);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(space::s8);
    grid->setVerticalSpacing(space::s4);
    grid->setColumnMinimumWidth(0, 96);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The colour follows the presence of a value, not its text: a missing one gets the placeholder
    // in the tertiary colour. It expects blanks to have been turned into nullopt beforehand, which
    // ligne does with renseigne().
    const auto valeur = [&](const std::optional<QString>& text, bool fort) {
        auto* label = new WrapLabel(text.value_or(u"Non renseigné"_s), card);
        label->setWordWrap(true);
        AppTextStyle style = fort ? t.bodySmall.weight(700) : t.bodySmall;
        style.withColor(text ? c.textPrimary : c.textTertiary).applyTo(label);
        return label;
    };
    // Shared by reference with ligne, which advances it after each row, so the order of the calls
    // below is the order on screen.
    int row = 0;
    const auto ligne = [&](const QString& label, const std::optional<QString>& ici,
                           const std::optional<QString>& la, bool fort = false) {
        auto* caption = new QLabel(label, card);
        caption->setFixedWidth(96);
        t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(caption);
        grid->addWidget(caption, row, 0, Qt::AlignTop);
        grid->addWidget(valeur(renseigne(ici), fort), row, 1);
        grid->addWidget(valeur(renseigne(la), fort), row, 2);
        ++row;
    };
    ligne(u"Fournisseur"_s, f.fournisseurNom, m.fournisseurNom);
    ligne(u"Numéro"_s, f.numeroFacture, m.numeroFacture);
    ligne(u"Date"_s, dateDoublonFr(f.dateHeure), dateDoublonFr(m.dateFacture));
    // No candidate value is passed for this row or the VAT row, so the right column reads "Non
    // renseigné" in both. The total including tax is the amount that can be compared, and it is
    // set in bold.
    ligne(u"Total HT"_s, montantTexte(f.montantHt), std::nullopt);
    ligne(u"TVA"_s, montantTexte(f.montantTvaDeductible), std::nullopt);
    ligne(u"Total TTC"_s, montantTexte(f.montantTtc),
          m.montantTtc ? std::optional(formatPriceDoubleToFrench(*m.montantTtc)) : std::nullopt, true);
    ligne(u"Statut"_s, f.statut, m.statut);
    column->addLayout(grid);
    // One decision per line: the three fit a phone as well as the dialog.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(space::s8);
    buttons->setAlignment(Qt::AlignLeft);
    // Makes the click handler for one outcome. The card pointer and the candidate are captured by
    // value, because the handler runs long after this function and its reference m are gone.
    // Closing from the card passes the outcome and its candidate together, so the caller knows
    // which of several cards was used.
    const auto choisir = [card, m](DoublonIssue issue) {
        return [card, m, issue] { closeTavikModal(card, DoublonComparaisonChoix{issue, m}); };
    };
    auto* ouvrir =
        bouton(card, u"Ouvrir l’autre pièce"_s, KitIcon::openInNew, ButtonKind::outlined, u"doublonOuvrir"_s);
    QObject::connect(ouvrir, &QPushButton::clicked, card, choisir(DoublonIssue::ouvrir));
    buttons->addWidget(ouvrir);
    // Both conditions are needed: lierPossible speaks for the purchase, the kind for this
    // candidate. matchDoublon() uses the candidate's id as a purchase id, which an e-invoice's id
    // is not.
    if (lierPossible && m.kind == AchatDoublonCibleType::achat) {
        auto* lier = bouton(card, u"Lier à la facture existante"_s, KitIcon::link, ButtonKind::filled,
                            u"doublonLier"_s);
        QObject::connect(lier, &QPushButton::clicked, card, choisir(DoublonIssue::lier));
        buttons->addWidget(lier);
    }
    // Offered for every kind of candidate, including the unknown one, for which ecarterDoublon()
    // answers with a message instead of a request.
    auto* ecarter =
        bouton(card, u"Ce n’est pas un doublon"_s, KitIcon::close, ButtonKind::text, u"doublonEcarter"_s);
    QObject::connect(ecarter, &QPushButton::clicked, card, choisir(DoublonIssue::ecarter));
    buttons->addWidget(ecarter);
    column->addLayout(buttons);
    return card;
}

}  // namespace

// The switch has no default, so compilers that check enum switches can point out a kind added
// later. Until it is handled, such a kind gets the neutral label at the end.
QString doublonCibleLibelle(AchatDoublonCibleType kind) {
    switch (kind) {
        case AchatDoublonCibleType::achat:
            return u"Facture déjà enregistrée"_s;
        case AchatDoublonCibleType::einvoice:
            return u"Facture électronique reçue"_s;
        case AchatDoublonCibleType::unknown:
            break;
    }
    return u"Autre pièce"_s;
}

std::optional<QString> dateDoublonFr(const std::optional<PreciseDateTime>& date) {
    if (!date) {
        return std::nullopt;
    }
    // The conversion to local time comes before the formatting because it can change the day:
    // 23:30 UTC on 31/12/2024 reads 01/01/2025 in a UTC+1 zone.
    return date->moment().toLocalTime().toString(u"dd/MM/yyyy"_s);
}

// The purchase and the candidates are read during construction and no reference to them is kept,
// so the caller's objects need not outlive the sheet.
DoublonComparaisonSheet::DoublonComparaisonSheet(const Facture& f, const QList<DoublonMatch>& matches,
                                                 bool lierPossible, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"doublonComparaisonSheet"_s);
    setMaximumWidth(640);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    auto* title = new QLabel(u"Est-ce la même facture ?"_s, this);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);
    auto* intro = new WrapLabel(
        u"Comparez les deux pièces avant de trancher. Un doublon légitime existe : rien n’est bloqué."_s,
        this);
    intro->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(intro);
    column->addWidget(intro);
    auto* scroll = verticalScrollArea(this);
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(space::s16);
    // Cards follow the order of matches, with no sorting or filtering. An empty list would leave
    // an empty scroll area; ouvrirComparaisonDoublon() stops before that case.
    for (const DoublonMatch& m : matches) {
        cards->addWidget(carteComparaison(list, f, m, lierPossible));
    }
    cards->addStretch(1);
    scroll->setWidget(list);
    // The scroll area alone takes the spare height, so a long list scrolls between the title and
    // "Fermer" instead of pushing the button out of view.
    column->addWidget(scroll, 1);
    auto* fermer = new QPushButton(u"Fermer"_s, this);
    fermer->setObjectName(u"doublonFermer"_s);
    TavikButtonStyles::standard().applyTo(fermer, ButtonKind::outlined);
    // Closing without a value gives the caller an empty optional, which it reads as no decision.
    connect(fermer, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    column->addWidget(fermer);
}

void DoublonComparaisonSheet::paintEvent(QPaintEvent*) {
    paintCard(this, 24);
}

// Shown once the payment is recorded, so neither button can cancel it: the answer just says
// whether to go on to the comparison.
DoublonPaiementDialog::DoublonPaiementDialog(const QString& phrase, QWidget* parent) : QWidget(parent) {
    setObjectName(u"doublonPaiementDialog"_s);
    setMaximumWidth(460);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s10);
    auto* title = new WrapLabel(u"Vérifiez : cette facture ressemble à une autre"_s, this);
    title->setWordWrap(true);
    t.titleMedium.weight(700).withColor(c.warningText).applyTo(title);
    column->addWidget(title);
    // Two paragraphs in the same style, the phrase describing the suspicion first and the
    // reassurance about the payment second.
    for (const QString& text : {phrase,
                                u"Votre paiement est bien enregistré — rien n’a échoué. Prenez un instant "
                                u"pour vérifier que vous ne "
                                u"réglez pas deux fois la même facture."_s}) {
        auto* label = new WrapLabel(text, this);
        label->setWordWrap(true);
        t.bodySmall.withColor(c.textPrimary).applyTo(label);
        column->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* verifie = new QPushButton(u"J’ai vérifié"_s, this);
    verifie->setObjectName(u"doublonVerifie"_s);
    TavikButtonStyles::standard().applyTo(verifie, ButtonKind::text);
    // False ends the flow in avertirDoublonAuPaiement(), while the true sent by the other button
    // opens the comparison. Both pass a bool, the type that the modal is awaited with.
    connect(verifie, &QPushButton::clicked, this, [this] { closeTavikModal(this, false); });
    auto* comparer = new QPushButton(u"Comparer les pièces"_s, this);
    comparer->setObjectName(u"doublonComparer"_s);
    TavikButtonStyles::standard().applyTo(comparer, ButtonKind::filled);
    connect(comparer, &QPushButton::clicked, this, [this] { closeTavikModal(this, true); });
    buttons->addWidget(verifie);
    buttons->addWidget(comparer);
    column->addLayout(buttons);
}

void DoublonPaiementDialog::paintEvent(QPaintEvent*) {
    paintCard(this, 24);
}

}  // namespace tavik::achats
