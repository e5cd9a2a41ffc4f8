// The loyalty records, the error texts of the page and of the reward sheet, the reward form's
// checks and the target picker's filter.

#include "core/api/app_exception.h"
#include "features/staff/exploitation/loyalty/models/loyalty_staff_records.h"
#include "features/staff/exploitation/loyalty/utils/loyalty_texts.h"

#include <gtest/gtest.h>

namespace tavik::loyalty {
namespace {

using namespace Qt::StringLiterals;

// Checks the loyalty code that needs neither a back-end nor a window: reading records from JSON,
// choosing the text for a failure, validating the reward form and filtering the picker's targets.
// Records are parsed from literal JSON, while the texts and the form go through tables with one
// case per row. The page and the reward sheet share one function for failures and differ only in
// the set of texts they give it.
LoyaltyStaffReward rewardFrom(const QByteArray& extra) {
    // The extra text goes in just before the closing brace, so it must start with a comma. The
    // points are 12.9 so that reading them also shows how a fraction is handled.
    return LoyaltyStaffReward::fromJson(Json::parse(
        QByteArray(
            R"({"id":"rw1","id_resto":"r1","libelle":"Café offert","points_requis":12.9,"is_active":true,)"
            R"("target_type":"produit")") +
        extra + "}"));
}

TEST(LoyaltyRecords, ReadIntegersInstantsAndTargets) {
    const LoyaltyStaffReward reward = rewardFrom(R"(,"target_prix":3,"created_at":"pas une date")");
    // The fraction is cut, not rounded: 12.9 gives 12.
    EXPECT_EQ(reward.pointsRequis, 12);
    EXPECT_EQ(reward.targetPrix, 3.0);
    // A text that is no date leaves the field without a value, just like the null below; neither
    // makes the whole record fail.
    EXPECT_FALSE(reward.createdAt);
    EXPECT_FALSE(reward.targetNom);
    EXPECT_FALSE(rewardFrom(R"(,"created_at":null)").createdAt);
    EXPECT_EQ(rewardFrom(R"(,"created_at":"2026-03-06T10:00:00Z")").createdAt,
              QDateTime(QDate(2026, 3, 6), QTime(10, 0), Qt::UTC));
    // A date that is not a text, or points written as text, make the answer unreadable.
    EXPECT_THROW(rewardFrom(R"(,"created_at":12)"), JsonReadError);
    // Written out in full because rewardFrom already puts in numeric points.
    EXPECT_THROW(
        LoyaltyStaffReward::fromJson(Json::parse(
            R"({"id":"rw1","id_resto":"r1","libelle":"x","points_requis":"12","is_active":true,"target_type":"menu"})")),
        JsonReadError);

    LoyaltyStaffReward menu = reward;
    menu.targetType = u"menu"_s;
    EXPECT_TRUE(menu.isMenuTarget());
    // The comparison is exact: only the lower-case "menu" counts as a menu.
    menu.targetType = u"MENU"_s;
    EXPECT_FALSE(menu.isMenuTarget());

    const LoyaltyStaffStats stats = LoyaltyStaffStats::fromJson(Json::parse(
        R"({"all_time":{"points_distribues":1234,"points_utilises":5.7,"recompenses_servies":2},)"
        R"("last_30_days":{"points_distribues":0,"points_utilises":0,"recompenses_servies":0}})"));
    EXPECT_EQ(stats.allTime.pointsDistribues, 1234);
    // The same cut as for a reward's points: 5.7 gives 5.
    EXPECT_EQ(stats.allTime.pointsUtilises, 5);
    EXPECT_THROW(LoyaltyRewardDeleteResult::fromJson(Json::parse(R"({"id":"rw1","hard_deleted":"non"})")),
                 JsonReadError);
}

TEST(LoyaltyTexts, RewardSubtitles) {
    LoyaltyStaffReward reward;
    reward.targetType = u"menu"_s;
    reward.targetNom = u"Menu midi"_s;
    reward.targetPrix = 14.5;
    EXPECT_EQ(loyaltyRewardSubtitle(reward), u"Menu midi (menu) · 14,50 €"_s);
    reward.targetNom.reset();
    reward.targetPrix.reset();
    // With neither name nor price, the menu mark stands alone, with no leading space and no
    // separator.
    EXPECT_EQ(loyaltyRewardSubtitle(reward), u"(menu)"_s);
    reward.targetType = u"produit"_s;
    // A product has no mark of its own, so nothing is left to show.
    EXPECT_EQ(loyaltyRewardSubtitle(reward), QString());
}

TEST(LoyaltyTexts, ErrorMessagesOfThePageAndTheSheet) {
    // Carries both a status and a code. The code wins: the expected text speaks of the target, not
    // of a resource that was not found.
    UnknownException targetGone(u"x"_s, 404, AppErrorDetails{.code = u"LOYALTY_REWARD_TARGET_NOT_FOUND"_s});
    // Blank messages are dropped and the others joined across fields, one per line: "Trop court",
    // then "Trop peu".
    const ValidationException mixed(
        {{u"libelle"_s, {u"Trop court"_s, u"  "_s}}, {u"points_requis"_s, {u"Trop peu"_s}}}, u"x"_s);
    // Once its only message is dropped, this must read like the case with no field at all and fall
    // back to the general text.
    const ValidationException blank({{u"libelle"_s, {u" "_s}}}, u"x"_s);
    const ValidationException none({}, u"x"_s);
    // The error is held by reference so that each exception keeps its own type, which the choice
    // of text depends on. The temporaries in the rows live as long as the array because the braces
    // bind them directly to that member.
    const struct {
        const AppException& error;
        QString page;
        QString sheet;
    } cases[] = {
        {targetGone, u"La cible choisie est introuvable dans le catalogue de l'établissement."_s,
         u"La cible choisie est introuvable dans le catalogue de l'établissement."_s},
        {mixed, u"Trop court\nTrop peu"_s, u"Trop court\nTrop peu"_s},
        {blank, u"Valeurs invalides, vérifiez la saisie."_s,
         u"Récompense invalide, vérifiez les valeurs saisies."_s},
        {none, u"Valeurs invalides, vérifiez la saisie."_s,
         u"Récompense invalide, vérifiez les valeurs saisies."_s},
        {ForbiddenException(u"x"_s), u"Vous n'avez pas les droits pour gérer le programme de fidélité."_s,
         u"Vous n'avez pas les droits pour gérer les récompenses."_s},
        {NotFoundException(u"x"_s), u"Ressource introuvable."_s, u"Récompense introuvable."_s},
        {ConflictException(u"x"_s), u"Conflit avec l'état actuel du programme."_s,
         u"Conflit avec l'état actuel de la récompense."_s},
        {ServerException(u"x"_s, 503), u"Une erreur serveur est survenue, réessayez dans un moment."_s,
         u"Une erreur serveur est survenue, réessayez dans un moment."_s},
        {UnauthorizedException(u"Session expirée"_s), u"Session expirée"_s, u"Session expirée"_s},
        {NetworkException(u"Hors ligne"_s), u"Hors ligne"_s, u"Hors ligne"_s},
    };
    // Each error goes through both sets of texts, so a change to one set cannot alter the other
    // unnoticed.
    for (const auto& c : cases) {
        EXPECT_EQ(failureMessage(c.error, loyaltyPageFailureText()), c.page);
        EXPECT_EQ(failureMessage(c.error, loyaltyRewardFailureText()), c.sheet);
    }
    // The page knows this code and has a text for it, which is used instead of the exception's own
    // "x".
    UnknownException notEnabled(u"x"_s, 400, AppErrorDetails{.code = u"LOYALTY_NOT_ENABLED"_s});
    EXPECT_EQ(failureMessage(notEnabled, loyaltyPageFailureText()),
              u"Le programme de fidélité n'est pas activé."_s);
    // The sheet does not know that code: its status decides.
    EXPECT_EQ(failureMessage(notEnabled, loyaltyRewardFailureText()), u"x"_s);
}

// The rules run in the order name, points, target, and the first that fails gives the message. A
// name of spaces counts as missing. 12345678901234567890 is all digits but too large for a signed
// 64-bit integer, so it gets the points message. The target is required only when creating: with
// no target, the same "10" is refused on a creation and accepted on an edit.
TEST(LoyaltyRewardForm, FirstFailingRuleWins) {
    const QString label = u"Saisissez un libellé pour la récompense."_s;
    const QString points = u"Les points requis doivent être un nombre entier supérieur à 0."_s;
    const QString target = u"Choisissez le produit ou le menu offert par la récompense."_s;
    const struct {
        QString libelle;
        QString points;
        bool creating;
        bool hasTarget;
        std::optional<QString> message;
    } cases[] = {
        {u"   "_s, u"10"_s, true, true, label},
        {u"Café"_s, u"0"_s, true, true, points},
        {u"Café"_s, QString(), true, true, points},
        {u"Café"_s, u"12345678901234567890"_s, true, true, points},
        {u"Café"_s, u"007"_s, true, true, std::nullopt},
        {u"Café"_s, u"10"_s, true, false, target},
        {u"Café"_s, u"10"_s, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // No message means that the form is valid. The streamed values name the row that failed.
        EXPECT_EQ(validateLoyaltyReward(c.libelle, c.points, c.creating, c.hasTarget), c.message)
            << c.libelle.toStdString() << " / " << c.points.toStdString();
    }
    // Spaces around the digits are trimmed and leading zeros ignored.
    EXPECT_EQ(loyaltyPointsValue(u" 007 "_s), 7);
}

// Only the id and the name are set, as the filter is tested on names.
catalogue::CatalogueItem item(const QString& id, const QString& nom) {
    catalogue::CatalogueItem i;
    i.id = id;
    i.nom = nom;
    return i;
}

TEST(LoyaltyTargetFilter, FoldsCaseKeepsAccentsAndOrder) {
    catalogue::CatalogueCategorie pizzas;
    pizzas.id = u"c1"_s;
    pizzas.libelle = u"Pizzas"_s;
    pizzas.items = {item(u"p1"_s, u"Pizza Reine"_s), item(u"p2"_s, u"Calzone"_s),
                    item(u"p3"_s, u"Mini pizza"_s)};
    catalogue::CatalogueCategorie boissons;
    boissons.id = u"c2"_s;
    boissons.libelle = u"Boissons"_s;
    boissons.items = {item(u"b1"_s, u"Café"_s)};
    // With no items, this category shows the difference between no search, which keeps it, and a
    // search, which drops it.
    catalogue::CatalogueCategorie vide;
    vide.id = u"c3"_s;
    vide.libelle = u"Desserts"_s;
    const QList<catalogue::CatalogueCategorie> all{pizzas, boissons, vide};

    // No search gives back the list as it was, the empty category included.
    EXPECT_EQ(filterLoyaltyTargets(all, QString()), all);
    // A search made of spaces counts as no search.
    EXPECT_EQ(filterLoyaltyTargets(all, u"  "_s).size(), 3);
    // Trimmed and matched without regard to case, anywhere in the name: "Mini pizza" is found as
    // well as "Pizza Reine".
    const QList<catalogue::CatalogueCategorie> piz = filterLoyaltyTargets(all, u" PIZ "_s);
    ASSERT_EQ(piz.size(), 1);
    EXPECT_EQ(piz[0].libelle, u"Pizzas"_s);
    // Calzone is gone although its category is "Pizzas": the category's name does not count as a
    // match. The items left keep their order.
    EXPECT_EQ(piz[0].items, (QList{pizzas.items[0], pizzas.items[2]}));
    // Accents count, so "cafe" does not find "Café", while "CAFÉ" does.
    EXPECT_TRUE(filterLoyaltyTargets(all, u"cafe"_s).isEmpty());
    // value(0) gives an empty category if nothing matched, so a miss fails the check instead of
    // reading out of range.
    EXPECT_EQ(filterLoyaltyTargets(all, u"CAFÉ"_s).value(0).items.size(), 1);
    // The search is one piece of text to be found within a single name; its words are not looked
    // up one by one.
    EXPECT_TRUE(filterLoyaltyTargets(all, u"pizza reine calzone"_s).isEmpty());
}

}  // namespace
}  // namespace tavik::loyalty
