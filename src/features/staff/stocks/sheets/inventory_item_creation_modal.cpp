#include "features/staff/stocks/sheets/inventory_item_creation_modal.h"

#include "core/utils/decimal_text.h"
#include "core/utils/number_format.h"
#include "core/utils/validators.h"
#include "features/staff/stocks/data/banque_produits_api.h"
#include "features/staff/stocks/sheets/preset_lists_sheets.h"
#include "features/staff/stocks/state/inventory_item_form_notifier.h"
#include "features/staff/stocks/utils/article_form_text.h"
#include "features/staff/stocks/widgets/banque_suggestions_list.h"
#include "features/staff/stocks/widgets/barcode_row_tile.h"
#include "features/staff/stocks/widgets/inventory_item_barcodes_section.h"
#include "features/staff/stocks/widgets/pending_barcodes_section.h"
#include "features/staff/stocks/widgets/picker_field.h"
#include "features/staff/stocks/widgets/stocks_other_area_screens.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "shared/components/info_tip.h"
#include "shared/components/labelled_field.h"
#include "shared/components/modal_busy_guard.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr auto kDebounce = 250ms;

const QString kLibelle = u"libelle"_s;
const QString kQuantite = u"quantite_stock"_s;
const QString kSeuil = u"seuil_reappro"_s;
const QString kReappro = u"quantite_reappro"_s;

// "Quantité actuelle": required, a number, not negative.
std::optional<QString> checkQuantite(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return u"Quantité requise"_s;
    }
    const std::optional<double> value = parseTypedDecimal(text);
    if (!value) {
        return u"Valeur numérique invalide"_s;
    }
    if (*value < 0) {
        return u"La quantité ne peut pas être négative"_s;
    }
    return std::nullopt;
}

}  // namespace

InventoryItemCreationModal::InventoryItemCreationModal(Scope scope, std::optional<InventoryItem> article,
                                                       QWidget* parent)
    : InventoryItemCreationModal(scope, article, new QWidget,
                                 new TavikSheetFooter({.primaryLabel = article ? u"Modifier"_s : u"Créer"_s}),
                                 parent) {}

