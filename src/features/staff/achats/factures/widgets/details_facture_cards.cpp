#include "features/staff/achats/factures/widgets/details_facture_cards.h"

#include "core/utils/date_format.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/utils/details_facture_textes.h"
#include "features/staff/exploitation/pourboires/utils/pourboires_montants.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/gradients/feature_hero_background.h"
#include "shared/components/kit_icon.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/icon_button.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

void pousser(const Scope& scope, const QString& location) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    launch(router.get(), router->router().push(location));
}

QLabel* texte(QWidget* parent, const QString& value, const AppTextStyle& style, const QColor& color) {
    auto* label = new QLabel(value, parent);
    style.withColor(color).applyTo(label);
    return label;
}

QWidget* separateur(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colors(parent).border);
    line->setPalette(p);
    return line;
}

IconButton* lienOuvrir(QWidget* parent, const Scope& scope, const QString& location, const QString& name) {
    auto* button = new IconButton(KitIcon::openInNew, u"Ouvrir"_s, parent, 28);
    button->setObjectName(name);
    QObject::connect(button, &QToolButton::clicked, parent, [scope, location] { pousser(scope, location); });
    return button;
}

QString dateSmart(const PreciseDateTime& date) {
    return formatSmartDateFr(date.toIso());
}

// One column of the summary's bottom row: a small caption above its lines.
QWidget* colonneHero(QWidget* parent, const QString& caption, const QStringList& lignes,
                     QWidget* extra = nullptr) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(texte(column, caption, t.labelSmall.weight(700), c.textSecondary));
    for (const QString& ligne : lignes) {
        auto* label = new WrapLabel(ligne, column);
        label->setWordWrap(true);
        t.bodyMedium.withColor(c.textPrimary).applyTo(label);
        if (extra && ligne == lignes.last()) {
            auto* row = new QHBoxLayout;
            row->setSpacing(4);
            row->addWidget(label, 1);
            extra->setParent(column);
            row->addWidget(extra);
            layout->addLayout(row);
        } else {
            layout->addWidget(label);
        }
    }
    layout->addStretch(1);
    return column;
}

}  // namespace

DetailFactureCardFrame::DetailFactureCardFrame(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
}

void DetailFactureCardFrame::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
}

void ajouterTitreCarte(QWidget* card, const QString& titre, const QString& sousTitre) {
    const AppColors& c = colors(card);
    const AppTextStyles& t = textStyles(card);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addWidget(texte(card, titre, t.titleMedium.weight(700), c.textPrimary));
    if (!sousTitre.isEmpty()) {
        auto* sub = new WrapLabel(sousTitre, card);
        sub->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(sub);
        layout->addWidget(sub);
    }
}

