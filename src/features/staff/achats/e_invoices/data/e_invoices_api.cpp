/*
 * Talks to the e-invoice inbox over HTTP and turns the answers into records. The reads build their
 * query or path, wait for the answer and parse it; the five actions differ only in path and body
 * and share one private method that posts and parses. The PDF download is the exception: it keeps
 * the raw bytes and takes its file name from a response header, through the parsing helpers at the
 * top.
 */
#include "features/staff/achats/e_invoices/data/e_invoices_api.h"

#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Gives 0 to 15 for a hexadecimal digit in either case and -1 for anything else, which the caller
// uses as its error mark. For 'f' the sum is 102 - 97 + 10 = 15.
int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9') {
        return c.unicode() - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c.unicode() - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

// Percent-decoded as UTF-8; none when an escape is malformed, a character is not ASCII, or the
// bytes are not UTF-8 (the caller then keeps the text as it came).
std::optional<QString> percentDecodedUtf8(const QString& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The input is walked as UTF-16 units but collected as bytes, so a unit above 0x7f would
        // be cut by the cast below. It ends the decoding instead.
        if (c.unicode() > 0x7f) {
            return std::nullopt;
        }
        if (c != u'%') {
            bytes.append(static_cast<char>(c.unicode()));
            continue;
        }
        // The bounds are tested before each digit is read, so an escape cut off by the end of the
        // text, as in "a%4", gives -1 and is refused like a wrong digit.
        const int high = i + 1 < text.size() ? hexValue(text.at(i + 1)) : -1;
        const int low = i + 2 < text.size() ? hexValue(text.at(i + 2)) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "%C3%A9" gives the bytes 12 * 16 + 3 = 195 and 10 * 16 + 9 = 169, which only together
        // form "é". This is why the bytes are gathered first and decoded as a whole afterwards.
        bytes.append(static_cast<char>(high * 16 + low));
        // Skips the two digits; the loop's own increment then steps past the percent sign.
        i += 2;
    }
    // Stateless makes a sequence left incomplete at the end count as an error, instead of being
    // held for a next call that will not come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion happens when the result is stored in a QString, so hasError can be asked only
    // after this line.
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return decoded;
}

}  // namespace

