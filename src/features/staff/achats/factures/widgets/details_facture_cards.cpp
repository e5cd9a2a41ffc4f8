/*
 * Turns one purchase, an invoice or a credit note, into the cards of its detail page. Each card
 * builder works out once whether it has a credit note and passes that flag to the amount
 * formatters, then returns a widget without a parent for the caller to place. Callbacks capture
 * ids, texts and shared data by value, not the Facture, because they run after the builder has
 * returned. The product lines are first turned into plain texts, which one shared GridColumns
 * measures and which become widgets row by row on demand.
 */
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
#include "shared/components/kit_label.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/grid_columns.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// The router is read from the scope at the time of the click, not when the card is built. The push
// is started through launch, and its outcome is not handed back to the button.
void pousser(const Scope& scope, const QString& location) {
    const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
    launch(router.get(), router->router().push(location));
}

// For short captions and amounts: a plain QLabel does not wrap, so longer texts in these cards use
// WrapLabel or ElidedLabel instead.
QLabel* texte(QWidget* parent, const QString& value, const AppTextStyle& style, const QColor& color) {
    auto* label = new QLabel(value, parent);
    style.withColor(color).applyTo(label);
    return label;
}

QWidget* separateur(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // A child widget does not paint its palette's Window colour by itself; without this the line
    // would be invisible.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colors(parent).border);
    line->setPalette(p);
    return line;
}

IconButton* lienOuvrir(QWidget* parent, const Scope& scope, const QString& location, const QString& name) {
    auto* button = new IconButton(KitIcon::openInNew, u"Ouvrir"_s, parent, 28);
    button->setObjectName(name);
    // The parent is the connection's context, so the handler goes away with it. Scope and location
    // are copied because the references given to this function are long gone when the click comes.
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
    layout->setSpacing(space::s4);
    layout->addWidget(texte(column, caption, t.labelSmall.weight(700), c.textSecondary));
    for (const QString& ligne : lignes) {
        auto* label = new WrapLabel(ligne, column);
        label->setWordWrap(true);
        t.bodyMedium.withColor(c.textPrimary).applyTo(label);
        // The last line is recognised by its text, not its position, so a list given with an extra
        // must end in a line unlike the others. The one call that passes an extra gives a single
        // line.
        if (extra && ligne == lignes.last()) {
            auto* row = new QHBoxLayout;
            row->setSpacing(space::s4);
            row->addWidget(label, 1);
            // The link was created on the hero's body. It moves to the column first, as a layout
            // places only children of the widget it belongs to.
            extra->setParent(column);
            row->addWidget(extra);
            layout->addLayout(row);
        } else {
            layout->addWidget(label);
        }
    }
    // Keeps the lines at the top when a neighbouring column is taller.
    layout->addStretch(1);
    return column;
}

}  // namespace

// The vertical layout is part of the contract: addCardTitle and the card builders cast layout()
// back to QVBoxLayout without a check, so another layout type here would break them all.
DetailFactureCardFrame::DetailFactureCardFrame(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
}

void DetailFactureCardFrame::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(c.border, 1));
    painter.setBrush(c.surfaceRaised);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke
    // inside the widget. On a card 200 wide the edges run at 0.5 and 199.5, which covers pixels 0
    // and 199 exactly.
    drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::sheet);
}