InventoryItemCreationModal::InventoryItemCreationModal(Scope scope, std::optional<InventoryItem> article,
                                                       QWidget* body, TavikSheetFooter* footer,
                                                       QWidget* parent)
    : KitDialogCard(body, footer, 500, 900, parent,
                    pickerFieldRules(colors(parent)) + barcodeRowTileRules(colors(parent))),
      scope_(scope),
      article_(std::move(article)),
      footer_(footer) {
    setObjectName(u"inventoryItemCreationModal"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool creating = !article_;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);

    auto* title =
        new QLabel(creating ? u"Ajouter un ingrédient au catalogue"_s : u"Modifier "_s + article_->libelle);
    title->setObjectName(u"articleModalTitle"_s);
    title->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);

    libelle_ = newLabelledField(u"Libellé"_s, u"articleLibelle"_s);
    column->addWidget(libelle_);
    if (creating) {
        suggestions_ = new BanqueSuggestionsList([this](const BanqueProduit& p) { applySuggestion(p); });
        suggestions_->hide();
        column->addWidget(suggestions_);
        quantite_ = newLabelledField(u"Quantité actuelle"_s, u"articleQuantite"_s);
        quantite_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        quantite_->lineEdit()->setText(u"0"_s);
        column->addWidget(quantite_);
    }
    seuil_ = newLabelledField(u"Seuil réapprovisionnement"_s, u"articleSeuil"_s,
                              u"Stock minimum à partir duquel cet article passe en alerte."_s);
    seuil_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(seuil_);
    reappro_ =
        newLabelledField(u"Quantité réapprovisionnement"_s, u"articleReappro"_s,
                         u"Cette valeur pourra être préremplie automatiquement \nlors de la génération "
                         u"d’un bon de commande."_s);
    reappro_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(reappro_);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(space::s6);
    auto* statusLabel = new QLabel(u"Statut"_s);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(statusLabel);
    statusRow->addWidget(statusLabel);
    statusRow->addWidget(
        new InfoTip(u"Si Inactif : les produits utilisant cet ingrédient seront retirés \nde la "
                    u"carte. Si le produit est personnalisable, il restera \naffiché mais cet "
                    u"ingrédient ne sera plus proposé parmi les choix."_s));
    statusRow->addStretch();
    actif_ = new ToggleSwitch;
    actif_->setObjectName(u"articleActif"_s);
    actif_->setAccessibleName(u"Statut"_s);  // the caption of its row, beside a tip
    statusRow->addWidget(actif_);
    column->addLayout(statusRow);

    buildPickers(column);

    if (creating) {
        pending_ = new PendingBarcodesSection;
        column->addWidget(pending_);
    } else {
        // An existing article's codes are changed on the server at once, as on its page.
        barcodes_ = new InventoryItemBarcodesSection(scope_, article_->id, true, article_->unite, true);
        column->addWidget(barcodes_);
    }
    column->addStretch();

    footer_->setOnPrimary([this] { submit(); });
    footer_->setOnCancel([this] { closeTavikModal(this); });
    guard_ = new ModalBusyGuard(this);

    auto& form = scope_.notifier(inventoryItemFormNotifierProvider);
    connect(actif_, &ToggleSwitch::clicked, this, [&form](bool on) { form.setActif(on); });
    if (creating) {
        const std::shared_ptr<Clock> clock = scope_.read(clockProvider);
        debounce_ = clock->createTimer(this, TimerMode::SingleShot, kDebounce,
                                       [this] { setQuery(libelle_->lineEdit()->text()); });
        focusLoss_ =
            clock->createTimer(this, TimerMode::SingleShot, kDebounce, [this] { setQuery(QString()); });
        connect(libelle_->lineEdit(), &QLineEdit::textChanged, this, [this] {
            if (!applyingSuggestion_) {
                debounce_->start();
            }
        });
        libelle_->lineEdit()->installEventFilter(this);
    } else {
        libelle_->lineEdit()->setText(article_->libelle);
        if (article_->seuilReappro) {
            seuil_->lineEdit()->setText(formatNombreExactFr(*article_->seuilReappro));
        }
        if (article_->quantiteReappro) {
            reappro_->lineEdit()->setText(formatNombreExactFr(*article_->quantiteReappro));
        }
        form.prefill(*article_);
    }
    scope_.listen(
        inventoryItemFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

void InventoryItemCreationModal::buildPickers(QVBoxLayout* column) {
    unite_ = new PickerField(u"Unité"_s);
    unite_->setObjectName(u"pickUnite"_s);
    ligneStock_ = new PickerField(u"Ligne compte stock"_s);
    ligneStock_->setObjectName(u"pickLigneStock"_s);
    ligneAchat_ = new PickerField(u"Ligne compte achat"_s);
    ligneAchat_->setObjectName(u"pickLigneAchat"_s);
    tva_ = new PickerField(u"Taux TVA"_s);
    tva_->setObjectName(u"pickTva"_s);
    fournisseur_ = new PickerField(u"Fournisseur préféré"_s);
    fournisseur_->setObjectName(u"pickFournisseur"_s);
    for (PickerField* picker : {unite_, ligneStock_, ligneAchat_, tva_, fournisseur_}) {
        column->addWidget(picker);
    }
    connect(unite_, &QPushButton::clicked, this, [this] { chooseUnite(); });
    connect(ligneStock_, &QPushButton::clicked, this, [this] { chooseLigneCompte(false); });
    connect(ligneAchat_, &QPushButton::clicked, this, [this] { chooseLigneCompte(true); });
    connect(tva_, &QPushButton::clicked, this, [this] { chooseTva(); });
    connect(fournisseur_, &QPushButton::clicked, this, [this] { chooseFournisseur(); });
}

void InventoryItemCreationModal::render() {
    const InventoryItemFormState s = scope_.read(inventoryItemFormNotifierProvider);
    footer_->setSubmitting(s.isSubmitting);
    guard_->setBusy(s.isSubmitting);
    actif_->setChecked(s.actif);
    actif_->setEnabled(!s.isSubmitting);
    unite_->setValue(s.unite);
    if (barcodes_) {
        // The codes' containers speak the form's unit, or the article's while the form has none.
        barcodes_->setUnite(s.unite && !s.unite->isEmpty() ? s.unite : std::optional(article_->unite));
    }
    ligneStock_->setValue(s.ligneCompteStock ? std::optional(s.ligneCompteStock->numero) : std::nullopt);
    ligneAchat_->setValue(s.ligneCompteAchat ? std::optional(s.ligneCompteAchat->numero) : std::nullopt);
    tva_->setValue(tvaPickerLabel(s.tva));
    fournisseur_->setValue(s.fournisseur ? std::optional(s.fournisseur->nom) : std::nullopt);
    const auto messageFor = [&](const QString& key) -> std::optional<QString> {
        if (localErrors_.contains(key)) {
            return localErrors_.value(key);
        }
        if (s.fieldErrors.contains(key)) {
            return s.fieldErrors.value(key);
        }
        return std::nullopt;
    };
    libelle_->setError(messageFor(kLibelle));
    if (quantite_) {
        quantite_->setError(messageFor(kQuantite));
    }
    seuil_->setError(messageFor(kSeuil));
    reappro_->setError(messageFor(kReappro));
}

bool InventoryItemCreationModal::eventFilter(QObject* watched, QEvent* event) {
    if (focusLoss_ && libelle_ && watched == libelle_->lineEdit() && event->type() == QEvent::FocusOut) {
        focusLoss_->start();
    }
    return KitDialogCard::eventFilter(watched, event);
}

void InventoryItemCreationModal::setQuery(const QString& query) {
    query_ = query;
    search_.close();
    const QString trimmed = query.trimmed();
    if (trimmed.size() < 2) {
        suggestions_->hide();
        return;
    }
    search_ = scope_.listen(
        banqueProduitsSearchProvider(trimmed),
        [this](const AsyncValue<QList<BanqueProduit>>& found) {
            // While searching, after a failure or with nothing found, nothing shows.
            const bool usable = found.hasValue() && !found.hasError() && !found.isLoading();
            showSuggestions(usable ? found.value() : QList<BanqueProduit>());
        },
        FireImmediately);
}

void InventoryItemCreationModal::showSuggestions(const QList<BanqueProduit>& products) {
    suggestions_->setProducts(products);
    suggestions_->setVisible(!products.isEmpty());
}

void InventoryItemCreationModal::applySuggestion(const BanqueProduit& produit) {
    applyingSuggestion_ = true;
    libelle_->lineEdit()->setText(produit.libelle);
    applyingSuggestion_ = false;
    auto& form = scope_.notifier(inventoryItemFormNotifierProvider);
    form.setUnite(produit.unite);
    if (const std::optional<catalogue::Tva> tva = suggestedTva(produit)) {
        form.setTva(*tva);
    }
    if (const std::optional<catalogue::LigneCompte> ligne = suggestedLigneCompteAchat(produit)) {
        form.setLigneCompteAchat(*ligne);
    }
    debounce_->stop();
    setQuery(QString());
    libelle_->lineEdit()->clearFocus();
}

void InventoryItemCreationModal::chooseUnite() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<InventoryItemCreationModal> self(this);
        auto picking = showUnitesListeSheet(this);
        const std::optional<QString> code = co_await picking;
        if (self && code && !code->isEmpty()) {
            scope_.notifier(inventoryItemFormNotifierProvider).setUnite(*code);
        }
    });
}

