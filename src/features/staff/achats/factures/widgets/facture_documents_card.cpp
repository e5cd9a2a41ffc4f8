/*
 * Shows a purchase's stored files and runs the uploads, openings and deletions on them as
 * coroutines. The list comes from factureDocumentsProvider: its listener stores the latest value
 * and calls refresh(), which redraws the card from `documents_`, the two upload flags and the two
 * sets of busy document ids. An action marks itself busy, refreshes, awaits, then clears its mark
 * and refreshes again. A successful upload or deletion does not edit the list itself but
 * invalidates the provider. The card may be destroyed during an await, so a QPointer is tested
 * before members are touched again.
 */
#include "features/staff/achats/factures/widgets/facture_documents_card.h"

#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/documents/data/document_stock_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/utils/details_facture_textes.h"
#include "platform/async/launch.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/file_opener.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

FactureDocumentsCard::FactureDocumentsCard(Scope scope, Facture facture, QWidget* parent)
    : DetailFactureCardFrame(parent), scope_(scope), facture_(std::move(facture)) {
    setObjectName(u"carteDocuments"_s);
    addCardTitle(this, u"Document(s)"_s, u"Photo(s) ou fichier(s) de "_s + documentAchatNom(facture_));
    // The cast is unchecked: it relies on the card frame having installed a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    listHost_ = new QWidget(this);
    list_ = new QVBoxLayout(listHost_);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(space::s8);
    layout->addWidget(listHost_);

    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    buttons_ = buttons;
    buttons->setSpacing(space::s8);
    const AppColors& c = colors(this);
    photo_ = new KitButton(u"Choisir une photo"_s, this);
    photo_->setObjectName(u"documentsPhoto"_s);
    photo_->setIcon(kitIconPixmap(KitIcon::camera, 18, c.white));
    TavikButtonStyles::standard().applyTo(photo_, ButtonKind::filled);
    fichier_ = new KitButton(u"Choisir un fichier"_s, this);
    fichier_->setObjectName(u"documentsFichier"_s);
    fichier_->setIcon(kitIconPixmap(KitIcon::upload, 18, c.textPrimary));
    TavikButtonStyles::standard().applyTo(fichier_, ButtonKind::outlined);
    buttons->addWidget(photo_, 1);
    buttons->addWidget(fichier_, 1);
    layout->addLayout(buttons);
    // `this` is the connection's context, so the lambda, which uses the card, is disconnected when
    // the card is destroyed.
    connect(photo_, &QPushButton::clicked, this, [this] { launch(this, onUploadPhoto()); });
    connect(fichier_, &QPushButton::clicked, this, [this] { launch(this, onUploadPdf()); });

    // Subscribing comes last because the callback ends in refresh(), which dereferences `photo_`,
    // `fichier_` and `list_`. The subscription keeps the id known here, while uploads and
    // deletions invalidate the id then in `facture_`; setFacture() must therefore receive the same
    // purchase, reloaded.
    scope_.listen(
        factureDocumentsProvider(facture_.id), this,
        [this](const AsyncValue<QList<DocumentStock>>& value) {
            documents_ = value;
            refresh();
        },
        FireImmediately);
}

void FactureDocumentsCard::setFacture(const Facture& facture) {
    facture_ = facture;
    refresh();
}