// Appends to the card's layout, so it must run before the other content is added. The card needs a
// QVBoxLayout, as the cast below does not verify it. An empty subtitle adds no label and no gap.
void addCardTitle(QWidget* card, const QString& titre, const QString& sousTitre) {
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
    // Stays without a parent while it is filled; the container created at the end receives it.
    auto* body = new QWidget;
    const AppColors& c = colors(body);
    const AppTextStyles& t = textStyles(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);

    // On a phone the total goes under the supplier, and the bottom columns stack.
    auto* top = new QBoxLayout(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    top->setSpacing(mobile ? space::s8 : space::s16);
    if (!mobile) {
        auto* tile = new QLabel(body);
        tile->setFixedSize(70, 70);
        tile->setAlignment(Qt::AlignCenter);
        tile->setPixmap(kitIconPixmap(KitIcon::receipt, 32, c.primary));
        top->addWidget(tile, 0, Qt::AlignTop);
    }
    auto* identite = new QVBoxLayout;
    identite->setSpacing(space::s2);
    // Only an absent number becomes "0"; a number that is present but empty is shown as it is.
    auto* numero = new ElidedLabel(f.numeroFacture.value_or(u"0"_s), 1, body);
    numero->setObjectName(u"heroNumero"_s);
    numero->setTextStyle(t.headlineSmall.weight(700).withColor(c.textPrimary));
    identite->addWidget(numero);
    auto* fournisseurRow = new QHBoxLayout;
    fournisseurRow->setSpacing(space::s4);
    auto* fournisseur = new ElidedLabel(f.fournisseurNom.value_or(u"Pas de données"_s), 1, body);
    fournisseur->setTextStyle(t.bodyMedium.withColor(c.textPrimary));
    // The stretch gives the name all the width the link leaves, so a long name is shortened before
    // the button is pushed out.
    fournisseurRow->addWidget(fournisseur, 1);
    // The name and the id are separate optionals: a supplier known only by name is shown without a
    // link.
    if (f.fournisseurId) {
        fournisseurRow->addWidget(lienOuvrir(body, scope,
                                             RouteNames::staffAchatsFournisseurDetailFor(*f.fournisseurId),
                                             u"heroFournisseurLien"_s));
    }
    identite->addLayout(fournisseurRow);
    // Used twice: in capitals in the caption below, and unchanged in the STATUT column of the
    // bottom row.
    const QString statut = achatStatutWorkflowLabelPourType(f.statutWorkflow, avoir);
    auto* caption = texte(body, (avoir ? u"AVOIR"_s : u"ACHAT"_s) + u" • "_s + statut.toUpper(),
                          t.labelSmall.weight(700), c.textSecondary);
    caption->setObjectName(u"heroCaption"_s);
    identite->addWidget(caption);
    // The identity block takes the spare width, which holds the totals against the right edge on a
    // wide page.
    top->addLayout(identite, 1);
    auto* totals = new QVBoxLayout;
    totals->setSpacing(space::s2);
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
    bottom->setSpacing(mobile ? space::s12 : space::s16);
    // The draft state wins over the type: a draft credit note is captioned DATE BROUILLON, and
    // DATE AVOIR appears only once it has left that state.
    const QString dateCaption = f.statut == u"BROUILLON"_s ? u"DATE BROUILLON"_s
                                : avoir                    ? u"DATE AVOIR"_s
                                                           : u"DATE FACTURE"_s;
    // After "du" and "le" the days are written in figures: "Achat du Aujourd'hui" does not read.
    QStringList dates{(avoir ? u"Avoir du "_s : u"Achat du "_s) + formatFRDateHourMin(f.dateHeure.toIso())};
    // A credit note has no due date line, so its column holds two dates where an invoice's holds
    // three.
    if (!avoir) {
        dates << u"Échéance "_s + (f.dateEcheance ? dateSmart(*f.dateEcheance) : QString());
    }
    dates << u"Créée le "_s + formatFRDateHourMin(f.createdAt.toIso());
    bottom->addWidget(colonneHero(body, dateCaption, dates), 1);
    bottom->addWidget(colonneHero(body, u"STATUT"_s, {statut}), 1);
    // An absent number and an empty one both drop the whole column. The link depends on the id as
    // well: a number without an id gives the column its text alone, with a null extra.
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

namespace {

// What a line shows in one column: a main text and, unless null, a smaller one under it.
struct CelluleLigne {
    QString haut;
    // Tested with isNull, not isEmpty. QString() leaves the cell with one label, while a lone
    // space, which a line without containers gives, still creates the second label.
    QString bas;
};

struct ColonneLignes {
    QString titre;
    // Used as the column's stretch. ARTICLE has 4 shares of 12 on a wide page and 4 of 8 on a
    // phone, where two columns are left out.
    int largeur;
    // True for figures: they are aligned right and kept to one line.
    bool chiffre;
};

// Must stay in step with cellulesLigne, since cells and columns are matched by index alone. Both
// give five entries on a wide page and three on a phone: ARTICLE, PU HT and TOTAL HT. A column
// added to only one of them would shift the contents or index past the end of a list.
QList<ColonneLignes> colonnesLignes(bool mobile) {
    QList<ColonneLignes> colonnes{{u"ARTICLE"_s, 4, false}};
    if (!mobile) {
        colonnes << ColonneLignes{u"QTÉ"_s, 2, true};
    }
    colonnes << ColonneLignes{u"PU HT"_s, 2, true};
    if (!mobile) {
        colonnes << ColonneLignes{u"TVA"_s, 2, true};
    }
    colonnes << ColonneLignes{u"TOTAL HT"_s, 2, true};
    return colonnes;
}

// Follows the order and the mobile tests of colonnesLignes. The unit price is text from the model
// while the VAT and the total are numbers computed by montantsLigneAchat, hence the two
// formatters.
QList<CelluleLigne> cellulesLigne(const LigneAchat& ligne, bool avoir, bool mobile) {
    const MontantsLigneAchat montants = montantsLigneAchat(ligne);
    QList<CelluleLigne> cellules{{ligne.libelle.value_or(QString()),
                                  u"Nom stock : "_s + ligne.inventoryItemLibelle.value_or(QString())}};
    if (!mobile) {
        // The quantity sits above the packaging: 12 with unit kg, in 2 containers named carton,
        // gives "12 kg" over "2 carton".
        cellules << CelluleLigne{
            ligne.quantity + u' ' + ligne.unite.value_or(QString()),
            ligne.nbConteneurs.value_or(QString()) + u' ' + ligne.containerNom.value_or(QString())};
    }
    cellules << CelluleLigne{formatMontantAchatFrDepuisTexte(ligne.prixUnitaireHt, avoir), QString()};
    if (!mobile) {
        cellules << CelluleLigne{formatMontantAchatFr(montants.tva, avoir), tauxLigneAchatTexte(ligne)};
    }
    cellules << CelluleLigne{formatMontantAchatFr(montants.totalHt, avoir), QString()};
    return cellules;
}

QWidget* celluleLigne(QWidget* parent, const CelluleLigne& cellule, bool chiffre) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* cell = new QWidget(parent);
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Article names may run over two lines and their stock name over three; figures get one line
    // each, so an amount is never split.
    auto* main = new ElidedLabel(cellule.haut, chiffre ? 1 : 2, cell);
    main->setTextStyle(t.bodyMedium.withColor(c.textPrimary));
    main->setAlignment(chiffre ? Qt::AlignRight : Qt::AlignLeft);
    layout->addWidget(main);
    if (!cellule.bas.isNull()) {
        auto* sub = new ElidedLabel(cellule.bas, chiffre ? 1 : 3, cell);
        sub->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        sub->setAlignment(chiffre ? Qt::AlignRight : Qt::AlignLeft);
        layout->addWidget(sub);
    }
    return cell;
}

// The head of the lines' table; it tells the columns to measure again when it is polished, as the
// texts' fonts are known from then on.
class EnteteLignes : public GridColumnsRow {
  public:
    // The base takes a copy of the pointer before the member moves it. Bases are initialised
    // before members, so the move cannot empty the pointer too early.
    EnteteLignes(std::shared_ptr<GridColumns> columns, QWidget* parent)
        : GridColumnsRow(columns, parent), columns_(std::move(columns)) {}

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange ||
            event->type() == QEvent::StyleChange) {
            // Forgetting comes before the base class handles the event, so any layout done there
            // starts from new measures. Later font and style changes need it as much as the first
            // polish, since they change the width of every text.
            columns_->forget();
        }
        return GridColumnsRow::event(event);
    }

  private:
    std::shared_ptr<GridColumns> columns_;
};

}  // namespace