QWidget* carteHeroFacture(const Scope& scope, const Facture& f, bool mobile) {
    const bool avoir = estAvoir(f);
    auto* body = new QWidget;
    const AppColors& c = colors(body);
    const AppTextStyles& t = textStyles(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // On a phone the total goes under the supplier, and the bottom columns stack.
    auto* top = new QBoxLayout(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    top->setSpacing(mobile ? 8 : 16);
    if (!mobile) {
        auto* tile = new QLabel(body);
        tile->setFixedSize(70, 70);
        tile->setAlignment(Qt::AlignCenter);
        tile->setPixmap(kitIconPixmap(KitIcon::receipt, 32, c.primary));
        top->addWidget(tile, 0, Qt::AlignTop);
    }
    auto* identite = new QVBoxLayout;
    identite->setSpacing(2);
    auto* numero = new ElidedLabel(f.numeroFacture.value_or(u"0"_s), 1, body);
    numero->setObjectName(u"heroNumero"_s);
    numero->setTextStyle(t.headlineSmall.weight(700).withColor(c.textPrimary));
    identite->addWidget(numero);
    auto* fournisseurRow = new QHBoxLayout;
    fournisseurRow->setSpacing(4);
    auto* fournisseur = new ElidedLabel(f.fournisseurNom.value_or(u"Pas de données"_s), 1, body);
    fournisseur->setTextStyle(t.bodyMedium.withColor(c.textPrimary));
    fournisseurRow->addWidget(fournisseur, 1);
    if (f.fournisseurId) {
        fournisseurRow->addWidget(lienOuvrir(body, scope,
                                             RouteNames::staffAchatsFournisseurDetailFor(*f.fournisseurId),
                                             u"heroFournisseurLien"_s));
    }
    identite->addLayout(fournisseurRow);
    const QString statut = achatStatutWorkflowLabelPourType(f.statutWorkflow, avoir);
    auto* caption = texte(body, (avoir ? u"AVOIR"_s : u"ACHAT"_s) + u" • "_s + statut.toUpper(),
                          t.labelSmall.weight(700), c.textSecondary);
    caption->setObjectName(u"heroCaption"_s);
    identite->addWidget(caption);
    top->addLayout(identite, 1);
    auto* totals = new QVBoxLayout;
    totals->setSpacing(2);
    auto* totalCaption = texte(body, u"TOTAL TTC"_s, t.labelSmall.weight(700), c.textSecondary);
    totalCaption->setAlignment(mobile ? Qt::AlignLeft : Qt::AlignRight);
    totals->addWidget(totalCaption);
    auto* ttc = texte(body, formatMontantAchatFrDepuisTexte(f.montantTtc, avoir), t.headlineSmall.weight(700),
                      c.textPrimary);
    ttc->setObjectName(u"heroTtc"_s);
    ttc->setAlignment(mobile ? Qt::AlignLeft : Qt::AlignRight);
    totals->addWidget(ttc);
    auto* tva = texte(body, u"dont TVA "_s + formatMontantAchatFrDepuisTexte(f.montantTvaDeductible, avoir),
                      t.bodySmall, c.textSecondary);
    tva->setObjectName(u"heroTva"_s);
    tva->setAlignment(mobile ? Qt::AlignLeft : Qt::AlignRight);
    totals->addWidget(tva);
    top->addLayout(totals);
    column->addLayout(top);
    column->addWidget(separateur(body));

    auto* bottom = new QBoxLayout(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    bottom->setSpacing(mobile ? 12 : 16);
    const QString dateCaption = f.statut == u"BROUILLON"_s ? u"DATE BROUILLON"_s
                                : avoir                    ? u"DATE AVOIR"_s
                                                           : u"DATE FACTURE"_s;
    QStringList dates{(avoir ? u"Avoir du "_s : u"Achat du "_s) + dateSmart(f.dateHeure)};
    if (!avoir) {
        dates << u"Échéance "_s + (f.dateEcheance ? dateSmart(*f.dateEcheance) : QString());
    }
    dates << u"Créée le "_s + dateSmart(f.createdAt);
    bottom->addWidget(colonneHero(body, dateCaption, dates), 1);
    bottom->addWidget(colonneHero(body, u"STATUT"_s, {statut}), 1);
    if (f.numeroBonCommande && !f.numeroBonCommande->isEmpty()) {
        IconButton* lien =
            f.bonCommandeId
                ? lienOuvrir(body, scope, RouteNames::staffAchatsBonCommandeDetailFor(*f.bonCommandeId),
                             u"heroBcLien"_s)
                : nullptr;
        bottom->addWidget(colonneHero(body, u"BC LIÉ"_s, {*f.numeroBonCommande}, lien), 1);
    }
    column->addLayout(bottom);
    auto* hero = new HeroSummaryContainer(body, 24, QMargins(24, 24, 24, 24));
    hero->setObjectName(u"carteHero"_s);
    hero->setMaximumHeight(750);
    return hero;
}

QWidget* carteLignesFacture(const Facture& f, bool mobile) {
    if (!carteLignesVisible(f)) {
        return nullptr;
    }
    const bool avoir = estAvoir(f);
    auto* card = new DetailFactureCardFrame;
    card->setObjectName(u"carteLignes"_s);
    const AppColors& c = colors(card);
    const AppTextStyles& t = textStyles(card);
    ajouterTitreCarte(card, u"Lignes"_s, u"%1 lignes"_s.arg(f.lignes.size()));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    struct Colonne {
        QString titre;
        int largeur;
        bool chiffre;
    };
    QList<Colonne> colonnes{{u"ARTICLE"_s, 4, false}};
    if (!mobile) {
        colonnes << Colonne{u"QTÉ"_s, 2, true};
    }
    colonnes << Colonne{u"PU HT"_s, 2, true};
    if (!mobile) {
        colonnes << Colonne{u"TVA"_s, 2, true};
    }
    colonnes << Colonne{u"TOTAL HT"_s, 2, true};
    for (int i = 0; i < colonnes.size(); ++i) {
        auto* heading = texte(card, colonnes[i].titre, t.labelSmall.weight(700), c.textSecondary);
        heading->setAlignment(colonnes[i].chiffre ? Qt::AlignRight : Qt::AlignLeft);
        grid->addWidget(heading, 0, i);
        grid->setColumnStretch(i, colonnes[i].largeur);
    }
    const auto cellule = [&](const QString& haut, const QString& bas, bool chiffre) {
        auto* cell = new QWidget(card);
        auto* layout = new QVBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* main = new ElidedLabel(haut, chiffre ? 1 : 2, cell);
        main->setTextStyle(t.bodyMedium.withColor(c.textPrimary));
        main->setAlignment(chiffre ? Qt::AlignRight : Qt::AlignLeft);
        layout->addWidget(main);
        if (!bas.isNull()) {
            auto* sub = new ElidedLabel(bas, chiffre ? 1 : 3, cell);
            sub->setTextStyle(t.bodySmall.withColor(c.textSecondary));
            sub->setAlignment(chiffre ? Qt::AlignRight : Qt::AlignLeft);
            layout->addWidget(sub);
        }
        return cell;
    };
    int row = 1;
    for (const LigneAchat& ligne : f.lignes) {
        const MontantsLigneAchat montants = montantsLigneAchat(ligne);
        int col = 0;
        grid->addWidget(cellule(ligne.libelle.value_or(QString()),
                                u"Nom stock : "_s + ligne.inventoryItemLibelle.value_or(QString()), false),
                        row, col++);
        if (!mobile) {
            grid->addWidget(cellule(ligne.quantity + u' ' + ligne.unite.value_or(QString()),
                                    ligne.nbConteneurs.value_or(QString()) + u' ' +
                                        ligne.containerNom.value_or(QString()),
                                    true),
                            row, col++);
        }
        grid->addWidget(
            cellule(formatMontantAchatFrDepuisTexte(ligne.prixUnitaireHt, avoir), QString(), true), row,
            col++);
        if (!mobile) {
            grid->addWidget(
                cellule(formatMontantAchatFr(montants.tva, avoir), tauxLigneAchatTexte(ligne), true), row,
                col++);
        }
        grid->addWidget(cellule(formatMontantAchatFr(montants.totalHt, avoir), QString(), true), row, col++);
        grid->addWidget(separateur(card), row + 1, 0, 1, colonnes.size());
        row += 2;
    }
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addLayout(grid);
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(12);
    const auto total = [&](int r, const QString& label, const QString& montant, bool fort) {
        totals->addWidget(texte(card, label, fort ? t.bodyMedium.weight(700) : t.bodyMedium, c.textSecondary),
                          r, 0);
        auto* value = texte(card, montant, fort ? t.bodyMedium.weight(700) : t.bodyMedium, c.textPrimary);
        value->setAlignment(Qt::AlignRight);
        totals->addWidget(value, r, 1);
    };
    total(0, u"Total HT"_s, formatMontantAchatFrDepuisTexte(f.montantHt, avoir), false);
    total(1, u"TVA"_s, formatMontantAchatFrDepuisTexte(f.montantTvaDeductible, avoir), false);
    totals->addWidget(separateur(card), 2, 0, 1, 2);
    total(3, u"Total TTC"_s, formatMontantAchatFrDepuisTexte(f.montantTtc, avoir), true);
    auto* totalsBox = new QWidget(card);
    totalsBox->setLayout(totals);
    totalsBox->setMaximumWidth(270);
    layout->addWidget(totalsBox, 0, Qt::AlignRight);
    return card;
}

namespace {

KitIcon iconeMention(MentionReversementIcone icone) {
    switch (icone) {
        case MentionReversementIcone::marteau:
            return KitIcon::gavel;
        case MentionReversementIcone::retour:
            return KitIcon::undo;
        case MentionReversementIcone::moinsUn:
            return KitIcon::minusCircle;
        case MentionReversementIcone::aide:
            break;
    }
    return KitIcon::helpCircle;
}

// A tinted box: an icon beside a title and a text.
QWidget* boiteTeintee(QWidget* parent, KitIcon icon, const QString& titre, const QString& explication,
                      const QColor& fond, const QColor& encre, const QString& name) {
    const AppTextStyles& t = textStyles(parent);
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, fond);
    box->setPalette(p);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* iconLabel = new QLabel(box);
    iconLabel->setPixmap(kitIconPixmap(icon, 20, encre));
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    if (!titre.isEmpty()) {
        auto* title = new WrapLabel(titre, box);
        title->setWordWrap(true);
        t.bodyMedium.weight(700).withColor(encre).applyTo(title);
        texts->addWidget(title);
    }
    auto* text = new WrapLabel(explication, box);
    text->setWordWrap(true);
    t.bodySmall.withColor(colors(parent).textPrimary).applyTo(text);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    return box;
}

}  // namespace

QWidget* carteTvaProclamee(const Scope& scope, const Facture& f) {
    if (!carteTvaProclameeVisible(f)) {
        return nullptr;
    }
    const bool avoir = estAvoir(f);
    auto* card = new DetailFactureCardFrame;
    card->setObjectName(u"carteTvaProclamee"_s);
    const AppColors& c = colors(card);
    const AppTextStyles& t = textStyles(card);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    ajouterTitreCarte(card, u"TVA déclarée"_s,
                      u"Montants saisis sur "_s + documentAchatNom(f) +
                          u" — restitués tels quels en comptabilité et sur la CA3."_s);
    if (avoir) {
        const MentionReversement mention = mentionReversement(reversementModeFromWire(f.tvaReversementMode),
                                                              f.avoirNetDeTaxe.value_or(false));
        layout->addWidget(boiteTeintee(card, iconeMention(mention.icone), mention.titre, mention.explication,
                                       c.primaryWash, c.primary, u"mentionReversement"_s));
        if (f.achatOrigineId) {
            auto* origine = new QPushButton(card);
            origine->setObjectName(u"lienAchatOrigine"_s);
            origine->setFlat(true);
            origine->setCursor(Qt::PointingHandCursor);
            origine->setIcon(kitIconPixmap(KitIcon::link, 18, c.primary));
            origine->setText(u"Corrige la facture "_s + f.numeroAchatOrigine.value_or(u"liée"_s));
            const QString location = RouteNames::staffAchatsFactureAchatDetailFor(*f.achatOrigineId);
            QObject::connect(origine, &QPushButton::clicked, card,
                             [scope, location] { pousser(scope, location); });
            layout->addWidget(origine, 0, Qt::AlignLeft);
        }
    }
    if (f.coherenceWarning) {
        layout->addWidget(boiteTeintee(card, KitIcon::warningTriangle, QString(), *f.coherenceWarning,
                                       c.warningSurface, c.warningText, u"coherenceWarning"_s));
    }
    if (f.periodeTva) {
        auto* periode = new QHBoxLayout;
        auto* icon = new QLabel(card);
        icon->setPixmap(kitIconPixmap(KitIcon::calendar, 18, c.textSecondary));
        periode->addWidget(icon);
        periode->addWidget(texte(card,
                                 u"Déclarée sur la CA3 de "_s +
                                     pourboires::libelleMoisFr(f.periodeTva->moment().date().year(),
                                                               f.periodeTva->moment().date().month()),
                                 t.bodyMedium, c.textPrimary),
                           1);
        layout->addLayout(periode);
    }
    if (!f.lignesTva.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        grid->setColumnStretch(0, 5);
        grid->setColumnStretch(1, 3);
        grid->setColumnStretch(2, 3);
        const QStringList headings{u"TAUX / RÉGIME"_s, u"BASE HT"_s, u"TVA"_s};
        for (int i = 0; i < headings.size(); ++i) {
            auto* heading = texte(card, headings[i], t.labelSmall.weight(700), c.textSecondary);
            heading->setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
            grid->addWidget(heading, 0, i);
        }
        grid->addWidget(separateur(card), 1, 0, 1, 3);
        int row = 2;
        double base = 0.0;
        double tva = 0.0;
        for (const AchatLigneTva& ligne : f.lignesTva) {
            base += ligne.baseHt;
            tva += ligne.montantTva;
            auto* cell = new QWidget(card);
            auto* cellLayout = new QVBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            cellLayout->setSpacing(0);
            cellLayout->addWidget(texte(cell, ligneTvaTexte(ligne), t.bodyMedium.weight(600), c.textPrimary));
            const QStringList tags = ligneTvaEtiquettes(ligne);
            if (!tags.isEmpty()) {
                auto* tagLabel = new WrapLabel(tags.join(u" • "_s), cell);
                tagLabel->setWordWrap(true);
                t.bodySmall.withColor(c.textSecondary).applyTo(tagLabel);
                cellLayout->addWidget(tagLabel);
            }
            grid->addWidget(cell, row, 0);
            for (const auto& [col, montant] : {std::pair{1, ligne.baseHt}, std::pair{2, ligne.montantTva}}) {
                auto* value = texte(card, formatMontantAchatFr(montant, avoir), t.bodyMedium, c.textPrimary);
                value->setAlignment(Qt::AlignRight | Qt::AlignTop);
                grid->addWidget(value, row, col);
            }
            ++row;
        }
        grid->addWidget(separateur(card), row++, 0, 1, 3);
        grid->addWidget(texte(card, u"Total"_s, t.bodyMedium.weight(700), c.textPrimary), row, 0);
        for (const auto& [col, montant] : {std::pair{1, base}, std::pair{2, tva}}) {
            auto* value =
                texte(card, formatMontantAchatFr(montant, avoir), t.bodyMedium.weight(700), c.textPrimary);
            value->setAlignment(Qt::AlignRight);
            grid->addWidget(value, row, col);
        }
        layout->addLayout(grid);
        auto* deductible = texte(
            card, u"dont TVA déductible "_s + formatMontantAchatFrDepuisTexte(f.montantTvaDeductible, avoir),
            t.bodySmall, c.textSecondary);
        deductible->setAlignment(Qt::AlignRight);
        layout->addWidget(deductible);
    }
    return card;
}

}  // namespace tavik::achats
