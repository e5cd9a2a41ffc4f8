#include "features/staff/stocks/sheets/inventory_container_creation_modal.h"

#include "core/utils/number_format.h"
#include "core/utils/validators.h"
#include "features/staff/stocks/sheets/preset_lists_sheets.h"
#include "features/staff/stocks/state/inventory_container_form_notifier.h"
#include "features/staff/stocks/state/inventory_container_types_provider.h"
#include "features/staff/stocks/widgets/picker_field.h"
#include "platform/async/launch.h"
#include "shared/components/info_tip.h"
#include "shared/components/labelled_field.h"
#include "shared/components/modal_busy_guard.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

InventoryContainerCreationModal::InventoryContainerCreationModal(
    Scope scope, InventoryItem article, std::optional<InventoryContainerType> editing, QWidget* parent)
    : InventoryContainerCreationModal(
          scope, std::move(article), editing, new QWidget,
          new TavikSheetFooter({.primaryLabel = editing ? u"Modifier"_s : u"Ajouter"_s}), parent) {}

InventoryContainerCreationModal::InventoryContainerCreationModal(
    Scope scope, InventoryItem article, std::optional<InventoryContainerType> editing, QWidget* body,
    TavikSheetFooter* footer, QWidget* parent)
    : KitDialogCard(body, footer, 500, 0, parent, pickerFieldRules(colors(parent))),
      scope_(scope),
      article_(std::move(article)),
      editing_(std::move(editing)),
      footer_(footer) {
    setObjectName(u"inventoryContainerCreationModal"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);

    auto* title = new QLabel(
        (editing_ ? u"Modifier un contenant pour : "_s : u"Nouveau contenant pour : "_s) + article_.libelle);
    title->setObjectName(u"containerModalTitle"_s);
    title->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title);
    column->addWidget(title);

    nomPicker_ = new PickerField(u"Contenant"_s);
    nomPicker_->setObjectName(u"containerNom"_s);
    column->addWidget(nomPicker_);

    contenance_ = newLabelledField(u"Contenance (en "_s + article_.unite + u")"_s, u"containerContenance"_s);
    contenance_->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(contenance_);

    auto* defaultRow = new QHBoxLayout;
    defaultRow->setSpacing(space::s6);
    auto* defaultLabel = new QLabel(u"Définir par défaut"_s);
    t.labelLarge.weight(600).withColor(c.textPrimary).applyTo(defaultLabel);
    defaultRow->addWidget(defaultLabel);
    defaultRow->addWidget(
        new InfoTip(u"Ce sera le contenant prérempli automatiquement lors des commandes, "
                    u"réceptions ou mouvements de stock."_s));
    defaultRow->addStretch();
    isDefault_ = new ToggleSwitch;
    isDefault_->setObjectName(u"containerIsDefault"_s);
    defaultRow->addWidget(isDefault_);
    column->addLayout(defaultRow);
    column->addStretch();

    if (editing_) {
        nom_ = editing_->nom;
        isDefault_->setChecked(editing_->isDefault);
        contenance_->lineEdit()->setText(formatNombreExactFr(editing_->contenance));
    } else {
        isDefault_->setChecked(true);
    }
    nomPicker_->setValue(nom_);

    footer_->setOnPrimary([this] { submit(); });
    footer_->setOnCancel([this] { closeTavikModal(this); });
    guard_ = new ModalBusyGuard(this);
    connect(nomPicker_, &QPushButton::clicked, this, [this] { chooseNom(); });
    connect(contenance_->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    scope_.listen(
        inventoryContainerFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

void InventoryContainerCreationModal::render() {
    const bool submitting = scope_.read(inventoryContainerFormNotifierProvider).isSubmitting;
    footer_->setSubmitting(submitting);
    guard_->setBusy(submitting);
}

void InventoryContainerCreationModal::chooseNom() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<InventoryContainerCreationModal> self(this);
        auto picking = showListeContenantsSheet(this);
        const std::optional<QString> chosen = co_await picking;
        if (self && chosen && !chosen->isEmpty()) {
            nom_ = chosen;
            nomPicker_->setValue(nom_);
        }
    });
}

void InventoryContainerCreationModal::submit() {
    if (scope_.read(inventoryContainerFormNotifierProvider).isSubmitting) {
        return;
    }
    const FieldValidator check =
        Validators::chaine({Validators::requis(u"Contenance"_s), Validators::decimalPositif(true)});
    const std::optional<QString> problem = check(contenance_->text());
    contenance_->setError(problem);
    if (problem) {
        return;
    }
    if (!nom_ || nom_->isEmpty()) {
        Toast::warning(this, u"Attention"_s, u"Veuillez choisir un contenant"_s);
        return;
    }
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<InventoryContainerCreationModal> self(this);
        const Scope scope = scope_;
        const QString itemId = article_.id;
        auto saving = scope.notifier(inventoryContainerFormNotifierProvider)
                          .submit(contenance_->text(), *nom_, editing_, article_, isDefault_->isChecked());
        const bool saved = co_await saving;
        if (!self) {
            co_return;
        }
        if (saved) {
            scope.invalidate(inventoryContainerTypesByItemProvider(itemId));
            QPointer<QWidget> window = this->window();
            const bool adding = !editing_;
            closeTavikModal(this);
            if (adding) {
                Toast::success(window, u"Contenant ajouté"_s, u"Le contenant a été ajouté au produit"_s);
            } else {
                Toast::success(window, u"Enregistré"_s, u""_s);
            }
            co_return;
        }
        const InventoryContainerFormState state = scope.read(inventoryContainerFormNotifierProvider);
        Toast::error(
            this, u"Erreur"_s,
            state.globalError.value_or(state.contenanceError().value_or(u"Une erreur est survenue"_s)));
    });
}

}  // namespace tavik::stocks