QWidget* carteLignesFacture(const Facture& f, bool mobile) {
    if (!carteLignesVisible(f)) {
        return nullptr;
    }
    const bool avoir = estAvoir(f);
    auto* card = new DetailFactureCardFrame;
    card->setObjectName(u"carteLignes"_s);
    const AppColors& c = colors(card);
    const AppTextStyles& t = textStyles(card);
    // Zero and one both take the singular, as in French: "0 ligne", "1 ligne", "2 lignes".
    addCardTitle(
        card, u"Lignes"_s,
        f.lignes.size() > 1 ? u"%1 lignes"_s.arg(f.lignes.size()) : u"%1 ligne"_s.arg(f.lignes.size()));
    const QList<ColonneLignes> colonnes = colonnesLignes(mobile);
    // Shared because the measuring function and every row's builder run after this function has
    // returned; they all read this one list of prepared texts.
    auto lignes = std::make_shared<QList<QList<CelluleLigne>>>();
    lignes->reserve(f.lignes.size());
    for (const LigneAchat& ligne : f.lignes) {
        lignes->append(cellulesLigne(ligne, avoir, mobile));
    }

    // The lines are built as they come into view; their columns are as wide as one grid of every
    // line would make them, worked out from the texts of all the lines.
    auto* table = new QWidget(card);
    auto* tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(space::s6);
    // Hidden labels styled as the cells' two texts, that measure every line's texts.
    auto* mesureHaut = new ElidedLabel(QString(), 1, table);
    mesureHaut->setTextStyle(t.bodyMedium);
    // These labels are children of the table but in no layout. If they were not hidden, they would
    // show in its top left corner.
    mesureHaut->hide();
    auto* mesureBas = new ElidedLabel(QString(), 1, table);
    mesureBas->setTextStyle(t.bodySmall);
    mesureBas->hide();
    // The headings are created after the measuring function, which captures by value. Sharing the
    // list lets that function see headings added later, where a captured copy would stay empty.
    auto titresPartages = std::make_shared<QList<QPointer<QLabel>>>();
    // For each column, the measuring function keeps the largest minimum and the largest hint found
    // among the heading and all the cells. With a heading hint of 60 and cell hints of 45 and 82,
    // the column asks for 82. Every line counts, even one whose row has not been built, so the
    // columns do not jump while scrolling.
    auto columns = std::make_shared<GridColumns>(
        8, [=, mesureHaut = QPointer(mesureHaut), mesureBas = QPointer(mesureBas)] {
            QList<GridColumns::Column> mesures;
            // The shared columns can outlive the table that owns these labels. The guarded
            // pointers are then null, and no column is reported.
            if (!mesureHaut || !mesureBas) {
                return mesures;
            }
            // Fonts are settled when a widget is polished. These labels are never shown, so
            // without this call the widths could come from another font than the cells'.
            mesureHaut->ensurePolished();
            mesureBas->ensurePolished();
            for (qsizetype i = 0; i < colonnes.size(); ++i) {
                GridColumns::Column colonne{.stretch = colonnes.at(i).largeur};
                // Past the end of the list, value() gives a null pointer, so measuring before the
                // headings exist simply leaves them out.
                if (QLabel* titre = titresPartages->value(i)) {
                    titre->ensurePolished();
                    // Wrapping the heading in a layout item gives the sizes a real layout would
                    // use, with its size policy and limits applied. The item does not own the
                    // label, so its end leaves the label alone.
                    const QWidgetItem item(titre);
                    colonne.minimum = item.minimumSize().width();
                    colonne.hint = item.sizeHint().width();
                }
                for (const QList<CelluleLigne>& cellules : *lignes) {
                    const CelluleLigne& cellule = cellules.at(i);
                    // The measuring label never receives a text, so this minimum is the same for
                    // every line; only the hint follows the cell's content.
                    colonne.minimum = std::max(colonne.minimum, mesureHaut->minimumSizeHint().width());
                    colonne.hint = std::max(colonne.hint, mesureHaut->sizeHintWidthFor(cellule.haut));
                    if (!cellule.bas.isNull()) {
                        colonne.minimum = std::max(colonne.minimum, mesureBas->minimumSizeHint().width());
                        colonne.hint = std::max(colonne.hint, mesureBas->sizeHintWidthFor(cellule.bas));
                    }
                }
                // Keeps the hint from falling below the minimum, which can come from a different
                // text: a minimum of 50 with a hint of 35 gives 50.
                colonne.hint = std::max(colonne.hint, colonne.minimum);
                mesures.append(colonne);
            }
            return mesures;
        });
    auto* entete = new EnteteLignes(columns, table);
    for (const ColonneLignes& colonne : colonnes) {
        auto* heading = texte(entete, colonne.titre, t.labelSmall.weight(700), c.textSecondary);
        heading->setAlignment(colonne.chiffre ? Qt::AlignRight : Qt::AlignLeft);
        entete->addCell(heading);
        // Appended in column order, because the measuring function finds a heading by its column's
        // index.
        titresPartages->append(heading);
    }
    tableLayout->addWidget(entete);
    if (!lignes->isEmpty()) {
        auto* rows = new LazyColumn(table);
        rows->setObjectName(u"lignesFacture"_s);
        rows->setSpacing(space::s6);
        rows->setRowHeights(nullptr, 47);
        QList<LazyColumn::Entry> entries;
        entries.reserve(lignes->size());
        for (qsizetype index = 0; index < lignes->size(); ++index) {
            // The key is the line's position, "l0", "l1" and so on, so two identical lines still
            // have different keys. The build function may run much later, so it captures the
            // shared lists and the index by value. Each row shares the heading's GridColumns,
            // which is what lines the cells up under their titles.
            entries.append(
                {.key = u"l"_s + QString::number(index), .build = [=](QWidget* parent) -> QWidget* {
                     auto* row = new GridColumnsRow(columns, parent);
                     const QList<CelluleLigne>& cellules = lignes->at(index);
                     for (qsizetype i = 0; i < cellules.size(); ++i) {
                         row->addCell(celluleLigne(row, cellules.at(i), colonnes.at(i).chiffre));
                     }
                     row->setLineBelow(separateur(row), 6);
                     return row;
                 }});
        }
        rows->setEntries(std::move(entries));
        tableLayout->addWidget(rows);
    }
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addWidget(table);
    auto* totals = new QGridLayout;
    totals->setHorizontalSpacing(space::s12);
    // Captures by reference, so it must be called only while this function runs. Row 2 is left
    // free for the separator, which is why the rows used are 0, 1 and 3.
    const auto total = [&](int r, const QString& label, const QString& montant, bool fort) {
        totals->addWidget(texte(card, label, fort ? t.bodyMedium.weight(700) : t.bodyMedium, c.textSecondary),
                          r, 0);
        auto* value = texte(card, montant, fort ? t.bodyMedium.weight(700) : t.bodyMedium, c.textPrimary);
        value->setAlignment(Qt::AlignRight);
        totals->addWidget(value, r, 1);
    };
    // The three totals are the document's own amounts, not a sum of the rows above.
    total(0, u"Total HT"_s, formatMontantAchatFrDepuisTexte(f.montantHt, avoir), false);
    total(1, u"TVA"_s, formatMontantAchatFrDepuisTexte(f.montantTvaDeductible, avoir), false);
    totals->addWidget(separateur(card), 2, 0, 1, 2);
    total(3, u"Total TTC"_s, formatMontantAchatFrDepuisTexte(f.montantTtc, avoir), true);
    auto* totalsBox = new QWidget(card);
    // The labels were created on the card; setting the layout moves them under this box, so the
    // width limit holds for the whole grid.
    totalsBox->setLayout(totals);
    totalsBox->setMaximumWidth(270);
    layout->addWidget(totalsBox, 0, Qt::AlignRight);
    return card;
}

