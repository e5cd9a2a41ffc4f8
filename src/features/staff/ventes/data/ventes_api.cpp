#include "features/staff/ventes/data/ventes_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUuid>

namespace tavik::ventes {

namespace {

constexpr qint64 kVentesPageSize = 50;
constexpr qint64 kTicketsZLimit = 100;
// A bound on the pages read for one period, whatever a server answers (some forty years of Z).
constexpr qint64 kTicketsZMax = 10000;

void addBound(QueryParams& query, const char* key, const std::optional<QString>& bound) {
    if (bound) {
        query.append({QString::fromLatin1(key), *bound});
    }
}

void addSearch(QueryParams& query, const QString& search) {
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty()) {
        query.append({QStringLiteral("q"), trimmed});
    }
}

void addPage(QueryParams& query, qint64 offset, qint64 limit) {
    query.append({QStringLiteral("offset"), offset});
    query.append({QStringLiteral("limit"), limit});
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// Percent escapes read as UTF-8, as a URI component decoder does; a broken escape or bytes that
// are not UTF-8 fail.
QString decodeUriComponent(const QString& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            bytes += text.mid(i, 1).toUtf8();
            continue;
        }
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
            throw DispositionNameError("malformed percent escape in the file name");
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) {
        throw DispositionNameError("the file name's escapes are not UTF-8");
    }
    return decoded;
}

}  // namespace

