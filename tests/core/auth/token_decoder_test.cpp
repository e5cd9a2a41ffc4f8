#include "core/auth/token_decoder.h"

#include "support/auth/token_test_support.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

using test::tokenWithClaims;
using test::tokenWithPayload;

QDateTime kEpochPlus(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

TEST(TokenDecoderTest, MalformedTokensHaveNoClaimsAndCountAsExpired) {
    const TokenDecoder decoder;
    const QString good = tokenWithClaims({{"exp", qint64(4102444800)}});  // 2100
    const QStringList parts = good.split(u'.');
    struct Case {
        const char* name;
        QString token;
    };
    const Case cases[] = {
        {"empty", ""},
        {"two parts", parts[0] + u'.' + parts[1]},
        {"four parts", good + u".x"},
        {"payload not base64", parts[0] + u".!!!." + parts[2]},
        {"impossible length", parts[0] + u".abcde." + parts[2]},
        {"payload not JSON", tokenWithPayload("not json")},
        {"payload an array", tokenWithPayload("[1,2]")},
        {"payload a number", tokenWithPayload("42")},
        {"payload bad UTF-8", tokenWithPayload("{\"exp\":\"\xff\xfe\"}")},
    };
    const QDateTime now = kEpochPlus(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decoder.decodeClaims(c.token), std::nullopt);
        EXPECT_EQ(decoder.readExpiry(c.token), std::nullopt);
        EXPECT_TRUE(decoder.isExpired(c.token, now));
    }
    EXPECT_FALSE(decoder.isExpired(good, now));
}

TEST(TokenDecoderTest, PayloadWithoutPaddingIsDecoded) {
    const TokenDecoder decoder;
    // Payload lengths giving one, two and no missing padding characters.
    for (const QByteArray& payload :
         {QByteArray(R"({"exp":1})"), QByteArray(R"({"exp":12})"), QByteArray(R"({"exp":123})")}) {
        const QString token = tokenWithPayload(payload);
        ASSERT_FALSE(token.contains(u'='));
        const auto claims = decoder.decodeClaims(token);
        ASSERT_TRUE(claims.has_value()) << payload.constData();
        EXPECT_TRUE((*claims)["exp"].isNumber());
    }
    // base64url's own alphabet ("-" and "_" where standard base64 has "+" and "/") decodes.
    const QString urlAlphabet = tokenWithPayload(R"({"sub":"??>>~~","exp":5})");
    ASSERT_TRUE(urlAlphabet.split(u'.')[1].contains(u'_') || urlAlphabet.split(u'.')[1].contains(u'-'));
    EXPECT_EQ(decoder.readExpiry(urlAlphabet), kEpochPlus(5000));
}

TEST(TokenDecoderTest, ExpiryReadsIntegersAndRealsAndNothingElse) {
    const TokenDecoder decoder;
    struct Case {
        const char* payload;
        std::optional<qint64> millis;
    };
    const Case cases[] = {
        {R"({"exp":1700000000})", 1700000000000},
        {R"({"exp":1700000000.0004})", 1700000000000},
        {R"({"exp":1700000000.0006})", 1700000000001},
        {R"({"exp":1700000000.5})", 1700000000500},
        {R"({"exp":"1700000000"})", std::nullopt},
        {R"({"exp":null})", std::nullopt},
        {R"({"exp":true})", std::nullopt},
        {R"({"iat":1700000000})", std::nullopt},
        {R"({"exp":1e300})", std::nullopt},
        {R"({"exp":99999999999999999999})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        const auto expiry = decoder.readExpiry(tokenWithPayload(c.payload));
        if (c.millis) {
            ASSERT_TRUE(expiry.has_value());
            EXPECT_EQ(expiry->toMSecsSinceEpoch(), *c.millis);
            EXPECT_EQ(expiry->timeSpec(), Qt::UTC);
        } else {
            EXPECT_EQ(expiry, std::nullopt);
        }
    }
}

TEST(TokenDecoderTest, ExpiredOnlyOnceTheExpiryHasPassed) {
    const TokenDecoder decoder;
    const QString token = tokenWithPayload(R"({"exp":1700000000})");
    const QDateTime expiry = kEpochPlus(1700000000000);
    EXPECT_FALSE(decoder.isExpired(token, expiry.addMSecs(-1)));
    EXPECT_FALSE(decoder.isExpired(token, expiry));  // no margin: the current second still counts
    EXPECT_TRUE(decoder.isExpired(token, expiry.addMSecs(1)));
}

}  // namespace
}  // namespace tavik