void InventoryItemCreationModal::chooseLigneCompte(bool achat) {
    launch(this, [this, achat]() -> QCoro::Task<> {
        QPointer<InventoryItemCreationModal> self(this);
        auto picking = pickLigneCompte(this, scope_, achat ? 60 : 3);
        const std::optional<catalogue::LigneCompte> ligne = co_await picking;
        if (!self || !ligne) {
            co_return;
        }
        auto& form = scope_.notifier(inventoryItemFormNotifierProvider);
        if (achat) {
            form.setLigneCompteAchat(*ligne);
        } else {
            form.setLigneCompteStock(*ligne);
        }
    });
}

void InventoryItemCreationModal::chooseTva() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<InventoryItemCreationModal> self(this);
        auto picking = pickTva(this, scope_);
        const std::optional<catalogue::Tva> tva = co_await picking;
        if (self && tva) {
            scope_.notifier(inventoryItemFormNotifierProvider).setTva(*tva);
        }
    });
}

void InventoryItemCreationModal::chooseFournisseur() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<InventoryItemCreationModal> self(this);
        auto picking = pickFournisseur(this, scope_);
        const std::optional<achats::Fournisseur> fournisseur = co_await picking;
        if (self && fournisseur) {
            scope_.notifier(inventoryItemFormNotifierProvider).setFournisseur(*fournisseur);
        }
    });
}

