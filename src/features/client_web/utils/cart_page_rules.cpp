#include "features/client_web/utils/cart_page_rules.h"

#include "core/api/app_exception.h"
#include "core/utils/json.h"
#include "core/utils/money.h"

#include <algorithm>

namespace tavik::client_web {

namespace {

const SharedCartSection* panierSectionOf(const SharedCartResp& cart, const QString& clientId) {
    for (const SharedCartSection& section : cart.sections) {
        if (section.clientId == clientId) {
            return &section;
        }
    }
    return nullptr;
}

template <typename Kind>
bool panierErrorIs(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Kind&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString panierServerCode(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.code().value_or(QString());
    } catch (...) {
        return {};
    }
}

}  // namespace

PanierParts panierPartsFor(const SharedCartResp& cart, const QString& myClientId, PaymentMode mode,
                           bool isClickAndCollect) {
    PanierParts parts;
    parts.paysAtEnd = mode == PaymentMode::payAtEnd;
    parts.paysFirst = isClickAndCollect || mode == PaymentMode::payBeforeOrder;
    const SharedCartSection* mine = panierSectionOf(cart, myClientId);
    parts.myLines = mine ? mine->items : QList<Items>{};
    parts.mySubtotal = mine ? mine->totalByClient : QStringLiteral("0,00");
    for (const SharedCartSection& section : cart.sections) {
        if (section.clientId != myClientId) {
            parts.others.append(section);
        }
    }
    return parts;
}

PanierCtaState panierCtaStateFor(const SharedCartResp& cart, const QString& myClientId, PaymentMode mode,
                                 bool isClickAndCollect, bool signedInMember, bool loyaltyActive) {
    PanierCtaState state;
    const SharedCartSection* mine = panierSectionOf(cart, myClientId);
    if (mine) {
        for (const Items& line : mine->items) {
            state.myLineIds.append(line.ligneId);
        }
    }
    state.myTotal = formatPriceStringToFrench(mine ? mine->totalByClient : QStringLiteral("0,00"));
    state.paysBeforeOrder = mode == PaymentMode::payBeforeOrder;
    state.showsPoints = signedInMember && loyaltyActive && !state.myLineIds.isEmpty();
    // Nothing to send on a cart without a line, whoever's: no "Envoyer en préparation • 0,00 €".
    const bool anyLine =
        std::any_of(cart.sections.cbegin(), cart.sections.cend(),
                    [](const SharedCartSection& section) { return !section.items.isEmpty(); });
    state.showsSendToPrep = !state.paysBeforeOrder && anyLine;
    state.showsBill = !state.paysBeforeOrder;
    state.showsPayOnline = state.paysBeforeOrder;
    state.payOnlineEnabled = !state.myLineIds.isEmpty();
    state.showsCallServer = state.paysBeforeOrder && !isClickAndCollect;
    return state;
}

double panierAmountFromText(const QString& total) {
    QString text;
    text.reserve(total.size());
    for (const QChar ch : total) {
        if (ch == u'€' || ch.isSpace()) {
            continue;
        }
        text.append(ch == u',' ? u'.' : ch);
    }
    bool ok = false;
    const double amount = text.toDouble(&ok);
    return ok ? amount : 0;
}

const char* payOffertErrorMessageKey(const std::exception_ptr& error) {
    if (panierServerCode(error) == u"LOYALTY_PAYMENT_NOT_FREE") {
        return "clientWebLoyaltyPayOffertNotFree";
    }
    if (panierErrorIs<NetworkException>(error)) {
        return "clientWebCatalogueMenuErrorSubtitle";
    }
    return "clientWebLoyaltyPayOffertError";
}

const char* cartMutationErrorMessageKey(const std::exception_ptr& error) {
    return panierErrorIs<NetworkException>(error) ? "clientWebCatalogueMenuErrorSubtitle"
                                                  : "clientWebWishlistGenericError";
}

std::optional<PanierNothingToSend> panierNothingToSend(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        if (e.code() != u"CART_EMPTY") {
            return std::nullopt;
        }
        PanierNothingToSend nothing;
        if (e.extra() && e.extra()->isObject()) {
            const JsonView name = e.extra()->view()["sent_by"];
            if (name.isString() && !name.toString().trimmed().isEmpty()) {
                nothing.sentBy = name.toString().trimmed();
            }
        }
        return nothing;
    } catch (...) {
        return std::nullopt;
    }
}

QString panierMemberInitial(const QString& clientNom) {
    const QString trimmed = clientNom.trimmed();
    return trimmed.isEmpty() ? QString() : trimmed.left(1).toUpper();
}

}  // namespace tavik::client_web
