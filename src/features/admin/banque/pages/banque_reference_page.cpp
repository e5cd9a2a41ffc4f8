#include "features/admin/banque/pages/banque_reference_page.h"

#include "core/toast/toast_notifier.h"
#include "features/admin/banque/data/banque_reference_api.h"
#include "features/admin/banque/sheets/banque_sheets.h"
#include "features/admin/banque/widgets/banque_composants.h"
#include "features/admin/widgets/admin_error_block.h"
#include "features/admin/widgets/admin_loading_block.h"
#include "features/admin/widgets/admin_page_body.h"
#include "features/admin/widgets/admin_page_header.h"
#include "features/admin/widgets/admin_panel_card.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/button_height.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/wrap_label.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::banque {

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds kBanqueSearchDebounce{350};

// A row or card of a sheet: a tap opens it.
class BanqueLigneCliquable : public QWidget {
  public:
    BanqueLigneCliquable(std::function<void()> onTap, bool divider, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)), divider_(divider) {
        setCursor(Qt::PointingHandCursor);
        // Opened from the keyboard as by a click.
        makeAccessiblePress(this, [this] { onTap_(); });
        showKeyboardRing(this, radius::tag);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (divider_) {
            QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), colors(this).divider);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
    bool divider_;
};

// The table's header band.
class BanqueEnTete : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors(this).surfaceMuted);
        QPainterPath path;
        addRounded(path, QRectF(rect()).adjusted(0, 0, 0, 16), radius::tile);
        painter.setClipRect(rect());
        painter.drawPath(path);
    }
};

QLabel* banqueTexte(const QString& text, const AppTextStyle& style, QWidget* parent, int lines = 1) {
    auto* label = new ElidedLabel(text, lines, parent);
    label->setTextStyle(style);
    return label;
}

admin::AdminStatusChip* banqueEtatChip(bool actif, QWidget* parent) {
    return new admin::AdminStatusChip(actif ? u"Active"_s : u"Retirée"_s,
                                      actif ? std::optional<QColor>(colors(parent).success) : std::nullopt,
                                      parent);
}

QWidget* banqueTvaFournisseur(const BanqueFournisseurFiche& fiche, QWidget* parent) {
    const AppColors& c = colors(parent);
    if (fiche.tvaIntraCommunautaire && !fiche.tvaIntraCommunautaire->isEmpty()) {
        return banqueTexte(*fiche.tvaIntraCommunautaire,
                           textStyles(parent).bodySmall.withColor(c.textPrimary), parent);
    }
    if (fiche.tvaSeraDerivee()) {
        auto* box = new QWidget(parent);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(space::s4);
        auto* icon = new QLabel(box);
        icon->setPixmap(kitIconPixmap(KitIcon::calculator, 14, c.warning));
        row->addWidget(icon);
        row->addWidget(
            banqueTexte(u"Calculé, non vérifié"_s, textStyles(parent).bodySmall.withColor(c.warning), box),
            1);
        return box;
    }
    return banqueTexte(u"—"_s, textStyles(parent).bodySmall.withColor(c.textSecondary), parent);
}

QWidget* banqueValeurSuggeree(const std::optional<QString>& value, QWidget* parent) {
    const AppColors& c = colors(parent);
    if (value && !value->isEmpty()) {
        return banqueTexte(*value, textStyles(parent).bodySmall.withColor(c.textPrimary), parent);
    }
    return banqueTexte(u"Aucune"_s, textStyles(parent).bodySmall.withColor(c.warning), parent);
}

}  // namespace

