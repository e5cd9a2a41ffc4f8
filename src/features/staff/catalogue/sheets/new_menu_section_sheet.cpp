/*
 * Asks for the name and description of a menu section in a centred dialog. The button and the
 * Return key in the name field both lead to validate(), which either shows an error on the field
 * or closes the modal with a NewMenuSection; the awaiting showNewMenuSectionSheet() then returns
 * it.
 */
#include "features/staff/catalogue/sheets/new_menu_section_sheet.h"

#include "core/utils/validators.h"
#include "features/staff/catalogue/widgets/catalogue_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/sheets/sheet_parts.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

NewMenuSectionSheet::NewMenuSectionSheet(QWidget* parent) : KitCard(Fill::card, kWidth, 20, parent) {
    setObjectName(u"newMenuSectionSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* body = new QWidget;
    QVBoxLayout* column = editSheetColumn(body, u"Section"_s,
                                          u"Créez une section d'un menu (ex : Entrées, Plats, Desserts...)"_s,
                                          u"menuSection"_s);
    nom_ = new CatalogueTextField({.label = u"Nom"_s, .objectName = u"menuSectionNom"_s});
    column->addWidget(nom_);
    description_ = new CatalogueTextField(
        {.label = u"Description"_s, .objectName = u"menuSectionDescription"_s, .maxLines = 3});
    column->addWidget(description_);
    column->addSpacing(12);
    footer_ = new TavikSheetFooter({.primaryLabel = u"Valider"_s,
                                    .onPrimary = [this] { validate(); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    column->addWidget(footer_);
    connect(nom_->lineEdit(), &QLineEdit::returnPressed, this, [this] { validate(); });
    setContent(body);
    // Focus is requested from the event loop, once the constructor has returned and the sheet can
    // be put on screen. With the line edit as context, the call is dropped if it is deleted first.
    QTimer::singleShot(0, nom_->lineEdit(), qOverload<>(&QWidget::setFocus));
}

// The error is passed on even when empty, so the field follows the latest check. Trimming serves
// only the blank test: " Plats " is returned with its spaces, while "   " does not close the
// sheet.
void NewMenuSectionSheet::validate() {
    const QString nom = nom_->text();
    const std::optional<QString> error = Validators::requis(u"Nom"_s)(nom);
    nom_->setError(error);
    if (!error && !nom.trimmed().isEmpty()) {
        closeTavikModal(this, NewMenuSection{nom, description_->text()});
    }
}

// The type asked for here has to match the one validate() closes with.
QCoro::Task<std::optional<NewMenuSection>> showNewMenuSectionSheet(QWidget* context) {
    auto shown = showTavikModal<NewMenuSection>(
        context, std::make_unique<NewMenuSectionSheet>(),
        {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
