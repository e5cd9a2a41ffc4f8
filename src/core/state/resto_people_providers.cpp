/*
 * Fetches the current restaurant's users and turns them into a map from id to display name, which
 * personNameOr consults with the id itself as fallback.
 */
#include "core/state/resto_people_providers.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/app_exception.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"

namespace tavik {

const FutureProvider<QHash<QString, QString>> restoPeopleNamesProvider{
    "restoPeopleNamesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QHash<QString, QString>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        QHash<QString, QString> names;
        if (!restoId || restoId->isEmpty()) {
            co_return names;
        }
        const std::shared_ptr<ApiClient> client = ref.read(apiClientProvider);
        QList<UserModel> users;
        try {
            // One request for at most 100 users; a person outside that answer has no entry and is
            // shown by id.
            auto request = client->get(Endpoints::usersByResto(*restoId),
                                       {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), 100}});
            // Only a ForbiddenException becomes an empty map; other failures leave the task as
            // errors.
            users = answers::list<UserModel>(co_await request);
        } catch (const ForbiddenException&) {
            // A role without the team's list reads the ids the records hold.
            co_return names;
        }
        for (const UserModel& user : users) {
            // Trimming removes the joining space when one part is empty: "" and "Moreau" give
            // "Moreau". With both empty no entry is made, so the id appears instead of a blank.
            const QString name = QString(user.firstName + u' ' + user.lastName).trimmed();
            if (!name.isEmpty()) {
                names.insert(user.id, name);
            }
        }
        co_return names;
    }};

QString personNameOr(const QHash<QString, QString>& names, const QString& id) {
    return names.value(id, id);
}

}  // namespace tavik