// Only the direction changes, so both buttons keep their state, their connections and their equal
// stretch.
void FactureDocumentsCard::setEtroit(bool etroit) {
    buttons_->setDirection(etroit ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Redraws the buttons and rebuilds the list from scratch, as exactly one of four views: error,
// loading, empty, or one row per document. It must run after each change to the flags, the id
// sets, `documents_` or `facture_`, since nothing else carries them to the screen.
void FactureDocumentsCard::refresh() {
    photo_->setBusy(photoEnCours_);
    photo_->setEnabled(!photoEnCours_);
    fichier_->setBusy(fichierEnCours_);
    fichier_->setEnabled(!fichierEnCours_);
    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    // The widget is deleted later because a refresh can start from the click of a button inside
    // that very row; it is hidden at once so that it does not linger under the new rows.
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // An error replaces the list only when there is no value to show; a failed reload that still
    // carries the earlier documents keeps them on screen. The loading view below follows the same
    // rule.
    if (documents_.hasError() && !documents_.hasValue()) {
        auto* error = new QLabel(u"Erreur lors du chargement des documents."_s, listHost_);
        error->setObjectName(u"documentsErreur"_s);
        error->setWordWrap(true);
        t.bodyMedium.withColor(c.danger).applyTo(error);
        list_->addWidget(error);
        return;
    }
    if (!documents_.hasValue()) {
        auto* area = new QWidget(listHost_);
        area->setFixedHeight(400);
        auto* centre = new QVBoxLayout(area);
        centre->addWidget(new Spinner(24, 2.0, area), 0, Qt::AlignCenter);
        list_->addWidget(area);
        return;
    }
    const QList<DocumentStock>& documents = documents_.value();
    if (documents.isEmpty()) {
        auto* empty = new QWidget(listHost_);
        auto* column = new QVBoxLayout(empty);
        column->setAlignment(Qt::AlignCenter);
        auto* icon = new QLabel(empty);
        icon->setPixmap(kitIconPixmap(KitIcon::document, 32, c.textTertiary));
        column->addWidget(icon, 0, Qt::AlignCenter);
        auto* vide = new QLabel(u"Vide"_s, empty);
        t.titleSmall.weight(700).withColor(c.textPrimary).applyTo(vide);
        column->addWidget(vide, 0, Qt::AlignCenter);
        // The purchase's own flags can say a document is attached while the list is empty; the
        // message then says it could not be loaded, rather than that none was imported.
        const bool rattache = facture_.hasFactureDocument || facture_.hasAvoirDocument;
        auto* detail =
            new QLabel(rattache ? u"Un justificatif est rattaché mais n'a pas pu être chargé ici."_s
                                : u"Aucun document importé"_s,
                       empty);
        detail->setWordWrap(true);
        detail->setAlignment(Qt::AlignCenter);
        t.bodySmall.withColor(c.textSecondary).applyTo(detail);
        column->addWidget(detail);
        list_->addWidget(empty);
        return;
    }
    for (const DocumentStock& document : documents) {
        list_->addWidget(ligneDocument(document));
    }
}

// Builds one row whose open and delete controls are chosen from the busy sets at this moment; a
// change to those sets shows only once refresh() builds the row anew.
QWidget* FactureDocumentsCard::ligneDocument(const DocumentStock& document) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* row = new QWidget(listHost_);
    row->setObjectName(u"document_"_s + document.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s10);
    auto* icon = new QLabel(row);
    icon->setPixmap(kitIconPixmap(KitIcon::document, 22, c.textSecondary));
    layout->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* nom = new ElidedLabel(document.nomFichier, 1, row);
    nom->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
    texts->addWidget(nom);
    auto* taille = new QLabel(u"%1 octets"_s.arg(document.tailleOctets), row);
    t.bodySmall.withColor(c.textSecondary).applyTo(taille);
    texts->addWidget(taille);
    layout->addLayout(texts, 1);
    // Returns a spinner in place of the button while the action runs, which also prevents a second
    // click on the same document. The lambda captures by reference, which is fine as it is only
    // called inside this method; `run` is copied into the connection and outlives it.
    const auto action = [&](bool enCours, KitIcon kind, const QString& label, const QString& name,
                            const QColor& color, auto run) -> QWidget* {
        if (enCours) {
            auto* spinner = new Spinner(18, 2.0, row);
            spinner->setObjectName(name + u"Busy"_s);
            return spinner;
        }
        auto* button = new IconButton(kind, label, row, 36);
        button->setObjectName(name);
        button->setIconColor(color);
        connect(button, &QToolButton::clicked, this, run);
        return button;
    };
    // The document is captured by value because the list it comes from is replaced whenever the
    // provider delivers a new one.
    layout->addWidget(action(telechargements_.contains(document.id), KitIcon::download, u"Ouvrir"_s,
                             u"documentOuvrir"_s, c.textPrimary,
                             [this, document] { launch(this, onDownloadDoc(document)); }));
    layout->addWidget(action(suppressions_.contains(document.id), KitIcon::trash, u"Supprimer"_s,
                             u"documentSupprimer"_s, c.danger,
                             [this, document] { launch(this, onDeleteDoc(document)); }));
    return row;
}

// Turns a failure into a toast, and logs it only when echecDocumentAchat classes it as unexpected.
// `error` must not be null, since it is rethrown to reach its message; callers test it first.
// `action` only names the operation in the log.
void FactureDocumentsCard::echec(const std::exception_ptr& error, bool telechargement, const char* action) {
    const ToastEchec toast = echecDocumentAchat(error, telechargement);
    if (toast.inattendu) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            qCWarning(log_names::category(log_names::kTavik))
                << "Unhandled exception in _DetailsFacturePageState." << action << ":" << e.what();
        } catch (...) {
            qCWarning(log_names::category(log_names::kTavik))
                << "Unhandled exception in _DetailsFacturePageState." << action;
        }
    }
    Toast::error(this, toast.titre, toast.description);
}

