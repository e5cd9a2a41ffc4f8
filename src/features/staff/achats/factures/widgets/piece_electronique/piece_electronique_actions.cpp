#include "features/staff/achats/factures/widgets/piece_electronique/piece_electronique_actions.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/achats/factures/utils/einvoice_messages.h"
#include "features/staff/achats/factures/utils/paiement_regles.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_echecs.h"
#include "features/staff/achats/factures/widgets/piece_electronique/piece_elements.h"
#include "features/staff/achats/factures/widgets/piece_electronique/refus_protege_dialog.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/layouts/flow_layout.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

PieceElectroniqueActions::PieceElectroniqueActions(Scope scope, Facture facture, PieceElectronique piece,
                                                   QWidget* parent)
    : QWidget(parent), scope_(scope), facture_(std::move(facture)), piece_(std::move(piece)) {
    setObjectName(u"pieceElectroniqueActions"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    const PieceEinvoice& e = piece_.einvoice;
    if (e.statut == u"REFUSEE"_s) {
        // Told whatever the user's rights: the invoice is void.
        column->addWidget(newPieceBandeau(
            KitIcon::minusCircle,
            u"Facture refusée auprès du fournisseur. Le refus est définitif : la facture est nulle et non "
            u"avenue, le fournisseur doit en réémettre une nouvelle sous un nouveau numéro."_s,
            KitNotice::Kind::error, this));
        return;
    }
    actions_ = actionsEinvoiceDisponibles(e.litigeDisponible, facture_.statut, e.statut);
    if (actions_.isEmpty() || !readPermissionOptimistic(scope_, PermissionCode::achatsManage)) {
        actions_.clear();
        hide();
        return;
    }
    if (e.statut == u"IGNOREE"_s) {
        QString texte =
            u"Facture mise de côté. Le fournisseur n’en sait rien : c’est un classement interne, "
            u"annulable à tout moment."_s;
        if (const QString motif = e.ignoredReason.value_or(QString()).trimmed(); !motif.isEmpty()) {
            texte += u" Motif : "_s + motif;
        }
        column->addWidget(newPieceBandeau(KitIcon::box, texte, KitNotice::Kind::information, this));
    }
    auto* rangee = new QWidget(this);
    auto* flow = new FlowLayout(rangee, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](ActionEinvoice, QPushButton* b) {
        b->setParent(rangee);
        flow->addWidget(b);
    };
    if (actions_.contains(ActionEinvoice::contester)) {
        auto* b = bouton(u"Contester"_s, KitIcon::gavel, u"pieceActionContester"_s, false);
        connect(b, &QPushButton::clicked, this, [this] { launch(this, onContester()); });
        add(ActionEinvoice::contester, b);
    }
    if (actions_.contains(ActionEinvoice::ignorer)) {
        auto* b = bouton(u"Ignorer"_s, KitIcon::box, u"pieceActionIgnorer"_s, false);
        connect(b, &QPushButton::clicked, this, [this] { launch(this, onIgnorer()); });
        add(ActionEinvoice::ignorer, b);
    }
    if (actions_.contains(ActionEinvoice::reintegrer)) {
        auto* b = bouton(u"Remettre dans le circuit"_s, KitIcon::undo, u"pieceActionReintegrer"_s, false);
        connect(b, &QPushButton::clicked, this, [this] { launch(this, onReintegrer()); });
        add(ActionEinvoice::reintegrer, b);
    }
    if (actions_.contains(ActionEinvoice::refuser)) {
        auto* b = bouton(u"Refuser"_s, KitIcon::minusCircle, u"pieceActionRefuser"_s, true);
        connect(b, &QPushButton::clicked, this, [this] { launch(this, onRefuser()); });
        add(ActionEinvoice::refuser, b);
    }
    column->addWidget(rangee);
    if (actions_.contains(ActionEinvoice::contester)) {
        auto* aide = new WrapLabel(
            u"Contester signale un désaccord au fournisseur sans annuler la facture — c’est "
            u"réversible. Ignorer ne classe la pièce que chez vous, sans effet auprès du "
            u"fournisseur."_s,
            this);
        aide->setObjectName(u"pieceActionsAide"_s);
        aide->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(aide);
        column->addWidget(aide);
    }
}

QPushButton* PieceElectroniqueActions::bouton(const QString& texte, KitIcon icone, const QString& nom,
                                              bool danger) {
    const AppColors& c = colors(this);
    auto* b = new QPushButton(texte, this);
    b->setObjectName(nom);
    const QColor couleur = danger ? c.error : c.primary;
    b->setIcon(kitIconForButton(icone, 16, couleur, c.textTertiary));
    TavikButtonStyle style = TavikButtonStyles::small();
    if (danger) {
        style.foreground = c.error;
    }
    style.applyTo(b, danger ? ButtonKind::text : ButtonKind::outlined);
    boutons_.append(b);
    return b;
}

void PieceElectroniqueActions::refreshButtons() {
    for (QPushButton* b : boutons_) {
        b->setEnabled(!occupe_);
    }
}

QCoro::Task<> PieceElectroniqueActions::onRefuser() {
    QPointer<PieceElectroniqueActions> self(this);
    auto asking = askRefusProtege(this, piece_.einvoice.litigeDisponible);
    const std::optional<RefusIssue> issue = co_await asking;
    if (!self || !issue) {
        co_return;
    }
    switch (*issue) {
        case RefusIssue::contester: {
            auto next = onContester();
            co_await next;
            break;
        }
        case RefusIssue::ignorer: {
            auto next = onIgnorer();
            co_await next;
            break;
        }
        case RefusIssue::poursuivre: {
            auto next = confirmRefus();
            co_await next;
            break;
        }
    }
}

QCoro::Task<> PieceElectroniqueActions::confirmRefus() {
    QPointer<PieceElectroniqueActions> self(this);
    auto asking = askMotifEinvoice(this, MotifEinvoiceReglages::refus());
    const std::optional<MotifEinvoiceSaisie> saisie = co_await asking;
    if (!self || !saisie) {
        co_return;
    }
    auto running = executer(ActionEinvoice::refuser, saisie,
                            u"Le refus a été transmis au fournisseur. La facture est nulle et non avenue."_s,
                            u"Facture refusée"_s, true);
    co_await running;
}

QCoro::Task<> PieceElectroniqueActions::onIgnorer() {
    QPointer<PieceElectroniqueActions> self(this);
    auto asking = askMotifEinvoice(this, MotifEinvoiceReglages::miseDeCote());
    const std::optional<MotifEinvoiceSaisie> saisie = co_await asking;
    if (!self || !saisie) {
        co_return;
    }
    auto running =
        executer(ActionEinvoice::ignorer, saisie,
                 u"Le brouillon correspondant a été supprimé. Rien n’a été transmis au fournisseur."_s,
                 u"Facture mise de côté"_s, true);
    co_await running;
}

QCoro::Task<> PieceElectroniqueActions::onContester() {
    QPointer<PieceElectroniqueActions> self(this);
    auto asking = askMotifEinvoice(this, MotifEinvoiceReglages::contestation());
    const std::optional<MotifEinvoiceSaisie> saisie = co_await asking;
    if (!self || !saisie) {
        co_return;
    }
    auto running = executer(ActionEinvoice::contester, saisie,
                            u"Le fournisseur a été informé de votre désaccord. La facture reste ouverte."_s,
                            u"Facture contestée"_s);
    co_await running;
}

QCoro::Task<> PieceElectroniqueActions::onReintegrer() {
    auto running = executer(ActionEinvoice::reintegrer, std::nullopt,
                            u"Un brouillon à vérifier a été recréé."_s, u"Facture remise dans le circuit"_s);
    co_await running;
}

QCoro::Task<> PieceElectroniqueActions::executer(ActionEinvoice action,
                                                 std::optional<MotifEinvoiceSaisie> saisie,
                                                 QString description, QString titre,
                                                 bool supprimeLachatPorteur) {
    if (occupe_) {
        co_return;
    }
    QPointer<PieceElectroniqueActions> self(this);
    occupe_ = true;
    refreshButtons();
    const QString id = piece_.einvoice.id;
    const QString texte = saisie ? saisie->texte : QString();
    const QString code = saisie && saisie->code ? wire(*saisie->code) : QString();
    std::exception_ptr error;
    try {
        const std::shared_ptr<EInvoicesApi> api = scope_.read(eInvoicesApiProvider);
        switch (action) {
            case ActionEinvoice::refuser: {
                auto sending = api->refuse(id, texte, code);
                co_await sending;
                break;
            }
            case ActionEinvoice::ignorer: {
                auto sending = api->ignore(id, texte);
                co_await sending;
                break;
            }
            case ActionEinvoice::contester: {
                auto sending = api->litige(id, texte, code);
                co_await sending;
                break;
            }
            case ActionEinvoice::reintegrer: {
                auto sending = api->unignore(id);
                co_await sending;
                break;
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) {
        co_return;  // the block is gone: the answer changes nothing on screen
    }
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const NetworkException&) {
            Toast::error(this, u"Erreur réseau"_s, QString::fromUtf16(kConnexionImpossible));
        } catch (const AppException& e) {
            std::optional<ToastAction> contester;
            if (e.code() == u"EINVOICE_RECEPTION_VALIDEE"_s && piece_.einvoice.litigeDisponible) {
                // Once the block is gone (the page was left), the action has nowhere to open.
                contester = ToastAction(u"Contester"_s, [self] {
                    if (self) {
                        launch(self.data(), self->onContester());
                    }
                });
            }
            Toast::error(this, u"Action impossible"_s, messageErreurEinvoiceFr(e), contester);
        } catch (...) {
            journaliserEchecPaiement(error, "PieceElectroniqueActions._executer");
            Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
        }
    } else {
        const QString achatId = facture_.id;
        const QString type = facture_.type;
        invaliderApresActionEinvoice(scope_, achatId, type, !supprimeLachatPorteur);
        Toast::success(this, titre, description);
        if (supprimeLachatPorteur) {
            const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
            launch(router.get(),
                   router->router().replace(type == u"AVOIR"_s ? RouteNames::staffAchatsFacturesAvoir
                                                               : RouteNames::staffAchatsFacturesAchats));
        }
    }
    if (self) {
        occupe_ = false;
        refreshButtons();
    }
}

}  // namespace tavik::achats
