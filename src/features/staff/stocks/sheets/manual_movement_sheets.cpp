#include "features/staff/stocks/sheets/manual_movement_sheets.h"

#include "core/state/inventory_items_provider.h"
#include "features/staff/stocks/mouvements_stock/state/mouvements_stock_providers.h"
#include "features/staff/stocks/sheets/sortie_manuelle_item_picker_sheet.h"
#include "features/staff/stocks/state/inventory_container_types_provider.h"
#include "features/staff/stocks/state/manual_movement_form_notifiers.h"
#include "features/staff/stocks/utils/stock_quantity_text.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/labelled_field.h"
#include "shared/components/modal_busy_guard.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

bool isEntree(ManualMovementKind kind) {
    return kind == ManualMovementKind::entree;
}

// The footer's buttons with the form's global message under them.
QWidget* footerWithMessage(TavikSheetFooter* footer) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    column->addWidget(footer);
    auto* message = new QLabel(box);
    message->setObjectName(u"manualGlobalError"_s);
    message->setWordWrap(true);
    textStyles(box).bodySmall.withColor(colors(box).error).applyTo(message);
    message->hide();
    column->addWidget(message);
    return box;
}

// The article box: a button as tall as the article's name and stock under it need.
class ManualArticleBox : public QPushButton {
  public:
    QSize sizeHint() const override {
        return layout() ? layout()->sizeHint().expandedTo(QSize(0, 58)) : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override {
        return layout() ? QSize(0, layout()->minimumSize().height()).expandedTo(QSize(0, 58))
                        : QPushButton::minimumSizeHint();
    }
};

}  // namespace

ManualMovementSheet::ManualMovementSheet(Scope scope, ManualMovementKind kind,
                                         std::optional<InventoryItem> item, QWidget* parent)
    : ManualMovementSheet(scope, kind, std::move(item), new QWidget,
                          new TavikSheetFooter({.primaryLabel = isEntree(kind) ? u"Enregistrer l'entrée"_s
                                                                               : u"Enregistrer la sortie"_s}),
                          parent) {}

