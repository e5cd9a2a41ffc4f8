/*
 * Shows a sample receipt built from the edited branding values, passing them on to the shared
 * receipt widget whenever they differ from those last shown.
 */
#include "features/staff/settings/widgets/document_branding_ticket_preview.h"

#include "shared/widgets/receipt/ticket_apercu.h"

#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

// A field added to the values has to be copied here as well, or a change to it would rebuild the
// same receipt.
TicketApercuConfig ticketApercuConfigOf(const DocumentBrandingTicketValues& values) {
    return {.nom = values.nom,
            .adresse = values.adresse,
            .footerMessage = values.message,
            .logoBitmap = values.logoBitmap,
            .logoUrl = values.logoUrl,
            .columns = values.columns};
}

}  // namespace

DocumentBrandingTicketPreview::DocumentBrandingTicketPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(u"documentBrandingTicketPreview"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The default values give a 42-column receipt with empty texts until the first setValues().
    apercu_ = new TicketApercu(ticketApercuConfigOf(values_), this);
    column->addWidget(apercu_);
}

void DocumentBrandingTicketPreview::setValues(const DocumentBrandingTicketValues& values) {
    if (values == values_) {
        return;
    }
    values_ = values;
    apercu_->setConfig(ticketApercuConfigOf(values_));
}

}  // namespace tavik::settings
