/*
 * Builds the dialog that creates or edits a station, and the question that precedes a deletion.
 * The optional station picks the mode: it sets the title, the starting values and the button's
 * label. Enter and the primary button both go through submit(), which closes the modal with the
 * result, and showPrepStationForm hands that result to the awaiting caller. Nothing is sent to the
 * server from here.
 */
#include "features/staff/etablissement/prep_stations/sheets/prep_station_form_sheet.h"

#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/switch_tile.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

PrepStationFormSheet::PrepStationFormSheet(std::optional<PrepStation> station, QWidget* parent)
    : KitCard(Fill::card, kMaxWidth, 20, parent) {
    setObjectName(u"prepStationFormSheet"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s16);
    column->setSpacing(space::s12);
    column->addWidget(etablissementLabel(station ? u"Modifier le poste"_s : u"Nouveau poste de préparation"_s,
                                         t.titleLarge.weight(700).withColor(c.textPrimary), content,
                                         u"prepStationFormTitle"_s));
    column->addWidget(etablissementCaption(u"Nom du poste"_s, content));
    auto* nomField = new KitTextField(
        {.objectName = u"prepStationNom"_s, .look = KitTextField::Look::standard, .bareEdit = true}, content);
    nom_ = nomField->lineEdit();
    nom_->setText(station ? station->nom : QString());
    nom_->setPlaceholderText(u"ex : Grill, Friteuse, Four 1…"_s);
    // The limit also applies to the text already set: QLineEdit cuts a longer name to 50
    // characters here.
    nom_->setMaxLength(kMaxNameLength);
    nom_->setMinimumHeight(40);
    column->addWidget(nomField);
    counter_ = new QLabel(content);
    counter_->setAlignment(Qt::AlignRight);
    t.bodySmall.withColor(c.textSecondary).applyTo(counter_);
    column->addWidget(counter_);
    // textChanged is connected after the name was set, so the first count is made by hand. "Grill"
    // shows as 5/50.
    const auto count = [this] { counter_->setText(u"%1/%2"_s.arg(nom_->text().size()).arg(kMaxNameLength)); };
    count();
    connect(nom_, &QLineEdit::textChanged, this, count);
    connect(nom_, &QLineEdit::returnPressed, this, [this] { submit(); });
    actif_ =
        new SwitchTile(u"Actif"_s, u"Un poste inactif reste masqué du filtre de préparation."_s, content);
    actif_->setObjectName(u"prepStationActif"_s);
    // A new station starts active; an edited one keeps its own flag until the switch is moved.
    actif_->setOn(station ? station->isActive : true);
    column->addWidget(actif_);
    column->addWidget(new TavikSheetFooter({.primaryLabel = station ? u"Enregistrer"_s : u"Créer"_s,
                                            .onPrimary = [this] { submit(); },
                                            .onCancel = [this] { closeTavikModal(this); }}));
    setContent(content);
    // The form is not on screen yet while it is being constructed, so the focus waits for the next
    // turn of the event loop. With nom_ as the timer's receiver, the call is dropped if the field
    // is destroyed first.
    QTimer::singleShot(0, nom_, qOverload<>(&QWidget::setFocus));
}

// "  Grill " gives "Grill"; a name of spaces trims to nothing and returns before the close,
// leaving the form open with what was typed.
void PrepStationFormSheet::submit() {
    const QString nom = nom_->text().trimmed();
    if (nom.isEmpty()) {
        return;
    }
    // The type passed here has to be the one showPrepStationForm gives to showTavikModal, since
    // that is the value it awaits.
    closeTavikModal(this, PrepStationFormResult{nom, actif_->isOn()});
}

// The station is taken by value and moved into the form, so the caller's copy need not outlive the
// dialog.
QCoro::Task<std::optional<PrepStationFormResult>> showPrepStationForm(QWidget* context,
                                                                      std::optional<PrepStation> station) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    auto shown = showTavikModal<PrepStationFormResult>(
        context, std::make_unique<PrepStationFormSheet>(std::move(station)), options);
    co_return co_await shown;
}

// nom is a reference, but it is read into the question before the first suspension and not
// afterwards. The question itself lives in the coroutine's frame while the dialog is open.
QCoro::Task<bool> confirmPrepStationDelete(QWidget* context, const QString& nom) {
    const ConfirmQuestion question{
        .title = u"Supprimer le poste « "_s + nom + u" » ?"_s,
        .message =
            u"Ce poste sera retiré des produits qui l'utilisent. Un produit qui n'a plus aucun poste reste "
            u"visible dans la vue « Tout » du canal. Cette action est irréversible."_s,
        .confirmLabel = u"Supprimer"_s,
        .isDestructive = true};
    auto asking = showConfirmDialog(context, question);
    co_return co_await asking;
}

}  // namespace tavik::etablissement
