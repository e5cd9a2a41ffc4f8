/*
 * Shows one stored document and follows the state of its provider: a spinner while it loads, a
 * fallback with a retry when it fails, and otherwise a view chosen from the downloaded answer. A
 * single child view is on screen at a time, held in vue_ and swapped by display(). The answer is
 * tried in order: an address to open outside, then inline base64 content, then a fallback that
 * carries just the document's name.
 */
#include "features/staff/achats/factures/widgets/document_apercu/document_apercu_distant.h"

#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "platform/state/async_value.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/spinner.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/document_apercu/document_apercu.h"
#include "shared/widgets/document_apercu/document_apercu_repli.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

DocumentApercuDistant::DocumentApercuDistant(Scope scope, QString documentId, QWidget* parent)
    : QWidget(parent), scope_(scope), documentId_(std::move(documentId)) {
    setObjectName(u"documentApercuDistant"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // FireImmediately runs the callback inside this constructor, so the layout that display()
    // writes to has to be installed before the subscription.
    scope_.listen(
        documentApercuProvider(documentId_), this,
        [this](const AsyncValue<DocumentStockDownload>& value) {
            if (value.isLoading()) {
                auto* attente = new QWidget(this);
                attente->setObjectName(u"documentApercuChargement"_s);
                auto* centre = new QVBoxLayout(attente);
                auto* spinner = new Spinner(24, 2.0, attente);
                spinner->setColor(colors(this).primary);
                centre->addWidget(spinner, 0, Qt::AlignCenter);
                display(attente);
            } else if (value.hasError()) {
                // The retry invalidates the same provider this widget listens to, so the outcome
                // of the new load comes back through this callback and needs no handling of its
                // own.
                display(new DocumentApercuRepli(
                    u"Pièce jointe"_s, u"L'aperçu n'a pas pu être chargé."_s, u"Réessayer"_s,
                    [this] { scope_.invalidate(documentApercuProvider(documentId_)); }, this));
            } else {
                showDownload(value.value());
            }
        },
        FireImmediately);
}

// Swaps the visible view. replaceWidget() returns the old layout item, which the caller owns,
// hence the delete. The old widget is hidden at once but destroyed later, because the swap may be
// started by a button inside it, such as the retry. The new view must differ from vue_, or it
// would be scheduled for deletion itself.
void DocumentApercuDistant::display(QWidget* vue) {
    if (vue_ != nullptr) {
        delete layout()->replaceWidget(vue_, vue);
        vue_->hide();
        vue_->deleteLater();
    } else {
        layout()->addWidget(vue);
    }
    vue_ = vue;
}

void DocumentApercuDistant::showDownload(const DocumentStockDownload& t) {
    // An address wins: the content is then not shown inline, even when the answer carries it.
    if (t.downloadUrl && !t.downloadUrl->isEmpty()) {
        // The address is copied because the button's lambda outlives t, which is just a reference
        // to the provider's value.
        const QString adresse = *t.downloadUrl;
        display(new DocumentApercuRepli(
            t.nomOriginal, u"Pièce jointe enregistrée. Ouvrez-la pour la consulter pendant votre saisie."_s,
            u"Ouvrir le document"_s, [this, adresse] { openAdresse(adresse); }, this));
        return;
    }
    const QString base64 = t.fileBase64.value_or(QString());
    if (base64.isEmpty()) {
        display(new DocumentApercuRepli(t.nomOriginal, std::nullopt, std::nullopt, {}, this));
        return;
    }
    // Strict decoding: one invalid character fails the whole content, where the lenient mode would
    // skip it and yield altered bytes. A failure ends in the same fallback as missing content.
    auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        display(new DocumentApercuRepli(t.nomOriginal, std::nullopt, std::nullopt, {}, this));
        return;
    }
    // An empty type is passed on as no type at all, so the preview does not receive a blank string
    // as if it were one.
    const std::optional<QString> mime = t.mimeType.isEmpty() ? std::nullopt : std::optional(t.mimeType);
    // When two downloaded values follow each other with no other view between them, the existing
    // preview takes the new bytes instead of being rebuilt. After a spinner or a fallback the cast
    // gives null and a new preview is created.
    if (auto* apercu = qobject_cast<DocumentApercu*>(vue_)) {
        apercu->setDocument(std::move(*decoded), t.nomOriginal, mime);
        return;
    }
    display(new DocumentApercu(std::move(*decoded), t.nomOriginal, mime, this));
}

void DocumentApercuDistant::openAdresse(const QString& adresse) {
    if (!FileOpener::openFromUrl(scope_, adresse)) {
        Toast::error(this, u"Ouverture impossible"_s,
                     u"Aucune application n'a pu ouvrir ce document sur cet appareil."_s);
    }
}

}  // namespace tavik::achats