BanqueReferencePage::BanqueReferencePage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"BanqueReferencePage"_s);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new admin::AdminPageHeader(u"Banque de référence"_s, nullptr, this);
    new_ = new QPushButton(u"Nouveau produit"_s, header);
    new_->setObjectName(u"banqueNouvelleFiche"_s);
    TavikButtonStyles::standard().applyTo(new_, ButtonKind::filled);
    new_->setIcon(kitIconForButton(KitIcon::plus, 18, c.onPrimary, c.textTertiary));
    connect(new_, &QPushButton::clicked, this, [this] {
        if (onglet_ == BanqueOnglet::produits) {
            ouvrirProduit(std::nullopt);
        } else {
            ouvrirFournisseur(std::nullopt);
        }
    });
    header->addAction(new_);
    column->addWidget(header);

    QWidget* body = nullptr;
    QVBoxLayout* bodyColumn = admin::adminScrollBody(this, column, body);

    auto* tabs = new admin::AdminPanelCard(body, 8);
    auto* tabsRow = new QHBoxLayout;
    tabsRow->setSpacing(space::s8);
    tabs->column()->addLayout(tabsRow);
    const auto tab = [&](const QString& label, KitIcon icon, BanqueOnglet onglet) {
        // A tab of the page, selected while checked.
        auto* button = new KitButton(label, tabs);
        button->setObjectName(u"banqueOnglet"_s);
        TavikButtonStyles::segment(this).applyTo(button, ButtonKind::outlined);
        keepButtonHeight(button, 44);
        button->setCheckable(true);
        button->setIcon(kitIconForButton(icon, 18, c.accent, c.textSecondary));
        connect(button, &QPushButton::clicked, this, [this, onglet] { changerOnglet(onglet); });
        tabsRow->addWidget(button, 1);
        return button;
    };
    tabProduits_ = tab(u"Produits"_s, KitIcon::cutlery, BanqueOnglet::produits);
    tabFournisseurs_ = tab(u"Fournisseurs"_s, KitIcon::localShipping, BanqueOnglet::fournisseurs);
    bodyColumn->addWidget(tabs);
    bodyColumn->addSpacing(space::s18);

    auto* filtersCard = new admin::AdminPanelCard(body, 16);
    filtersBar_ = new QWidget(filtersCard);
    filtersCard->column()->addWidget(filtersBar_);
    ListSearchOptions searchOptions;
    searchOptions.pause = kBanqueSearchDebounce;
    searchOptions.maxWidth = QWIDGETSIZE_MAX;
    search_ = new ListSearchField(
        QString(), QString(), scope_.read(clockProvider),
        [this](const QString& text) { onRechercheChange(text); }, [this] { onRechercheChange(QString()); },
        searchOptions, filtersBar_);
    search_->edit()->setObjectName(u"banqueRecherche"_s);
    etat_ = new KitDropDown(filtersBar_);
    etat_->setObjectName(u"banqueEtat"_s);
    etat_->setAccessibleName(u"État"_s);
    for (const BanqueEtatFiltre etat : kBanqueEtatsFiltre) {
        etat_->addItem(libelleOf(etat), int(etat));
    }
    connect(etat_, &KitDropDown::activated, this, [this](int index) {
        BanqueReferenceFiltre next = filtreCourant();
        next.etat = BanqueEtatFiltre(etat_->itemData(index).toInt());
        next.offset = 0;
        majFiltre(next);
    });
    switchRow_ = new QWidget(filtersBar_);
    auto* switchColumn = new QVBoxLayout(switchRow_);
    switchColumn->setContentsMargins(0, 0, 0, 0);
    switchColumn->setSpacing(space::s2);
    sansValeur_ = new QCheckBox(u"Sans valeurs comptables"_s, switchRow_);
    sansValeur_->setObjectName(u"banqueSansValeurs"_s);
    textStyles(this).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(sansValeur_);
    switchColumn->addWidget(sansValeur_);
    auto* subtitle = new WrapLabel(u"Fiches qui ne proposent ni TVA d’achat ni compte d’achat"_s, switchRow_);
    subtitle->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(subtitle);
    switchColumn->addWidget(subtitle);
    connect(sansValeur_, &QCheckBox::toggled, this, [this](bool on) {
        BanqueReferenceFiltre next = filtreCourant();
        next.sansSuggestionComptable = on;
        next.offset = 0;
        majFiltre(next);
    });
    bodyColumn->addWidget(filtersCard);
    bodyColumn->addSpacing(space::s18);
    contentColumn_ = new QVBoxLayout;
    contentColumn_->setSpacing(0);
    bodyColumn->addLayout(contentColumn_);
    bodyColumn->addStretch(1);

    desktop_ = isDesktop(this);
    rebuildFilters();
    follow();
}

BanqueReferencePage::~BanqueReferencePage() = default;

const BanqueReferenceFiltre& BanqueReferencePage::filtre(BanqueOnglet onglet) const {
    return onglet == BanqueOnglet::produits ? produits_ : fournisseurs_;
}

BanqueReferenceFiltre& BanqueReferencePage::filtreCourant() {
    return onglet_ == BanqueOnglet::produits ? produits_ : fournisseurs_;
}

