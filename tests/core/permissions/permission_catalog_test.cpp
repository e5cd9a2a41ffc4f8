/*
 * Feeds hand-written JSON through the readers of the permission catalogue and of the role and user
 * permission groups, then checks both the parsed values and what is written back. The checks are
 * of three kinds: optional keys fall back to a default, required keys throw JsonReadError when
 * they are absent or of the wrong type, and role names or codes without an enum value survive the
 * round trip. Comparing fromJson(toJson()) with the first reading makes reader and writer agree.
 */
#include "core/permissions/permission_catalog.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

Json parse(const char* text) {
    return Json::parse(QByteArray(text));
}

TEST(PermissionCatalogTest, DefaultsApplyOnlyToTheirKeys) {
    // The three modules leave out optional keys in different ways: icone is missing, set, then
    // null, and permissions is filled, null, then missing. Null and missing have to give the same
    // default.
    const PermissionCatalog catalog = PermissionCatalog::fromJson(parse(R"({"modules": [
        {"key": "caisse", "libelle": "Caisse",
         "permissions": [{"code": "cash.session.open", "libelle": "Ouvrir", "description": "d"},
                         {"code": "x.future", "libelle": "Futur", "description": "e", "is_critical": true}]},
        {"key": "stock", "libelle": "Stock", "icone": "box", "permissions": null},
        {"key": "achats", "libelle": "Achats", "icone": null}]})"));
    // ASSERT, because the lines below index modules 0 to 2.
    ASSERT_EQ(catalog.modules.size(), 3);
    EXPECT_EQ(catalog.modules[0].icone, "settings");
    EXPECT_FALSE(catalog.modules[0].permissions[0].isCritical);
    EXPECT_TRUE(catalog.modules[0].permissions[1].isCritical);
    EXPECT_EQ(catalog.modules[0].permissions[1].code, "x.future");
    EXPECT_EQ(catalog.modules[1].icone, "box");
    EXPECT_TRUE(catalog.modules[1].permissions.isEmpty());
    EXPECT_EQ(catalog.modules[2].icone, "settings");
    EXPECT_TRUE(catalog.modules[2].permissions.isEmpty());
    EXPECT_EQ(PermissionCatalog::fromJson(catalog.toJson()), catalog);
    EXPECT_TRUE(PermissionCatalog::fromJson(parse("{}")).modules.isEmpty());
}

TEST(PermissionCatalogTest, RequiredKeysFailTheWholeRead) {
    // Each text breaks one rule: a module without key, a permission without description, a number
    // as key, and an object where the modules array belongs. One bad entry throws for the whole
    // catalogue, so no partial list comes back.
    const char* broken[] = {
        R"({"modules": [{"libelle": "Caisse"}]})",
        R"({"modules": [{"key": "k", "libelle": "L", "permissions": [{"code": "c", "libelle": "l"}]}]})",
        R"({"modules": [{"key": 3, "libelle": "L"}]})",
        R"({"modules": {}})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_THROW(PermissionCatalog::fromJson(parse(text)), JsonReadError);
    }
}

TEST(PermissionGroupsTest, RolesAndCodesTheClientDoesNotKnowAreWrittenBackAsReceived) {
    struct Case {
        const char* role;
        UserRole value;
    };
    const Case cases[] = {
        {"RESP_SALLE", UserRole::respSalle},
        {"MANAGER", UserRole::manager},
        {"SOMMELIER", UserRole::unknown},
        {"UNKNOWN", UserRole::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        Json json = parse(R"({"permissions": [{"permission_code": "bonCommande.read", "allowed": true},
                                              {"permission_code": "future.code", "allowed": false}]})");
        json.set("role", c.role);
        const RolePermissionGroup group = RolePermissionGroup::fromJson(json);
        // SOMMELIER and UNKNOWN both map to UserRole::unknown, so the enum value alone could not
        // give the name back. The received text has to be kept beside it.
        EXPECT_EQ(group.role.value, c.value);
        EXPECT_EQ(group.toJson()["role"].toString(), c.role);
        EXPECT_EQ(group.toJson()["permissions"].at(1)["permission_code"].toString(), "future.code");
        EXPECT_EQ(RolePermissionGroup::fromJson(group.toJson()), group);
    }
    // Missing permissions read as an empty list, while a missing role throws.
    EXPECT_TRUE(RolePermissionGroup::fromJson(parse(R"({"role": "ADMIN"})")).permissions.isEmpty());
    EXPECT_THROW(RolePermissionGroup::fromJson(parse(R"({"permissions": []})")), JsonReadError);

    const UserPermissionGroup user = UserPermissionGroup::fromJson(parse(R"({
        "user": {"id": "u1", "first_name": "Léa", "last_name": "Martin", "role": "PLONGEUR"},
        "permissions": [{"permission_code": "stock.read", "allowed": false}]})"));
    EXPECT_EQ(user.user.role.value, UserRole::unknown);
    EXPECT_EQ(user.toJson()["user"]["role"].toString(), "PLONGEUR");
    EXPECT_EQ(UserPermissionGroup::fromJson(user.toJson()), user);
    EXPECT_TRUE(user.toString().contains(u"PLONGEUR"));
    // Here last_name is missing, and in the next text the one permission has no permission_code.
    // Either rejects the whole group.
    EXPECT_THROW(
        UserPermissionGroup::fromJson(parse(R"({"user": {"id": "u1", "first_name": "L", "role": "X"}})")),
        JsonReadError);
    EXPECT_THROW(
        UserPermissionGroup::fromJson(parse(
            R"({"user": {"id": "u", "first_name": "L", "last_name": "M", "role": "X"}, "permissions": [{"allowed": true}]})")),
        JsonReadError);
}

}  // namespace
}  // namespace tavik
