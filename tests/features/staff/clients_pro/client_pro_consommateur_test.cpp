// The consumer of a business customer as the till receives it from the customer picker.

#include "features/staff/clients_pro/models/client_pro_consommateur.h"

#include "core/utils/json_reader.h"

#include <gtest/gtest.h>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;

// The null email and the +01:00 offset on updated_at both matter to the checks below: 10:30 at
// +01:00 must come out as 09:30 UTC, so a reader that ignored the offset would fail.
const char* kConsommateur =
    R"({"id":"cons-1","id_client_pro":"cp-1","nom":"Durand","prenom":"Alice","email":null,)"
    R"("telephone":"06 01 02 03 04","actif":true,"created_at":"2025-01-06T09:00:00Z","updated_at":"2025-01-07T10:30:00+01:00"})";

TEST(ClientProConsommateurRecord, ReadsWritesAndRoundTrips) {
    const ClientProConsommateur c = ClientProConsommateur::fromJson(Json::parse(kConsommateur));
    EXPECT_EQ(c.id, u"cons-1"_s);
    EXPECT_EQ(c.idClientPro, u"cp-1"_s);
    EXPECT_EQ(c.prenom, u"Alice"_s);
    EXPECT_EQ(c.email, std::nullopt);
    EXPECT_EQ(c.updatedAt, QDateTime(QDate(2025, 1, 7), QTime(9, 30), Qt::UTC));
    const Json written = c.toJson();
    // All nine keys of the sent text must come back, which means the null email is still written
    // as a key and not dropped.
    EXPECT_EQ(written.size(), 9);
    EXPECT_EQ(ClientProConsommateur::fromJson(written), c);
    EXPECT_TRUE(c.toString().startsWith(u"ClientProConsommateur(id: cons-1"));
}

TEST(ClientProConsommateurRecord, RefusesMissingOrWronglyTypedRequiredKeys) {
    // One defect per text: the first has no id_client_pro, the second gives actif as a string, the
    // third has a created_at that is not a date.
    for (
        const char* broken :
        {R"({"id":"c","nom":"D","actif":true,"created_at":"2025-01-06T09:00:00Z","updated_at":"2025-01-06T09:00:00Z"})",
         R"({"id":"c","id_client_pro":"p","nom":"D","actif":"oui","created_at":"2025-01-06T09:00:00Z","updated_at":"2025-01-06T09:00:00Z"})",
         R"({"id":"c","id_client_pro":"p","nom":"D","actif":true,"created_at":"hier","updated_at":"2025-01-06T09:00:00Z"})"}) {
        // Prints the text in use when an expectation fails, since all three share one assertion.
        SCOPED_TRACE(broken);
        EXPECT_THROW(ClientProConsommateur::fromJson(Json::parse(broken)), JsonReadError);
    }
}

}  // namespace
}  // namespace tavik::clients_pro
