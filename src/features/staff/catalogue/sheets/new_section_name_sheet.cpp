/*
 * Asks for a section's name in one dialog that serves both products and menus. The kind chosen by
 * the opening function decides the texts, whether a description field exists and the type of the
 * result. validate() closes the modal with that result, which showSectionSheet() hands back to the
 * caller.
 */
#include "features/staff/catalogue/sheets/new_section_name_sheet.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/utils/validators.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/sheets/sheet_parts.h"
#include "theme/app_metrics.h"

namespace tavik::catalogue {

using namespace Qt::StringLiterals;

namespace {

struct SectionSheetTexts {
    QString objectName;
    QString namePrefix;  // of the title, subtitle and fields
    QString subtitle;
};

// The prefix also names the fields: for a menu, "menuSection" gives "menuSectionNom" and
// "menuSectionDescription"; for a product, "section" gives "sectionNom".
SectionSheetTexts sectionSheetTexts(NewSectionNameSheet::Kind kind) {
    if (kind == NewSectionNameSheet::Kind::menu) {
        return {u"newMenuSectionSheet"_s, u"menuSection"_s,
                u"Créez une section d'un menu (ex : Entrées, Plats, Desserts...)"_s};
    }
    return {u"newSectionNameSheet"_s, u"section"_s,
            u"Créez une section du produit (ex : Viandes, Crudités, Sauces...)"_s};
}

// T has to be the type validate() closes with for this kind: NewMenuSection for menu, QString for
// produit. The compiler does not check the pairing, so the two functions at the end of the file
// fix it.
template <typename T>
QCoro::Task<std::optional<T>> showSectionSheet(QWidget* context, NewSectionNameSheet::Kind kind) {
    auto shown =
        showTavikModal<T>(context, std::make_unique<NewSectionNameSheet>(kind),
                          {.isScrollControlled = true, .variant = TavikModalVariant::centeredDialog});
    co_return co_await shown;
}

}  // namespace

NewSectionNameSheet::NewSectionNameSheet(Kind kind, QWidget* parent)
    : KitCard(Fill::card, kWidth, 20, parent) {
    const SectionSheetTexts texts = sectionSheetTexts(kind);
    setObjectName(texts.objectName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* body = new QWidget;
    QVBoxLayout* column = editSheetColumn(body, u"Section"_s, texts.subtitle, texts.namePrefix);
    nom_ = new KitTextField({.label = u"Nom"_s, .objectName = texts.namePrefix + u"Nom"_s});
    column->addWidget(nom_);
    // validate() later tells the kinds apart by whether this field exists, so creating it for a
    // product would change the result's type.
    if (kind == Kind::menu) {
        description_ = new KitTextField(
            {.label = u"Description"_s, .objectName = texts.namePrefix + u"Description"_s, .maxLines = 3});
        column->addWidget(description_);
    }
    column->addSpacing(space::s12);
    footer_ = new TavikSheetFooter({.primaryLabel = u"Valider"_s,
                                    .onPrimary = [this] { validate(); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    column->addWidget(footer_);
    connect(nom_->lineEdit(), &QLineEdit::returnPressed, this, [this] { validate(); });
    setContent(body);
    // Deferred to the event loop so that focus is set after construction, when the sheet can be
    // shown; the call is dropped if the line edit is gone by then.
    QTimer::singleShot(0, nom_->lineEdit(), qOverload<>(&QWidget::setFocus));
}

// An error keeps the sheet open with the message on the name field. Otherwise the texts are
// returned as typed, the name alone when there is no description field.
void NewSectionNameSheet::validate() {
    const QString nom = nom_->text();
    const std::optional<QString> error = Validators::requis(u"Nom"_s)(nom);
    nom_->setError(error);
    if (error) {
        return;
    }
    if (description_) {
        closeTavikModal(this, NewMenuSection{nom, description_->text()});
    } else {
        closeTavikModal(this, nom);
    }
}

QCoro::Task<std::optional<QString>> showNewSectionNameSheet(QWidget* context) {
    return showSectionSheet<QString>(context, NewSectionNameSheet::Kind::produit);
}

QCoro::Task<std::optional<NewMenuSection>> showNewMenuSectionSheet(QWidget* context) {
    return showSectionSheet<NewMenuSection>(context, NewSectionNameSheet::Kind::menu);
}

}  // namespace tavik::catalogue
