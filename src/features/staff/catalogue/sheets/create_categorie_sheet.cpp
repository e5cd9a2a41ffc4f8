/*
 * Creates, edits or deletes one category in a modal form; a category given to the constructor
 * selects editing and adds the delete button. The buttons launch create and remove, which check
 * the input or ask for confirmation, mark the sheet busy through setFlags, await the API and close
 * the sheet with true on success. The sheet can be destroyed during a wait, so both coroutines
 * copy what they need beforehand and test a QPointer before touching it again. Failures become
 * toasts and leave the form open, except when the category to delete no longer exists.
 */
#include "features/staff/catalogue/sheets/create_categorie_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/state/catalogue_providers.h"
#include "features/staff/catalogue/state/categories_provider.h"
#include "platform/async/launch.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::catalogue {
namespace {

QLabel* categorieSheetLabel(const QString& text, const AppTextStyle& style, const char* name,
                            QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Category names go into these labels. QLabel's automatic format would render a name such as
    // <b>Plats</b> in bold, while plain text shows it as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

}  // namespace

CreateCategorieSheet::CreateCategorieSheet(Scope scope, std::optional<CatalogueCategorie> category,
                                           QWidget* parent)
    : KitCard(Fill::card, 800, 20, parent), scope_(scope), category_(std::move(category)) {
    setObjectName(QStringLiteral("createCategorieSheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s12);

    // Fixed for the life of the sheet. It also guards the uses of category_ below, which may only
    // be dereferenced when it holds a category.
    const bool editing = category_.has_value();
    column->addWidget(categorieSheetLabel(editing ? QStringLiteral("Modifier \"%1\"").arg(category_->libelle)
                                                  : QStringLiteral("Ajouter une catégorie"),
                                          t.titleMedium.weight(600).withColor(c.textPrimary),
                                          "categorieTitle", body));
    column->addWidget(categorieSheetLabel(
        editing ? QStringLiteral("Modifier le nom ou la description.")
                : QStringLiteral(
                      "Uniquement le nom sera affiché pour les clients (ex: Boissons, Plats, Desserts)."),
        t.bodyMedium.withColor(c.textSecondary), "categorieSubtitle", body));

    nom_ = new KitTextField({.label = QStringLiteral("Nom"), .objectName = QStringLiteral("categorieNom")},
                            body);
    column->addWidget(nom_);
    description_ = new KitTextField({.label = QStringLiteral("Description"),
                                     .objectName = QStringLiteral("categorieDescription"),
                                     .maxLines = 8},
                                    body);
    column->addWidget(description_);
    if (editing) {
        nom_->setText(category_->libelle);
        // A category without a description starts with an empty field.
        description_->setText(category_->description.value_or(QString()));
    }

    footer_ =
        new TavikSheetFooter({.primaryLabel = editing ? QStringLiteral("Modifier") : QStringLiteral("Créer"),
                              .onPrimary = [this] { onCreate(); },
                              .onCancel = [this] { closeTavikModal(this); }},
                             body);
    column->addWidget(footer_);
    if (editing) {
        // Made only when editing, which is why setFlags tests the pointer before using it.
        delete_ = new QPushButton(QStringLiteral("Supprimer la catégorie"), body);
        delete_->setObjectName(QStringLiteral("categorieDelete"));
        delete_->setIcon(QIcon(kitIconPixmap(KitIcon::trash, 18, c.error)));
        TavikButtonStyles::standard().applyTo(delete_, ButtonKind::text);
        connect(delete_, &QPushButton::clicked, this, [this] { onDelete(); });
        column->addWidget(delete_, 0, Qt::AlignLeft);
    }
    setContent(body);
    // Queued so that the focus is set once control is back in the event loop, after the
    // constructor has ended. The edit is the receiver, so the call is dropped if the sheet is
    // deleted first.
    QMetaObject::invokeMethod(nom_->edit(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

// The one place that changes both flags, which keeps the footer, the delete button and the modal's
// barrier in step. During a deletion, setFlags(false, true), the footer is blocked as well, but
// only the delete button changes its text.
void CreateCategorieSheet::setFlags(bool submitting, bool deleting) {
    submitting_ = submitting;
    deleting_ = deleting;
    footer_->setSubmitting(submitting_ || deleting_);
    if (delete_) {
        delete_->setEnabled(!isBusy());
        delete_->setText(deleting_ ? QStringLiteral("Suppression…")
                                   : QStringLiteral("Supprimer la catégorie"));
    }
    // No leaving by a click outside or Escape while a request runs.
    if (auto* overlay = TavikModalOverlay::of(this)) {
        overlay->setBarrierDismissible(!isBusy());
    }
}

void CreateCategorieSheet::onCreate() {
    launch(this, create());
}

void CreateCategorieSheet::onDelete() {
    launch(this, remove());
}

QCoro::Task<> CreateCategorieSheet::create() {
    const QString nom = nom_->text().trimmed();
    // Sets the message or clears an earlier one. The name is trimmed first, so one made of spaces
    // counts as empty.
    nom_->setError(nom.isEmpty() ? std::optional(QStringLiteral("Le champ « Nom » est requis."))
                                 : std::nullopt);
    // Also stops a second submission while a request is running; the name's error has been brought
    // up to date by then.
    if (nom.isEmpty() || isBusy()) {
        co_return;
    }
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        Toast::error(this, QStringLiteral("Restaurant non sélectionné"));
        co_return;
    }
    // From here to the wait, everything needed later is copied out of the sheet: after co_await
    // the sheet may be gone, and only these locals can be used without asking alive.
    QPointer<CreateCategorieSheet> alive(this);
    const Scope scope = scope_;
    const std::optional<CatalogueCategorie> category = category_;
    // A blank description goes as an empty text, not left out.
    const QString description = description_->text().trimmed();
    setFlags(true, false);
    try {
        auto api = scope.read(catalogueApiProvider);
        // The category decides the call: with one, its id is updated; without, a new one is
        // created. Both send the trimmed texts.
        auto sent = category ? api->updateCategorie(category->id, nom, description, *restoId)
                             : api->createCategorie(nom, description, *restoId);
        co_await sent;
        if (alive) {
            Toast::success(
                this, category ? QStringLiteral("Catégorie modifiée") : QStringLiteral("Catégorie créée"));
            // The barrier is made dismissible again before the modal is asked to close.
            setFlags(false, false);
            // True tells the opener that something changed. Unlike remove, this method invalidates
            // no provider itself.
            closeTavikModal(this, true);
        }
        co_return;
    } catch (const AppException& e) {
        if (alive) {
            if (e.kind() == AppErrorKind::network) {
                Toast::error(this, QStringLiteral("Erreur réseau"),
                             QStringLiteral("Vérifiez votre connexion et réessayez."));
            } else {
                // The general text stands unless a kind below replaces it. A conflict keeps it in
                // the toast and puts the detail under the name, and a conflict with a blank
                // message shows the toast alone.
                QString text = QStringLiteral("Une erreur est survenue. Réessayez dans un moment.");
                if (e.kind() == AppErrorKind::forbidden) {
                    text = QStringLiteral("Vous n'avez pas les droits pour créer une catégorie.");
                } else if (e.kind() == AppErrorKind::validation) {
                    text = QStringLiteral("Données invalides, vérifiez les champs.");
                } else if (e.kind() == AppErrorKind::conflict && !e.message().trimmed().isEmpty()) {
                    // A name another category holds: the server's words under the name.
                    nom_->setError(e.message().trimmed());
                }
                Toast::error(this, QStringLiteral("Création impossible"), text);
            }
        }
    } catch (const std::exception&) {
        // Logged whether or not the sheet still exists, since only the toast needs it. The
        // failures handled above as AppException are told to the user and not logged.
        ErrorReporter::log(QStringLiteral("createCategorie failed"), log_names::kCatalogue,
                           std::current_exception());
        if (alive) {
            Toast::error(this, QStringLiteral("Erreur"), unexpectedFailureMessage());
        }
    }
    // Reached only after a failure, as success has returned. It frees the form with its texts
    // still in place, so the user can correct them and send again.
    if (alive) {
        setFlags(false, false);
    }
}

QCoro::Task<> CreateCategorieSheet::remove() {
    // Without a category there is nothing to delete, and a running request must end first.
    if (!category_ || isBusy()) {
        co_return;
    }
    QPointer<CreateCategorieSheet> alive(this);
    const Scope scope = scope_;
    // A copy, so the id and the name stay usable in the request and the messages after the waits.
    const CatalogueCategorie category = *category_;
    ConfirmQuestion question;
    question.title = QStringLiteral("Supprimer la catégorie ?");
    question.message = QStringLiteral("Voulez-vous vraiment supprimer la catégorie « ") + category.libelle +
                       QStringLiteral(" » ? Cette action est irréversible.");
    question.confirmLabel = QStringLiteral("Supprimer");
    question.isDestructive = true;
    auto asking = showConfirmDialog(this, question, false);
    const bool confirmed = co_await asking;
    // Both are tested because the sheet may have been destroyed while the question was open, even
    // if the answer was yes.
    if (!confirmed || !alive) {
        co_return;
    }
    setFlags(false, true);
    try {
        auto sent = scope.read(catalogueApiProvider)->deleteCategorie(category.id);
        co_await sent;
        if (alive) {
            // Both providers are invalidated before the sheet closes, so the deletion is already
            // signalled to their listeners when the opener goes on.
            scope.invalidate(categoriesProvider);
            scope.invalidate(catalogueProvider);
            Toast::success(this, QStringLiteral("Catégorie supprimée"),
                           QStringLiteral("« ") + category.libelle + QStringLiteral(" » a été supprimée."));
            setFlags(false, false);
            closeTavikModal(this, true);
        }
        co_return;
    } catch (const AppException& e) {
        if (alive) {
            // Ends as a success does, closing with true, since the category is gone either way;
            // only the toast differs. Returning here keeps the general messages below from adding
            // a second toast.
            if (e.kind() == AppErrorKind::notFound) {
                // Gone already: the opener still reloads.
                scope.invalidate(categoriesProvider);
                scope.invalidate(catalogueProvider);
                Toast::error(this, QStringLiteral("Suppression impossible"),
                             QStringLiteral("Cette catégorie n'existe plus."));
                setFlags(false, false);
                closeTavikModal(this, true);
                co_return;
            }
            if (e.kind() == AppErrorKind::network) {
                Toast::error(this, QStringLiteral("Erreur réseau"),
                             QStringLiteral("Vérifiez votre connexion et réessayez."));
            } else {
                QString text = QStringLiteral("La suppression a échoué. Réessayez plus tard.");
                // A forbidden answer has two meanings, told apart by its code: CATEGORIE_NOT_EMPTY
                // asks the user to move the contents first, and any other code is reported as
                // missing rights. Other kinds keep the general text.
                if (e.kind() == AppErrorKind::forbidden) {
                    text = e.code() == QStringLiteral("CATEGORIE_NOT_EMPTY")
                               ? QStringLiteral(
                                     "Cette catégorie contient des produits ou des menus. Déplacez-les "
                                     "d'abord.")
                               : QStringLiteral("Vous n'avez pas les droits pour supprimer cette catégorie.");
                }
                Toast::error(this, QStringLiteral("Suppression impossible"), text);
            }
        }
    } catch (const std::exception&) {
        ErrorReporter::log(QStringLiteral("deleteCategorie failed"), log_names::kCatalogue,
                           std::current_exception());
        if (alive) {
            Toast::error(this, QStringLiteral("Erreur"), unexpectedFailureMessage());
        }
    }
    // Only failures that left the sheet open get here. The delete button regains its label and can
    // be pressed again.
    if (alive) {
        setFlags(false, false);
    }
}

QCoro::Task<std::optional<bool>> showCreateCategorieSheet(QWidget* context,
                                                          std::optional<CatalogueCategorie> category) {
    const std::optional<Scope> scope = scopeOf(context);
    // Without a scope the sheet is not opened, and the caller gets an empty optional instead of a
    // result.
    if (!scope) {
        co_return std::nullopt;
    }
    // The modal owns the sheet from here on. An empty category opens it for creation, a filled one
    // for editing.
    auto shown =
        showTavikModal<bool>(context, std::make_unique<CreateCategorieSheet>(*scope, std::move(category)),
                             {.isScrollControlled = true});
    co_return co_await shown;
}

}  // namespace tavik::catalogue