ManualMovementSheet::ManualMovementSheet(Scope scope, ManualMovementKind kind,
                                         std::optional<InventoryItem> item, QWidget* body,
                                         TavikSheetFooter* footer, QWidget* parent)
    : KitDialogCard(body, footerWithMessage(footer), 560, 0, parent),
      scope_(scope),
      kind_(kind),
      itemFixed_(item.has_value()),
      item_(std::move(item)),
      footer_(footer) {
    setObjectName(isEntree(kind) ? u"entreeManuelleSheet"_s : u"sortieManuelleSheet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s14);

    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(space::s2);
    auto* title = new QLabel(isEntree(kind) ? u"Entrée de stock"_s : u"Sortie de stock"_s);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* subtitle =
        new QLabel(isEntree(kind) ? u"Réception, don, correction…"_s : u"Casse, périmé, offert…"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s);
    close->setObjectName(u"manualSheetClose"_s);
    connect(close, &IconButton::clicked, this, [this] { closeTavikModal(this, false); });
    head->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(head);

    // The article, a row of the form that opens the articles' picker unless the article is given.
    articleBox_ = new ManualArticleBox;
    articleBox_->setObjectName(u"manualArticleBox"_s);
    TavikButtonStyles::row(this).applyTo(articleBox_, ButtonKind::outlined);
    articleBox_->setCursor(Qt::ArrowCursor);
    auto* boxRow = new QHBoxLayout(articleBox_);
    boxRow->setContentsMargins(space::s12, space::s8, space::s12, space::s8);
    boxRow->setSpacing(space::s10);
    auto* boxIcon = new QLabel;
    boxIcon->setPixmap(kitIconPixmap(KitIcon::box, 22, c.primary));
    boxIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    boxRow->addWidget(boxIcon);
    auto* boxTexts = new QVBoxLayout;
    boxTexts->setSpacing(space::s2);
    articleName_ = new QLabel;
    articleName_->setObjectName(u"manualArticleName"_s);
    articleName_->setAttribute(Qt::WA_TransparentForMouseEvents);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(articleName_);
    boxTexts->addWidget(articleName_);
    articleStock_ = new QLabel;
    articleStock_->setAttribute(Qt::WA_TransparentForMouseEvents);
    t.bodySmall.withColor(c.textSecondary).applyTo(articleStock_);
    boxTexts->addWidget(articleStock_);
    boxRow->addLayout(boxTexts, 1);
    if (!itemFixed_) {
        auto* arrow = new QLabel;
        arrow->setPixmap(kitIconPixmap(KitIcon::chevronDown, 18, c.textSecondary));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        boxRow->addWidget(arrow);
        articleBox_->setCursor(Qt::PointingHandCursor);
        connect(articleBox_, &QPushButton::clicked, this, [this] { pickItem(); });
    }
    column->addWidget(articleBox_);
    // The article's message under its box, in a room kept for it: the fields below stay put.
    articleError_ = new QLabel;
    articleError_->setObjectName(u"manualArticleError"_s);
    textStyles(this).bodySmall.withColor(c.error).applyTo(articleError_);
    articleError_->setFixedHeight(articleError_->fontMetrics().lineSpacing());
    column->addWidget(articleError_);

    quantite_ = newLabelledField(isEntree(kind) ? u"Quantité à entrer"_s : u"Quantité à sortir"_s,
                                 u"manualQuantite"_s);
    quantite_->lineEdit()->setPlaceholderText(u"Ex. 2,5"_s);
    quantite_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(quantite_);

    if (isEntree(kind)) {
        prix_ = newLabelledField(u"Prix unitaire (optionnel)"_s, u"manualPrix"_s);
        prix_->lineEdit()->setPlaceholderText(u"Ex. 1,20 (€)"_s);
        prix_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        column->addWidget(prix_);
        auto* help = new QLabel(u"Laisser vide pour ne pas modifier le coût moyen"_s);
        help->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(help);
        column->addWidget(help);
        motif_ = newLabelledField(u"Motif (optionnel)"_s, u"manualMotif"_s);
        motif_->lineEdit()->setPlaceholderText(u"Ex. Don, transfert, correction…"_s);
        motif_->lineEdit()->setMaxLength(500);
        column->addWidget(motif_);
    } else {
        auto* motifLabelText = new QLabel(u"Motif"_s);
        t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(motifLabelText);
        column->addWidget(motifLabelText);
        motifCombo_ = new KitDropDown;
        motifCombo_->setObjectName(u"manualMotifCombo"_s);
        motifCombo_->setMinimumHeight(40);
        for (StockManualExitMotif m : stockManualExitMotifs()) {
            motifCombo_->addItem(motifLabel(m));
        }
        column->addWidget(motifCombo_);
        detail_ = newLabelledField(u"Précisez (optionnel)"_s, u"manualDetail"_s);
        detail_->lineEdit()->setMaxLength(500);
        column->addWidget(detail_);
        connect(motifCombo_, &KitDropDown::currentIndexChanged, this,
                [this](int index) { onMotifChosen(index); });
    }

    formatBox_ = new QWidget;
    auto* formatColumn = new QVBoxLayout(formatBox_);
    formatColumn->setContentsMargins(0, 0, 0, 0);
    formatColumn->setSpacing(space::s6);
    auto* formatLabel = new QLabel(u"Format (optionnel)"_s);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(formatLabel);
    formatColumn->addWidget(formatLabel);
    formatCombo_ = new KitDropDown;
    formatCombo_->setObjectName(u"manualFormatCombo"_s);
    formatCombo_->setMinimumHeight(40);
    formatColumn->addWidget(formatCombo_);
    column->addWidget(formatBox_);
    formatBox_->hide();
    connect(formatCombo_, &KitDropDown::activated, this, [this](int index) { onFormatChosen(index); });

    nbConteneurs_ = newLabelledField(u"Nombre de conteneurs"_s, u"manualNbConteneurs"_s);
    nbConteneurs_->lineEdit()->setPlaceholderText(u"Ex. 1"_s);
    nbConteneurs_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(nbConteneurs_);
    nbConteneurs_->hide();

    globalError_ = footer_->parentWidget()->findChild<QLabel*>(u"manualGlobalError"_s);
    column->addStretch(1);

    for (KitTextField* field : {quantite_, prix_, motif_, detail_, nbConteneurs_}) {
        if (field) {
            connect(field->lineEdit(), &QLineEdit::textEdited, this, [this] { clearErrors(); });
        }
    }
    footer_->setOnPrimary([this] { submit(); });
    footer_->setOnCancel([this] { closeTavikModal(this, false); });
    guard_ = new ModalBusyGuard(this);
    showItem();
    if (isEntree(kind)) {
        scope_.listen(
            entreeManuelleFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
    } else {
        scope_.listen(
            sortieManuelleFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
    }
}

void ManualMovementSheet::showItem() {
    if (!item_) {
        articleName_->setText(u"Sélectionner un article"_s);
        articleStock_->hide();
        formatBox_->hide();
        nbConteneurs_->hide();
        quantite_->lineEdit()->setToolTip(QString());
        return;
    }
    articleName_->setText(item_->libelle);
    articleStock_->setText(u"Stock : "_s + formatQty(item_->quantiteStock) + u" "_s + item_->unite);
    articleStock_->show();
    quantite_->lineEdit()->setPlaceholderText(u"Ex. 2,5 ("_s + item_->unite + u")"_s);
    formatCombo_->setObjectName((isEntree(kind_) ? u"entree-formats-"_s : u"sortie-formats-"_s) + item_->id);
    scope_.listen(
        inventoryContainerTypesByItemProvider(item_->id), this,
        [this, id = item_->id](const AsyncValue<QList<InventoryContainerType>>& value) {
            if (!item_ || item_->id != id) {
                return;
            }
            formats_ = value.isData() ? value.value() : QList<InventoryContainerType>();
            showFormats();
        },
        FireImmediately);
}

void ManualMovementSheet::showFormats() {
    formatCombo_->clear();
    if (formats_.isEmpty() || !item_) {
        formatBox_->hide();
        return;
    }
    formatCombo_->addItem(u"Aucun"_s);
    int current = 0;
    for (qsizetype i = 0; i < formats_.size(); ++i) {
        const InventoryContainerType& f = formats_.at(i);
        formatCombo_->addItem(f.nom + u" ("_s + formatQty(f.contenance) + u" "_s + item_->unite + u")"_s);
        if (format_ && format_->id == f.id) {
            current = static_cast<int>(i) + 1;
        }
    }
    formatCombo_->setCurrentIndex(current);
    formatBox_->show();
}

void ManualMovementSheet::onFormatChosen(int index) {
    if (index <= 0 || index > formats_.size()) {
        format_.reset();
        nbConteneurs_->lineEdit()->clear();
        nbConteneurs_->hide();
    } else {
        format_ = formats_.at(index - 1);
        nbConteneurs_->show();
    }
    clearErrors();
}

void ManualMovementSheet::onMotifChosen(int index) {
    if (index < 0 || index >= stockManualExitMotifs().size()) {
        return;
    }
    motifChoice_ = stockManualExitMotifs().at(index);
    detail_->setCaption(motifChoice_ == StockManualExitMotif::autre ? u"Précisez (obligatoire)"_s
                                                                    : u"Précisez (optionnel)"_s);
    clearErrors();
}

void ManualMovementSheet::chooseItem(const InventoryItem& item) {
    articleError_->clear();
    item_ = item;
    format_.reset();
    formats_.clear();
    nbConteneurs_->lineEdit()->clear();
    nbConteneurs_->hide();
    clearErrors();
    showItem();
}

void ManualMovementSheet::pickItem() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ManualMovementSheet> self(this);
        auto picking = showSortieItemPicker(this, scope_);
        const std::optional<InventoryItem> chosen = co_await picking;
        if (self && chosen) {
            chooseItem(*chosen);
        }
    });
}