std::optional<QString> filenameFromDisposition(const QString& disposition) {
    if (disposition.isEmpty()) {
        return std::nullopt;
    }
    // The value runs up to the next semicolon. From "attachment;
    // filename*=UTF-8''facture%20mai.pdf" the capture is "facture%20mai.pdf", returned as "facture
    // mai.pdf". Being static, the pattern is built once and reused.
    static const QRegularExpression extended(u"filename\\*=(?:UTF-8'')?([^;]+)"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch star = extended.match(disposition);
    if (star.hasMatch()) {
        QString value = star.captured(1).trimmed();
        value.remove(u'"');
        return percentDecodedUtf8(value).value_or(value);
    }
    // This pattern wants the equals sign right after the word, so it cannot pick up a filename*=
    // parameter. The quotes stay outside the capture: filename="a.pdf" gives a.pdf.
    static const QRegularExpression plain(u"filename=\"?([^\";]+)\"?"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch simple = plain.match(disposition);
    if (simple.hasMatch()) {
        return simple.captured(1).trimmed();
    }
    return std::nullopt;
}

// Repeats the statuts key once per status. A missing list and an empty one build the same query,
// with no statuts key at all.
QCoro::Task<QList<EInvoiceSummary>> EInvoicesApi::list(QString restoId, std::optional<QStringList> statuts) {
    QueryParams query;
    if (statuts) {
        for (const QString& statut : *statuts) {
            query.append({u"statuts"_s, statut});
        }
    }
    query.append({u"offset"_s, 0});
    query.append({u"limit"_s, 50});
    auto request = client_->get(Endpoints::eInvoiceInboxByResto(restoId), query);
    const ApiResponse answer = co_await request;
    co_return answers::list<EInvoiceSummary>(answer);
}

// An empty text leaves out the q key, and an empty status list adds no statuts key. The page
// length is fixed at 50 here, so a caller that pages must move its offset in steps of 50.
QCoro::Task<EInvoiceSearchResponse> EInvoicesApi::search(QString restoId, QString q, QStringList statuts,
                                                         EInvoiceSort sort, qint64 offset) {
    QueryParams query;
    if (!q.isEmpty()) {
        query.append({u"q"_s, q});
    }
    for (const QString& statut : statuts) {
        query.append({u"statuts"_s, statut});
    }
    query.append({u"sort"_s, wire(sort)});
    query.append({u"offset"_s, offset});
    query.append({u"limit"_s, 50});
    auto request = client_->get(Endpoints::eInvoiceInboxSearch(restoId), query);
    const ApiResponse answer = co_await request;
    co_return EInvoiceSearchResponse::fromJson(answer.data);
}

QCoro::Task<EInvoiceCounts> EInvoicesApi::counts(QString restoId) {
    auto request = client_->get(Endpoints::eInvoiceInboxCounts(restoId));
    const ApiResponse answer = co_await request;
    co_return EInvoiceCounts::fromJson(answer.data);
}

QCoro::Task<EInvoiceDetail> EInvoicesApi::getById(QString id) {
    auto request = client_->get(Endpoints::eInvoiceInboxDetail(id));
    const ApiResponse answer = co_await request;
    co_return EInvoiceDetail::fromJson(answer.data);
}

QCoro::Task<EInvoicePdf> EInvoicesApi::downloadPdf(QString id, QString fallbackName) {
    RequestOptions options;
    // The PDF is binary, so the answer is asked for as bytes and its body is handed on without
    // going through JSON.
    options.responseType = ResponseType::bytes;
    auto request = client_->get(Endpoints::eInvoiceInboxPdf(id), {}, options);
    const ApiResponse answer = co_await request;
    const std::optional<QString> named =
        filenameFromDisposition(QString::fromUtf8(answer.header("content-disposition")));
    co_return EInvoicePdf{answer.body, named.value_or(fallbackName)};
}

// Shared by all the actions below. The path and body are taken by value, so the coroutine owns
// them while it is suspended, even though the callers pass temporaries.
QCoro::Task<EInvoiceDetail> EInvoicesApi::act(QString path, RequestBody body) {
    auto request = client_->post(path, body);
    const ApiResponse answer = co_await request;
    co_return EInvoiceDetail::fromJson(answer.data);
}

QCoro::Task<EInvoiceDetail> EInvoicesApi::rapprocher(QString id, QString achatId) {
    auto acting =
        act(Endpoints::eInvoiceInboxRapprocher(id), RequestBody(Json::object({{"achat_id", achatId}})));
    co_return co_await acting;
}

QCoro::Task<EInvoiceDetail> EInvoicesApi::refuse(QString id, QString reason, QString reasonCode) {
    auto acting = act(Endpoints::eInvoiceInboxRefuse(id),
                      RequestBody(Json::object({{"reason", reason}, {"reason_code", reasonCode}})));
    co_return co_await acting;
}

QCoro::Task<EInvoiceDetail> EInvoicesApi::ignore(QString id, QString reason) {
    auto acting = act(Endpoints::eInvoiceInboxIgnore(id), RequestBody(Json::object({{"reason", reason}})));
    co_return co_await acting;
}

QCoro::Task<EInvoiceDetail> EInvoicesApi::litige(QString id, QString commentaire, QString reasonCode) {
    auto acting = act(Endpoints::eInvoiceInboxLitige(id),
                      RequestBody(Json::object({{"commentaire", commentaire}, {"reason_code", reasonCode}})));
    co_return co_await acting;
}

// Unlike the other actions, this one has nothing to tell the server beyond the id in the path,
// hence the default body.
QCoro::Task<EInvoiceDetail> EInvoicesApi::unignore(QString id) {
    auto acting = act(Endpoints::eInvoiceInboxUnignore(id), RequestBody());
    co_return co_await acting;
}

const Provider<std::shared_ptr<EInvoicesApi>> eInvoicesApiProvider{
    "eInvoicesApiProvider",
    [](Ref& ref) { return std::make_shared<EInvoicesApi>(ref.watch(apiClientProvider)); }};

}  // namespace tavik::achats