namespace {

// The help icon serves both aide and any value without a case of its own, so the function always
// returns an icon.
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
    row->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    row->setSpacing(space::s10);
    auto* iconLabel = new QLabel(box);
    iconLabel->setPixmap(kitIconPixmap(icon, 20, encre));
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s4);
    // The title is optional: the coherence warning passes none, and its text then starts level
    // with the icon.
    if (!titre.isEmpty()) {
        auto* title = new WrapLabel(titre, box);
        title->setWordWrap(true);
        t.bodyMedium.weight(700).withColor(encre).applyTo(title);
        texts->addWidget(title);
    }
    auto* text = new WrapLabel(explication, box);
    text->setWordWrap(true);
    // Only the icon and the title take the ink colour; the longer text keeps the normal text
    // colour.
    t.bodySmall.withColor(colors(parent).textPrimary).applyTo(text);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    return box;
}

}  // namespace

// The visibility test comes before any widget is created. After that the parts are independent of
// each other: mention and origin link for a credit note, coherence warning, VAT period, then the
// table of rates, each added only if the document has it.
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
    addCardTitle(card, u"TVA déclarée"_s,
                 u"Montants saisis sur "_s + documentAchatNom(f) +
                     u" — restitués tels quels en comptabilité et sur la CA3."_s);
    if (avoir) {
        // A missing avoirNetDeTaxe counts as false. The resulting mention supplies the icon, the
        // title and the text of the box.
        const MentionReversement mention = mentionReversement(reversementModeFromWire(f.tvaReversementMode),
                                                              f.avoirNetDeTaxe.value_or(false));
        layout->addWidget(boiteTeintee(card, iconeMention(mention.icone), mention.titre, mention.explication,
                                       c.primaryWash, c.primary, u"mentionReversement"_s));
        // The id decides whether the link exists, and the number only completes its label: without
        // a number it reads "Corrige la facture liée".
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
    // Only the year and the month are read, so the day stored in the period does not change the
    // words.
    if (f.periodeTva) {
        auto* periode = new QHBoxLayout;
        auto* icon = new QLabel(card);
        icon->setPixmap(kitIconPixmap(KitIcon::calendar, 18, c.textSecondary));
        periode->addWidget(icon);
        // Its words wrap at a phone's width rather than push the card past the page.
        periode->addWidget(kitLabel(u"Déclarée sur la CA3 de "_s +
                                        pourboires::libelleMoisFr(f.periodeTva->moment().date().year(),
                                                                  f.periodeTva->moment().date().month()),
                                    t.bodyMedium.withColor(c.textPrimary), card),
                           1);
        layout->addLayout(periode);
    }
    if (!f.lignesTva.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(space::s8);
        grid->setVerticalSpacing(space::s6);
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
        // Rows 0 and 1 hold the headings and their separator. With three rates, the data fills
        // rows 2 to 4, the second separator takes row 5 and the total row 6.
        int row = 2;
        // Both sums add the raw amounts and are formatted once at the end, so the total is not
        // built from rounded texts.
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
            // Pairs each amount with its grid column, so one body fills BASE HT in column 1 and
            // TVA in column 2. The total row below does the same.
            for (const auto& [col, montant] : {std::pair{1, ligne.baseHt}, std::pair{2, ligne.montantTva}}) {
                auto* value = texte(card, formatMontantAchatFr(montant, avoir), t.bodyMedium, c.textPrimary);
                // Top alignment keeps the amounts level with the rate when tags make the first
                // cell taller.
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
        // Read from the document, not from the sum above: the declared VAT and its deductible part
        // are two separate amounts.
        auto* deductible = texte(
            card, u"dont TVA déductible "_s + formatMontantAchatFrDepuisTexte(f.montantTvaDeductible, avoir),
            t.bodySmall, c.textSecondary);
        deductible->setAlignment(Qt::AlignRight);
        layout->addWidget(deductible);
    }
    return card;
}

}  // namespace tavik::achats