void ManualMovementSheet::clearErrors() {
    if (isEntree(kind_)) {
        scope_.notifier(entreeManuelleFormNotifierProvider).clearErrors();
    } else {
        scope_.notifier(sortieManuelleFormNotifierProvider).clearErrors();
    }
}

void ManualMovementSheet::render() {
    bool submitting = false;
    std::optional<QString> global;
    if (isEntree(kind_)) {
        const EntreeManuelleFormState s = scope_.read(entreeManuelleFormNotifierProvider);
        submitting = s.isSubmitting;
        quantite_->setError(s.quantiteError());
        prix_->setError(s.prixUnitaireError());
        global = s.globalError;
    } else {
        const SortieManuelleFormState s = scope_.read(sortieManuelleFormNotifierProvider);
        submitting = s.isSubmitting;
        quantite_->setError(s.quantiteError());
        detail_->setError(s.motifDetailError());
        global = s.globalError;
    }
    globalError_->setText(global.value_or(QString()));
    globalError_->setVisible(global.has_value());
    footer_->setSubmitting(submitting);
    guard_->setBusy(submitting);
}

void ManualMovementSheet::submit() {
    if (!item_) {
        articleError_->setText(u"Veuillez choisir un article"_s);
        Toast::warning(this, u"Attention"_s, u"Veuillez choisir un article"_s);
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ManualMovementSheet> self(this);
        const Scope scope = scope_;
        const std::optional<QString> formatId = format_ ? std::optional<QString>(format_->id) : std::nullopt;
        bool recorded = false;
        if (isEntree(kind_)) {
            auto sending = scope.notifier(entreeManuelleFormNotifierProvider)
                               .submit({.containerTypeId = formatId,
                                        .item = *item_,
                                        .quantite = quantite_->text(),
                                        .prixUnitaire = prix_->text(),
                                        .motif = motif_->text(),
                                        .nbConteneurs = nbConteneurs_->text()});
            recorded = co_await sending;
        } else {
            auto sending = scope.notifier(sortieManuelleFormNotifierProvider)
                               .submit({.containerTypeId = formatId,
                                        .item = *item_,
                                        .motif = motifWireValue(motifChoice_),
                                        .motifIsAutre = motifChoice_ == StockManualExitMotif::autre,
                                        .motifDetail = detail_->text(),
                                        .quantite = quantite_->text(),
                                        .nbConteneurs = nbConteneurs_->text()});
            recorded = co_await sending;
        }
        if (!self || !recorded) {
            co_return;
        }
        scope.invalidate(stockMovementsProvider);
        scope.invalidate(mouvementsStockStatsProvider);
        scope.invalidate(inventoryItemsProvider);
        QPointer<QWidget> window = this->window();
        const bool entree = isEntree(kind_);
        closeTavikModal(this, true);
        Toast::success(window, entree ? u"Entrée enregistrée"_s : u"Sortie enregistrée"_s,
                       u"Le stock a été mis à jour."_s);
    });
}

namespace {

QCoro::Task<bool> showManualMovementSheet(QWidget* context, std::unique_ptr<QWidget> sheet) {
    auto opening = showTavikModal<bool>(context, std::move(sheet),
                                        {.barrierDismissible = false,
                                         .enableDrag = false,
                                         .isScrollControlled = true,
                                         .variant = TavikModalVariant::centeredDialog});
    const std::optional<bool> result = co_await opening;
    co_return result.value_or(false);
}

}  // namespace

QCoro::Task<bool> showEntreeManuelleSheet(QWidget* context, Scope scope, std::optional<InventoryItem> item) {
    auto opening =
        showManualMovementSheet(context, std::make_unique<EntreeManuelleSheet>(scope, std::move(item)));
    co_return co_await opening;
}

QCoro::Task<bool> showSortieManuelleSheet(QWidget* context, Scope scope, std::optional<InventoryItem> item) {
    auto opening =
        showManualMovementSheet(context, std::make_unique<SortieManuelleSheet>(scope, std::move(item)));
    co_return co_await opening;
}

}  // namespace tavik::stocks
