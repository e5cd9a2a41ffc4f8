/*
 * A modal card that builds its own form, checks the entry and hands the result back through
 * closeTavikModal(). The primary button and the Return key both lead to validate(), so neither
 * path skips the check. The awaiting caller receives the name after a valid entry and an empty
 * optional after a cancel.
 */
#include "features/staff/catalogue/widgets/new_section_name_sheet.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/utils/validators.h"
#include "features/staff/catalogue/widgets/catalogue_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/context_extensions.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

NewSectionNameSheet::NewSectionNameSheet(QWidget* parent) : KitCard(Fill::card, kWidth, 20, parent) {
    setObjectName(u"newSectionNameSheet"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* body = new QWidget;
    QVBoxLayout* column =
        editSheetColumn(body, u"Section"_s,
                        u"Créez une section du produit (ex : Viandes, Crudités, Sauces...)"_s, u"section"_s);
    nom_ = new CatalogueTextField({.label = u"Nom"_s, .objectName = u"sectionNom"_s});
    column->addWidget(nom_);
    column->addSpacing(12);
    footer_ = new TavikSheetFooter({.primaryLabel = u"Valider"_s,
                                    .onPrimary = [this] { validate(); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    column->addWidget(footer_);
    connect(nom_->lineEdit(), &QLineEdit::returnPressed, this, [this] { validate(); });
    setContent(body);
    // Delayed to the next pass of the event loop, after the constructor has returned. The field is
    // the timer's context object, so the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, nom_->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void NewSectionNameSheet::validate() {
    const QString text = nom_->text();
    // requis() returns a checker, called at once with the text; an empty optional means valid.
    // setError() receives the result either way, so a corrected name also clears the earlier
    // message.
    const std::optional<QString> error = Validators::requis(u"Nom"_s)(text);
    nom_->setError(error);
    if (!error) {
        closeTavikModal(this, text);
    }
}

QCoro::Task<std::optional<QString>> showNewSectionNameSheet(QWidget* context) {
    auto shown =
        showTavikModal<QString>(context, std::make_unique<NewSectionNameSheet>(),
                                {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