QPushButton* BanqueReferencePage::tabButton(BanqueOnglet onglet) const {
    return onglet == BanqueOnglet::produits ? tabProduits_ : tabFournisseurs_;
}

void BanqueReferencePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool desktop = isDesktop(this);
    if (desktop != desktop_) {
        desktop_ = desktop;
        rebuildFilters();
        rebuildContent();
    }
}

void BanqueReferencePage::rebuildFilters() {
    const bool produits = onglet_ == BanqueOnglet::produits;
    tabProduits_->setChecked(produits);
    tabFournisseurs_->setChecked(!produits);
    new_->setText(produits ? u"Nouveau produit"_s : u"Nouveau fournisseur"_s);
    // A phone's field is too narrow for the whole hint: it keeps what the search covers.
    if (desktop_) {
        search_->setHint(produits ? u"Rechercher un produit (libellé, marque, code-barres)"_s
                                  : u"Rechercher un fournisseur (nom, SIRET, SIREN)"_s);
    } else {
        search_->setHint(produits ? u"Libellé, marque, code-barres"_s : u"Nom, SIRET, SIREN"_s);
    }
    const BanqueReferenceFiltre& current = filtreCourant();
    etat_->setCurrentIndex(int(current.etat));
    {
        const QSignalBlocker quiet(sansValeur_);
        sansValeur_->setChecked(current.sansSuggestionComptable);
    }
    switchRow_->setVisible(produits);
    delete filtersBar_->layout();
    if (desktop_) {
        auto* row = new QHBoxLayout(filtersBar_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(space::s12);
        row->addWidget(search_, 4);
        row->addWidget(etat_, 2);
        if (produits) {
            row->addWidget(switchRow_, 3);
        }
    } else {
        auto* column = new QVBoxLayout(filtersBar_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(space::s12);
        column->addWidget(search_);
        column->addWidget(etat_);
        if (produits) {
            column->addWidget(switchRow_);
        }
    }
}

void BanqueReferencePage::changerOnglet(BanqueOnglet onglet) {
    if (onglet == onglet_) {
        tabButton(onglet)->setChecked(true);
        return;
    }
    onglet_ = onglet;
    search_->replaceTextNow(filtreCourant().q.value_or(QString()));
    rebuildFilters();
    follow();
}

QLineEdit* BanqueReferencePage::searchField() const {
    return search_->edit();
}

void BanqueReferencePage::onRechercheChange(const QString& text) {
    BanqueReferenceFiltre next = filtreCourant();
    const QString trimmed = text.trimmed();
    next.q = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    next.offset = 0;
    majFiltre(next);
}

void BanqueReferencePage::majFiltre(const BanqueReferenceFiltre& filtre) {
    filtreCourant() = filtre;
    rebuildContent();
}

void BanqueReferencePage::allerAPage(int offset) {
    BanqueReferenceFiltre next = filtreCourant();
    next.offset = std::max(0, offset);
    majFiltre(next);
}

void BanqueReferencePage::rafraichir() {
    scope_.invalidate(banqueFournisseursCatalogueProvider);
    scope_.invalidate(banqueProduitsCatalogueProvider);
}

void BanqueReferencePage::follow() {
    // Only the shown tab's catalogue is watched; the other one is released.
    loaded_ = false;
    if (onglet_ == BanqueOnglet::produits) {
        catalogue_ =
            scope_.listen(banqueProduitsCatalogueProvider, [this](const auto&) { rebuildContent(); });
    } else {
        catalogue_ =
            scope_.listen(banqueFournisseursCatalogueProvider, [this](const auto&) { rebuildContent(); });
    }
    rebuildContent();
}

void BanqueReferencePage::rebuildContent() {
    // Built under the body that shows it: moved there once built, every widget of the rows would be
    // styled again at each keystroke of a search.
    auto* content = new QWidget(contentColumn_->parentWidget());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto place = [&](QWidget* inner) {
        if (content_) {
            content_->hide();
            content_->deleteLater();
        }
        column->addWidget(inner);
        contentColumn_->addWidget(content);
        content_ = content;
    };
    // The tab's rows once loaded; its error, or the loading block before its first answer; a reload
    // keeps what shows.
    const auto montrer = [&](const auto& value, auto construire) {
        if (value.hasValue()) {
            loaded_ = true;
            place(construire(*value.valueOrNull(), content));
        } else if (value.hasError() && !value.isLoading()) {
            shownIds_.clear();
            place(new admin::AdminErrorBlock([this] { rafraichir(); }));
        } else if (!loaded_) {
            shownIds_.clear();
            place(new admin::AdminLoadingBlock);
        } else {
            delete content;
        }
    };
    if (onglet_ == BanqueOnglet::produits) {
        montrer(scope_.read(banqueProduitsCatalogueProvider),
                [this](const BanqueCatalogue<BanqueProduitFiche>& catalogue, QWidget* parent) {
                    return buildProduits(catalogue, parent);
                });
    } else {
        montrer(scope_.read(banqueFournisseursCatalogueProvider),
                [this](const BanqueCatalogue<BanqueFournisseurFiche>& catalogue, QWidget* parent) {
                    return buildFournisseurs(catalogue, parent);
                });
    }
}

QWidget* BanqueReferencePage::vide(const BanqueReferenceFiltre& filtre, int total, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(u"banqueVide"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, space::s24, 0, space::s24);
    if (filtre.offset > 0) {
        column->addWidget(new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat sur cette page"_s,
                                               u"Il y a %1 fiche(s) au total."_s.arg(total), box));
        column->addSpacing(space::s12);
        auto* back = new QPushButton(u"Revenir à la première page"_s, box);
        back->setObjectName(u"banquePremierePage"_s);
        TavikButtonStyles::standard().applyTo(back, ButtonKind::outlined);
        connect(back, &QPushButton::clicked, this, [this] { allerAPage(0); });
        column->addWidget(back, 0, Qt::AlignHCenter);
    } else if (filtre.etat == BanqueEtatFiltre::retirees) {
        column->addWidget(
            new EmptyStateWidget(KitIcon::box, u"Aucune fiche retirée"_s,
                                 u"Le serveur n’offre pas encore de retrait doux : une fiche est active "
                                 "dès sa création et le reste. Seule la suppression définitive existe."_s,
                                 box));
    } else if (filtre.aUnFiltre()) {
        column->addWidget(new EmptyStateWidget(KitIcon::searchOff, u"Aucune fiche ne correspond"_s,
                                               u"Modifiez la recherche ou les filtres."_s, box));
    } else {
        column->addWidget(
            new EmptyStateWidget(KitIcon::box, u"La banque est vide"_s,
                                 u"Aucune fiche de référence n’est enregistrée : les gérants ne reçoivent "
                                 "aucune suggestion au moment de créer un article ou un fournisseur."_s,
                                 box));
    }
    return box;
}

namespace {

// The truncation banner, the counter and its note.
void addBanqueEnTeteListe(QVBoxLayout* column, QWidget* parent, bool tronque, const QString& compteur,
                          const std::optional<QString>& note) {
    const AppColors& c = colors(parent);
    if (tronque) {
        column->addWidget(new BanqueBandeau(
            KitNotice::Kind::warning, KitIcon::warningTriangle, u"La liste n’est pas complète"_s,
            u"Le catalogue dépasse le nombre de fiches que cet écran charge d’un coup. Les compteurs et la "
            u"recherche "
            "ne portent que sur la partie chargée : une pagination côté serveur est devenue nécessaire."_s,
            parent));
        column->addSpacing(space::s14);
    }
    auto* card = new admin::AdminPanelCard(parent, 16);
    card->setObjectName(u"banqueCompteur"_s);
    auto* row = new QHBoxLayout;
    row->setSpacing(space::s10);
    card->column()->addLayout(row);
    auto* icon = new QLabel(card);
    icon->setPixmap(kitIconPixmap(KitIcon::box, 20, c.accent));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(space::s2);
    auto* count = new QLabel(compteur, card);
    count->setObjectName(u"banqueCompteurTexte"_s);
    textStyles(parent).bodyMedium.weight(600).withColor(c.textPrimary).applyTo(count);
    texts->addWidget(count);
    if (note) {
        auto* noteLabel = new WrapLabel(*note, card);
        noteLabel->setObjectName(u"banqueCompteurNote"_s);
        noteLabel->setWordWrap(true);
        textStyles(parent).bodySmall.withColor(c.warning).applyTo(noteLabel);
        texts->addWidget(noteLabel);
    }
    row->addLayout(texts, 1);
    column->addWidget(card);
    column->addSpacing(space::s14);
}

struct BanqueColonne {
    QString titre;
    int part;
};

QWidget* banqueEnTeteTable(const QList<BanqueColonne>& colonnes, QWidget* parent) {
    auto* header = new BanqueEnTete(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
    row->setSpacing(space::s12);
    for (const BanqueColonne& colonne : colonnes) {
        row->addWidget(
            banqueTexte(colonne.titre.toUpper(),
                        textStyles(parent).labelSmall.weight(600).withColor(colors(parent).textSecondary),
                        header),
            colonne.part);
    }
    return header;
}

// The box that holds one tab's list, its column to fill.
QVBoxLayout* banqueColonneListe(QWidget*& box, QWidget* parent) {
    box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The card of the rows, with the header line of its table on desktop widths.
admin::AdminPanelCard* banqueCarteLignes(bool desktop, const QList<BanqueColonne>& colonnes, QWidget* box) {
    auto* card = new admin::AdminPanelCard(box);
    card->column()->setSpacing(0);
    if (desktop) {
        card->column()->addWidget(banqueEnTeteTable(colonnes, card));
    }
    return card;
}

// The first cell of a table row: the name, and under it a second line when there is one.
QVBoxLayout* banqueCelluleNom(const QString& nom, const std::optional<QString>& second, QWidget* line) {
    const AppColors& c = colors(line);
    auto* name = new QVBoxLayout;
    name->setSpacing(space::s2);
    name->addWidget(banqueTexte(nom, textStyles(line).bodyMedium.weight(600).withColor(c.textPrimary), line));
    if (second && !second->isEmpty()) {
        name->addWidget(banqueTexte(*second, textStyles(line).bodySmall.withColor(c.textSecondary), line));
    }
    return name;
}

// The last cell of a table row: the state chip at its start.
QHBoxLayout* banqueCelluleEtat(bool actif, QWidget* line) {
    auto* chipBox = new QHBoxLayout;
    chipBox->addWidget(banqueEtatChip(actif, line));
    chipBox->addStretch(1);
    return chipBox;
}

// The top of a row's card on a phone: the name on up to two lines, the state chip at its end.
QVBoxLayout* banqueCarteLigne(const QString& nom, bool actif, QWidget* line) {
    auto* cardColumn = new QVBoxLayout(line);
    cardColumn->setContentsMargins(space::s14, space::s14, space::s14, space::s14);
    cardColumn->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(
        banqueTexte(nom, textStyles(line).bodyMedium.weight(600).withColor(colors(line).textPrimary), line,
                    2),
        1);
    top->addWidget(banqueEtatChip(actif, line), 0, Qt::AlignTop);
    cardColumn->addLayout(top);
    cardColumn->addSpacing(space::s8);
    return cardColumn;
}

// The pagination bar under the rows; a step goes 25 rows from the offset `courant` holds then.
void banqueAjouterPagination(QVBoxLayout* column, QWidget* box, int offset, qsizetype shown, int total,
                             const BanqueReferenceFiltre* courant, std::function<void(int)> allerA) {
    auto* pagination = new PaginationBar(offset, shown, total, BanqueReferenceFiltre::kLimit, box);
    pagination->setObjectName(u"banquePagination"_s);
    QObject::connect(pagination, &PaginationBar::previousRequested, box,
                     [courant, allerA] { allerA(courant->offset - 25); });
    QObject::connect(pagination, &PaginationBar::nextRequested, box,
                     [courant, allerA] { allerA(courant->offset + 25); });
    column->addWidget(pagination);
}

}  // namespace

QWidget* BanqueReferencePage::buildProduits(const BanqueCatalogue<BanqueProduitFiche>& catalogue,
                                            QWidget* parent) {
    const AppColors& c = colors(this);
    const BanqueReferenceFiltre filtre = produits_;
    const BanquePage<BanqueProduitFiche> page = filtrerProduits(catalogue.items, filtre);
    QWidget* box = nullptr;
    QVBoxLayout* column = banqueColonneListe(box, parent);
    addBanqueEnTeteListe(
        column, box, catalogue.tronque,
        QString::number(page.total) + (page.total < 2 ? u" fiche produit"_s : u" fiches produit"_s),
        page.sansValeurComptable > 0
            ? std::optional<QString>(QString::number(page.sansValeurComptable) +
                                     u" ne proposent ni TVA d’achat ni compte d’achat"_s)
            : std::nullopt);
    shownIds_.clear();
    if (page.items.isEmpty()) {
        column->addWidget(vide(filtre, page.total, box));
        return box;
    }
    admin::AdminPanelCard* card = banqueCarteLignes(desktop_,
                                                    {{u"Produit"_s, 4},
                                                     {u"Unité"_s, 1},
                                                     {u"Type comptable"_s, 3},
                                                     {u"TVA d’achat"_s, 2},
                                                     {u"Compte d’achat"_s, 3},
                                                     {u"État"_s, 2}},
                                                    box);
    QVBoxLayout* rows = card->column();
    for (int i = 0; i < page.items.size(); ++i) {
        const BanqueProduitFiche& fiche = page.items.at(i);
        shownIds_.append(fiche.id);
        auto* line = new BanqueLigneCliquable([this, fiche] { ouvrirProduit(fiche); },
                                              i + 1 < page.items.size(), card);
        line->setObjectName(u"banqueLigne-"_s + fiche.id);
        line->setAccessibleName(fiche.libelle);
        const QColor typeColor = fiche.type == BanqueTypeProduit::autre ? c.warning : c.textSecondary;
        if (desktop_) {
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
            row->setSpacing(space::s12);
            row->addLayout(banqueCelluleNom(fiche.libelle, fiche.marque, line), 4);
            row->addWidget(
                banqueTexte(fiche.unite, textStyles(this).bodySmall.withColor(c.textPrimary), line), 1);
            row->addWidget(banqueTexte(stocks::labelOf(fiche.type),
                                       textStyles(this).bodySmall.withColor(typeColor), line),
                           3);
            row->addWidget(banqueValeurSuggeree(tauxTvaTexte(fiche), line), 2);
            row->addWidget(banqueValeurSuggeree(fiche.ligneCompteAchatNumero, line), 3);
            row->addLayout(banqueCelluleEtat(fiche.actif, line), 2);
        } else {
            QVBoxLayout* cardColumn = banqueCarteLigne(fiche.libelle, fiche.actif, line);
            auto* meta = new QHBoxLayout;
            meta->setSpacing(space::s8);
            meta->addWidget(banqueTexte(u"Unité "_s + fiche.unite,
                                        textStyles(this).bodySmall.withColor(c.textSecondary), line));
            meta->addWidget(banqueTexte(stocks::labelOf(fiche.type),
                                        textStyles(this).bodySmall.withColor(typeColor), line),
                            1);
            cardColumn->addLayout(meta);
            cardColumn->addSpacing(space::s6);
            const QString values = sansValeurComptable(fiche)
                                       ? u"Aucune valeur comptable proposée"_s
                                       : u"TVA "_s + tauxTvaTexte(fiche).value_or(u"—"_s) + u" · Compte "_s +
                                             fiche.ligneCompteAchatNumero.value_or(u"—"_s);
            cardColumn->addWidget(banqueTexte(values,
                                              textStyles(this).bodySmall.withColor(
                                                  sansValeurComptable(fiche) ? c.warning : c.textSecondary),
                                              line));
        }
        rows->addWidget(line);
    }
    column->addWidget(card);
    banqueAjouterPagination(column, box, filtre.offset, page.items.size(), page.total, &produits_,
                            [this](int offset) { allerAPage(offset); });
    return box;
}

QWidget* BanqueReferencePage::buildFournisseurs(const BanqueCatalogue<BanqueFournisseurFiche>& catalogue,
                                                QWidget* parent) {
    const AppColors& c = colors(this);
    const BanqueReferenceFiltre filtre = fournisseurs_;
    const BanquePage<BanqueFournisseurFiche> page = filtrerFournisseurs(catalogue.items, filtre);
    QWidget* box = nullptr;
    QVBoxLayout* column = banqueColonneListe(box, parent);
    const int derivees =
        int(std::count_if(page.items.begin(), page.items.end(),
                          [](const BanqueFournisseurFiche& f) { return f.tvaSeraDerivee(); }));
    addBanqueEnTeteListe(
        column, box, catalogue.tronque,
        QString::number(page.total) + (page.total < 2 ? u" fiche fournisseur"_s : u" fiches fournisseur"_s),
        derivees > 0 ? std::optional<QString>(
                           QString::number(derivees) +
                           u", sur cette page, ont un numéro de TVA calculé par formule et non vérifié"_s)
                     : std::nullopt);
    shownIds_.clear();
    if (page.items.isEmpty()) {
        column->addWidget(vide(filtre, page.total, box));
        return box;
    }
    admin::AdminPanelCard* card = banqueCarteLignes(desktop_,
                                                    {{u"Fournisseur"_s, 4},
                                                     {u"SIRET du siège"_s, 3},
                                                     {u"N° de TVA intracom."_s, 4},
                                                     {u"Contact"_s, 3},
                                                     {u"État"_s, 2}},
                                                    box);
    QVBoxLayout* rows = card->column();
    for (int i = 0; i < page.items.size(); ++i) {
        const BanqueFournisseurFiche& fiche = page.items.at(i);
        shownIds_.append(fiche.id);
        auto* line = new BanqueLigneCliquable([this, fiche] { ouvrirFournisseur(fiche); },
                                              i + 1 < page.items.size(), card);
        line->setObjectName(u"banqueLigne-"_s + fiche.id);
        line->setAccessibleName(fiche.nom);
        if (desktop_) {
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(space::s16, space::s12, space::s16, space::s12);
            row->setSpacing(space::s12);
            row->addLayout(banqueCelluleNom(fiche.nom, fiche.enseigneGroupe, line), 4);
            row->addWidget(banqueTexte(fiche.siretSiege.value_or(u"—"_s),
                                       textStyles(this).bodySmall.withColor(c.textPrimary), line),
                           3);
            row->addWidget(banqueTvaFournisseur(fiche, line), 4);
            const QString contact =
                fiche.telephoneStandard.value_or(fiche.emailContactGenerique.value_or(u"—"_s));
            row->addWidget(banqueTexte(contact, textStyles(this).bodySmall.withColor(c.textPrimary), line),
                           3);
            row->addLayout(banqueCelluleEtat(fiche.actif, line), 2);
        } else {
            QVBoxLayout* cardColumn = banqueCarteLigne(fiche.nom, fiche.actif, line);
            cardColumn->addWidget(
                banqueTexte(fiche.siretSiege ? u"SIRET "_s + *fiche.siretSiege : u"SIRET non renseigné"_s,
                            textStyles(this).bodySmall.withColor(c.textSecondary), line));
            cardColumn->addSpacing(space::s6);
            cardColumn->addWidget(banqueTvaFournisseur(fiche, line));
        }
        rows->addWidget(line);
    }
    column->addWidget(card);
    banqueAjouterPagination(column, box, filtre.offset, page.items.size(), page.total, &fournisseurs_,
                            [this](int offset) { allerAPage(offset); });
    return box;
}

namespace {

// Opens a reference sheet over `page`; once it saved or deleted its record, `invalider` reloads the
// tab and a toast says what was done.
void banqueOuvrirFiche(QWidget* page, Scope scope, std::function<std::unique_ptr<QWidget>(Scope)> creer,
                       bool existante, std::function<void(const Scope&)> invalider) {
    launch(page,
           [page, scope, creer = std::move(creer), existante,
            invalider = std::move(invalider)]() -> QCoro::Task<> {
               QPointer<QWidget> self(page);
               TavikModalOptions options;
               options.isScrollControlled = true;
               options.enableDrag = false;
               auto showing = showTavikModal<bool>(page, creer(scope), options);
               const std::optional<bool> result = co_await showing;
               if (self && result == true) {
                   invalider(scope);
                   scope.notifier(toastNotifierProvider)
                       .show(ToastConfig::success(existante ? u"Fiche supprimée"_s : u"Fiche créée"_s));
               }
           });
}

}  // namespace

void BanqueReferencePage::ouvrirFournisseur(std::optional<BanqueFournisseurFiche> fiche) {
    banqueOuvrirFiche(
        this, scope_, [fiche](Scope scope) { return std::make_unique<BanqueFournisseurSheet>(scope, fiche); },
        fiche.has_value(), [](const Scope& scope) { scope.invalidate(banqueFournisseursCatalogueProvider); });
}

void BanqueReferencePage::ouvrirProduit(std::optional<BanqueProduitFiche> fiche) {
    banqueOuvrirFiche(
        this, scope_, [fiche](Scope scope) { return std::make_unique<BanqueProduitSheet>(scope, fiche); },
        fiche.has_value(), [](const Scope& scope) { scope.invalidate(banqueProduitsCatalogueProvider); });
}

}  // namespace tavik::banque
