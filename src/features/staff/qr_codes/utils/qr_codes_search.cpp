#include "features/staff/qr_codes/utils/qr_codes_search.h"

#include <algorithm>

namespace tavik::qr_codes {

using namespace Qt::StringLiterals;

QList<QrCode> filterAndSortQrCodes(const QList<QrCode>& codes, const QString& query) {
    const QString needle = query.trimmed().toLower();
    struct Keyed {
        QString key;
        const QrCode* code;
    };
    std::vector<Keyed> kept;
    kept.reserve(size_t(codes.size()));
    for (const QrCode& code : codes) {
        QString key = code.label.value_or(QString()).toLower();
        if (!needle.isEmpty() && !QString(key + u' ' + code.token.toLower()).contains(needle)) {
            continue;
        }
        kept.push_back({std::move(key), &code});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Keyed& a, const Keyed& b) {
        return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
    });
    QList<QrCode> out;
    out.reserve(qsizetype(kept.size()));
    for (const Keyed& k : kept) {
        out.append(*k.code);
    }
    return out;
}

}  // namespace tavik::qr_codes
