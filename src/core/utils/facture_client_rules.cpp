/*
 * Tests invoice fields against anchored patterns, each compiled on the first call and kept for
 * later ones. Only the written form is judged: no check digit is computed and nothing is looked
 * up.
 */
#include "core/utils/facture_client_rules.h"

#include <QRegularExpression>

namespace tavik {
namespace {

bool matchesFactureForm(const QRegularExpression& pattern, const QString& text) {
    return pattern.match(text).hasMatch();
}

}  // namespace

bool isCodePostalValide(const QString& text) {
    // "75001" passes as 75 + 001 and "97133" as 971 + 33, while "96000" fails because no branch
    // takes the prefix 96. "75008 CEDEX 08" passes too.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:(?:0[1-9]|[1-8]\d|9[0-5])\d{3}|(?:97[1-6]|98[46])\d{2}|980\d{2})(?:\s*CEDEX(?:\s*\d{1,2})?)?$)"));
    return matchesFactureForm(pattern, text);
}

bool isSiretValide(const QString& text) {
    // "123 456 789 00012" passes: fourteen digits, single separators. Two blanks in a row fail.
    static const QRegularExpression pattern(QStringLiteral(R"(^(?:$|\d(?:[ .-]?\d){13})$)"));
    return matchesFactureForm(pattern, text);
}

bool isTvaIntraValide(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:\s*$|(?:(?:ATU[ .-]?\d{8})|(?:BE0?[ .-]?\d{9})|(?:BG[ .-]?\d{9,10})|(?:CY[ .-]?\d{8}[A-Z])|(?:CZ[ .-]?\d{8,10})|(?:DE[ .-]?\d{9})|(?:DK[ .-]?\d{8})|(?:EE[ .-]?\d{9})|(?:EL[ .-]?\d{9})|(?:ES[ .-]?[A-Z0-9][ .-]?\d{7}[ .-]?[A-Z0-9])|(?:FI[ .-]?\d{8})|(?:FR[ .-]?[A-HJ-NP-Z0-9]{2}[ .-]?\d{9})|(?:HR[ .-]?\d{11})|(?:HU[ .-]?\d{8})|(?:IE[ .-]?\d{7}[ .-]?[A-Z]{1,2})|(?:IT[ .-]?\d{11})|(?:LT[ .-]?(?:\d{9}|\d{12}))|(?:LU[ .-]?\d{8})|(?:LV[ .-]?\d{11})|(?:MT[ .-]?\d{8})|(?:NL[ .-]?\d{9}[ .-]?B[ .-]?\d{2})|(?:PL[ .-]?\d{10})|(?:PT[ .-]?\d{9})|(?:RO[ .-]?\d{2,10})|(?:SE[ .-]?\d{12})|(?:SI[ .-]?\d{8})|(?:SK[ .-]?\d{10})))$)"));
    return matchesFactureForm(pattern, text);
}

bool isEmailValide(const QString& text) {
    // The domain needs at least one dot, so a bare host name fails, unless it is a literal in
    // square brackets.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:[a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-zA-Z0-9!#$%&'*+/=?^_`{|}~-]+)*|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*")@(?:(?:[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?\.)+[a-zA-Z0-9](?:[a-zA-Z0-9-]*[a-zA-Z0-9])?|\[(?:(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\.){3}(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9]|[a-zA-Z0-9-]*[a-zA-Z0-9]:(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\])$)"));
    return matchesFactureForm(pattern, text);
}

}  // namespace tavik