bool InventoryItemCreationModal::validate() {
    localErrors_.clear();
    const auto check = [this](const QString& key, const std::optional<QString>& message) {
        if (message) {
            localErrors_.insert(key, *message);
        }
    };
    if (libelle_->text().trimmed().isEmpty()) {
        localErrors_.insert(kLibelle, u"Libellé requis"_s);
    }
    if (quantite_) {
        check(kQuantite, checkQuantite(quantite_->text()));
    }
    const FieldValidator positif = Validators::decimalPositif(false);
    check(kSeuil, positif(seuil_->text()));
    check(kReappro, positif(reappro_->text()));
    render();
    return localErrors_.isEmpty();
}

void InventoryItemCreationModal::submit() {
    if (scope_.read(inventoryItemFormNotifierProvider).isSubmitting || !validate()) {
        return;
    }
    const std::optional<QString> unite = scope_.read(inventoryItemFormNotifierProvider).unite;
    if (!unite || unite->isEmpty()) {
        Toast::warning(this, u"Attention"_s, u"Veuillez choisir une unité"_s);
        return;
    }
    const double quantite = quantite_ ? parseTypedDecimal(quantite_->text()).value_or(0.0) : 0.0;
    const QString libelle = libelle_->text().trimmed();
    const std::optional<double> seuil = parseTypedDecimal(seuil_->text());
    const std::optional<double> reappro = parseTypedDecimal(reappro_->text());
    const QList<BarcodeDraft> drafts = pending_ ? pending_->drafts() : QList<BarcodeDraft>();
    launch(this, [this, quantite, libelle, seuil, reappro, unite, drafts]() -> QCoro::Task<> {
        QPointer<InventoryItemCreationModal> self(this);
        const Scope scope = scope_;
        const bool creating = !article_;
        auto& form = scope.notifier(inventoryItemFormNotifierProvider);
        auto saving = form.submit(article_, libelle, reappro, seuil, *unite, quantite);
        const bool saved = co_await saving;
        if (!self) {
            co_return;
        }
        if (!saved) {
            const InventoryItemFormState state = scope.read(inventoryItemFormNotifierProvider);
            Toast::error(this, u"Erreur"_s, state.globalError.value_or(u"Une erreur est survenue"_s));
            co_return;
        }
        std::optional<PendingBarcodesReport> report;
        if (creating && !drafts.isEmpty()) {
            auto attaching = form.associateBarcodesAfterCreate(drafts, libelle);
            report = co_await attaching;
            if (!self) {
                co_return;
            }
        }
        QPointer<QWidget> window = this->window();
        closeTavikModal(this);
        if (creating) {
            Toast::success(window, u"Produit créé"_s, u"Le produit a été ajouté au catalogue"_s);
        } else {
            Toast::success(window, u"Enregistré"_s);
        }
        if (report && !report->isComplete()) {
            const QString description =
                report->itemResolved
                    ? QString::number(report->failedCodes.size()) + u" code(s) non ajouté(s) : "_s +
                          report->failedCodes.join(u", "_s) + u". Ajoutez-les depuis la fiche de l'article."_s
                    : u"L'article est bien créé, mais les codes-barres n'ont pas pu être ajoutés. "
                      u"Ajoutez-les "
                      u"depuis la fiche de l'article."_s;
            Toast::warning(window, u"Codes-barres non enregistrés"_s, description);
        }
    });
}

}  // namespace tavik::stocks