// The arguments are taken by value because the coroutine outlives the caller's expressions. `flag`
// points into this card, so it may be written only while `self` is alive; both paths that leave
// the card alive clear it and refresh, otherwise the button would stay busy.
QCoro::Task<> FactureDocumentsCard::upload(QByteArray bytes, QString nom, bool* flag, QString succes,
                                           const char* action) {
    QPointer<FactureDocumentsCard> self(this);
    // Without a restaurant id nothing is sent; the flag set by the caller still has to be cleared
    // before leaving.
    const std::optional<QString> resto = scope_.read(currentRestoIdProvider);
    if (!resto || resto->isEmpty()) {
        Toast::error(this, u"Erreur"_s, u"Resto non trouvé."_s);
        *flag = false;
        refresh();
        co_return;
    }
    // The exception is kept rather than handled in the catch block, so that the check on `self`
    // comes before any toast or member access. The other actions follow the same order.
    std::exception_ptr error;
    try {
        const std::shared_ptr<DocumentStockApi> api = scope_.read(documentStockApiProvider);
        auto uploading = api->upload(bytes, nom, *resto, documentTypeAchat(facture_), facture_.id);
        co_await uploading;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (error) {
        echec(error, false, action);
    } else {
        // Invalidating the provider is what makes the new file appear, through the listener set up
        // in the constructor.
        scope_.invalidate(factureDocumentsProvider(facture_.id));
        Toast::success(this, succes);
    }
    *flag = false;
    refresh();
}

// The flag is raised only once a file is chosen, so the button is not busy while the picker is
// open. A cancelled choice or an empty file ends silently, with no flag to clear.
QCoro::Task<> FactureDocumentsCard::onUploadPdf() {
    QPointer<FactureDocumentsCard> self(this);
    auto picking = MediaPicker::pickFile(scope_, {u"pdf"_s}, this);
    const std::optional<PickedMedia> picked = co_await picking;
    if (!self || !picked || picked->bytes.isEmpty()) {
        co_return;
    }
    fichierEnCours_ = true;
    refresh();
    auto sending =
        upload(picked->bytes, picked->filename, &fichierEnCours_, u"Fichier ajouté"_s, "_onUploadPdf");
    co_await sending;
}

// Uses its own flag, so a photo and a file can be uploading at the same time, each with its own
// busy button.
QCoro::Task<> FactureDocumentsCard::onUploadPhoto() {
    QPointer<FactureDocumentsCard> self(this);
    auto picking = MediaPicker::pickImageFromGallery(scope_, this);
    const std::optional<PickedMedia> picked = co_await picking;
    if (!self || !picked) {
        co_return;
    }
    photoEnCours_ = true;
    refresh();
    auto sending =
        upload(picked->bytes, picked->filename, &photoEnCours_, u"Photo ajoutée"_s, "_onUploadPhoto");
    co_await sending;
}

// Fetches the document, then opens it from its address or its encoded content. Two outcomes are
// reported apart: an exception goes through echec(), while an opener that returns false gets the
// "no application" message.
QCoro::Task<> FactureDocumentsCard::onDownloadDoc(DocumentStock document) {
    QPointer<FactureDocumentsCard> self(this);
    // Keyed by document id, so several documents can be opening at once and only their own rows
    // show a spinner.
    telechargements_.insert(document.id);
    refresh();
    std::exception_ptr error;
    bool ouvert = false;
    try {
        const std::shared_ptr<DocumentStockApi> api = scope_.read(documentStockApiProvider);
        auto downloading = api->download(document.id);
        const DocumentStockDownload download = co_await downloading;
        // The card may have gone during the download; leaving here avoids reading its `scope_` to
        // open the file.
        if (!self) {
            co_return;
        }
        // The address first: the content is only the fallback of a document stored without one.
        if (download.downloadUrl && !download.downloadUrl->isEmpty()) {
            ouvert = FileOpener::openFromUrl(scope_, *download.downloadUrl);
        } else {
            auto opening =
                openFromBase64(scope_, download.fileBase64.value_or(QString()), download.nomFichier);
            ouvert = co_await opening;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (error) {
        echec(error, true, "_onDownloadDoc");
    } else if (!ouvert) {
        Toast::error(this, u"Impossible d'ouvrir le fichier"_s,
                     u"Aucune application disponible pour ce type de fichier."_s);
    }
    telechargements_.remove(document.id);
    refresh();
}

// The row is not removed here: it goes when the invalidated provider delivers a list without the
// document. After a failure the list is left as it was and the row gets its delete button back.
QCoro::Task<> FactureDocumentsCard::onDeleteDoc(DocumentStock document) {
    QPointer<FactureDocumentsCard> self(this);
    suppressions_.insert(document.id);
    refresh();
    std::exception_ptr error;
    try {
        const std::shared_ptr<DocumentStockApi> api = scope_.read(documentStockApiProvider);
        auto deleting = api->del(document.id);
        co_await deleting;
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (error) {
        echec(error, false, "_onDeleteDoc");
    } else {
        Toast::success(this, u"Supprimé"_s, u"Document supprimé avec succès"_s);
        scope_.invalidate(factureDocumentsProvider(facture_.id));
    }
    suppressions_.remove(document.id);
    refresh();
}

}  // namespace tavik::achats