std::optional<QString> VentesApi::filenameFromDisposition(const QString& header) {
    if (header.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression extended(QStringLiteral("filename\\*=(?:UTF-8'')?([^;]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(QStringLiteral("filename=\"?([^\";]+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = extended.match(header); m.hasMatch()) {
        QString name = m.captured(1).trimmed();
        name.remove(u'"');
        name = decodeUriComponent(name);
        if (!name.isEmpty()) {
            return name;
        }
    }
    if (const QRegularExpressionMatch m = plain.match(header); m.hasMatch()) {
        const QString name = m.captured(1).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return std::nullopt;
}

QCoro::Task<RemboursementListResponse> VentesApi::searchRemboursements(QString restoId,
                                                                       std::optional<QString> start,
                                                                       std::optional<QString> end,
                                                                       qint64 offset, QString search) {
    QueryParams query;
    addBound(query, "start_date", start);
    addBound(query, "end_date", end);
    addSearch(query, search);
    addPage(query, offset, kVentesPageSize);
    const ApiResponse answer = co_await client_->get(Endpoints::remboursementsSearchByResto(restoId), query);
    co_return RemboursementListResponse::fromJson(answer.data);
}

QCoro::Task<Remboursement> VentesApi::createRemboursement(QString ticketId, double montant,
                                                          std::optional<QString> ligneId, QString moyen,
                                                          QString motif, QString deviceId,
                                                          QString caisseDeviceId) {
    Json body = Json::object({
        {"id_ticket_addition", ticketId},
        {"montant_rembourse", montant},
        {"ticket_ligne_id", ligneId.value_or(QString())},
        {"moyen_remboursement", moyen},
        {"motif", motif},
        {"id_device", deviceId},
        // The server makes one refund per key: a request sent again after a lost answer gets the
        // first one back, so that the retry step may repeat it.
        {"idempotency_key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
    });
    const QString caisse = caisseDeviceId.trimmed();
    if (!caisse.isEmpty()) {
        body.set("id_caisse_device", caisse);
    }
    const ApiResponse answer = co_await client_->post(QStringLiteral("/remboursements/"), body);
    co_return Remboursement::fromJson(answer.data);
}

QCoro::Task<RemiseListResponse> VentesApi::searchRemises(QString restoId, std::optional<QString> start,
                                                         std::optional<QString> end, qint64 offset,
                                                         QString search, QString usageFilter) {
    QueryParams query;
    addBound(query, "date_from", start);
    addBound(query, "date_to", end);
    addSearch(query, search);
    const QString usage = usageFilter.trimmed();
    if (!usage.isEmpty() && usage != QStringLiteral("TOUS")) {
        query.append({QStringLiteral("usage_status"), usage});
    }
    addPage(query, offset, kVentesPageSize);
    const ApiResponse answer = co_await client_->get(Endpoints::remisesSearchByResto(restoId), query);
    co_return RemiseListResponse::fromJson(answer.data);
}

QCoro::Task<Remise> VentesApi::getRemise(QString remiseId) {
    const ApiResponse answer = co_await client_->get(Endpoints::remiseById(remiseId));
    co_return Remise::fromJson(answer.data);
}

QCoro::Task<> VentesApi::deleteRemise(QString remiseId) {
    co_await client_->del(Endpoints::remiseById(remiseId));
}

QCoro::Task<TicketAdditionListResponse> VentesApi::listTicketsAddition(QString restoId,
                                                                       std::optional<QString> start,
                                                                       std::optional<QString> end,
                                                                       qint64 offset, QString search) {
    QueryParams query{{QStringLiteral("id_resto"), restoId}};
    addBound(query, "date_debut", start);
    addBound(query, "date_fin", end);
    addSearch(query, search);
    addPage(query, offset, kVentesPageSize);
    const ApiResponse answer = co_await client_->get(QStringLiteral("/ticket-addition/"), query);
    co_return TicketAdditionListResponse::fromJson(answer.data);
}

QCoro::Task<TicketAdditionStats> VentesApi::getTicketsAdditionStats(QString restoId,
                                                                    std::optional<QString> start,
                                                                    std::optional<QString> end) {
    QueryParams query{{QStringLiteral("id_resto"), restoId}};
    addBound(query, "date_debut", start);
    addBound(query, "date_fin", end);
    const ApiResponse answer = co_await client_->get(QStringLiteral("/ticket-addition/stats"), query);
    co_return TicketAdditionStats::fromJson(answer.data);
}

QCoro::Task<TicketAdditionDetail> VentesApi::getTicketAdditionDetail(QString ticketId) {
    const ApiResponse answer = co_await client_->get(Endpoints::ticketAdditionDetail(ticketId));
    co_return TicketAdditionDetail::fromJson(answer.data);
}

QCoro::Task<DownloadedDocument> VentesApi::downloadTicketAdditionPdf(QString ticketId, QString fallbackName) {
    RequestOptions options;
    options.responseType = ResponseType::bytes;
    auto downloading = client_->get(Endpoints::ticketAdditionPdf(ticketId), {}, options);
    const ApiResponse answer = co_await downloading;
    std::optional<QString> name;
    try {
        name = filenameFromDisposition(QString::fromUtf8(answer.header("content-disposition")));
    } catch (const DispositionNameError&) {
        // A name that cannot be read does not lose the document: it is saved under the default name.
    }
    co_return DownloadedDocument{answer.body, name.value_or(fallbackName)};
}

QCoro::Task<QList<TicketZListItem>> VentesApi::listTicketsZ(QString restoId, std::optional<QString> dateFrom,
                                                            std::optional<QString> dateTo) {
    // Page after page, until a page comes back short: a year holds some 230.
    QList<TicketZListItem> out;
    for (qint64 offset = 0;; offset += kTicketsZLimit) {
        QueryParams query;
        addBound(query, "date_from", dateFrom);
        addBound(query, "date_to", dateTo);
        addPage(query, offset, kTicketsZLimit);
        const ApiResponse answer = co_await client_->get(Endpoints::ticketZByResto(restoId), query);
        const QList<TicketZListItem> page = answers::list<TicketZListItem>(answer);
        out << page;
        if (page.size() < kTicketsZLimit || offset >= kTicketsZMax) {
            co_return out;
        }
    }
}

QCoro::Task<QList<PaiementSansTicketZ>> VentesApi::listPaiementsSansTicketZ(QString restoId) {
    const ApiResponse answer = co_await client_->get(Endpoints::ticketZPaiementsSansZByResto(restoId));
    co_return answers::listOrEmpty<PaiementSansTicketZ>(answer);
}

QCoro::Task<TicketZ> VentesApi::getTicketZ(QString ticketZId) {
    const ApiResponse answer = co_await client_->get(Endpoints::ticketZById(ticketZId));
    co_return TicketZ::fromJson(answer.data);
}

const Provider<std::shared_ptr<VentesApi>> ventesApiProvider{
    "ventesApiProvider", [](Ref& ref) { return std::make_shared<VentesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::ventes
