// A one-line ElidedLabel shows its whole text, simplified, where it fits and the text cut with an
// ellipsis where it does not, and stays one line tall at every width, however narrow: the widths
// of size hints that layouts pass it are answered without laying it out.

#include "shared/components/elided_label.h"
#include "shared/utils/elide_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace tavik {
namespace {

TEST(ElidedLabelTest, OneLineShowsItsTextWholeOrCutAndIsOneLineTallAtEveryWidth) {
    const QList<QString> textes{QStringLiteral("FR-2026-1000"),
                                QStringLiteral("Fournisseur  des   halles\tde Rungis"),
                                QStringLiteral("Facturée en USD")};
    for (const QString& texte : textes) {
        ElidedLabel label(texte);
        label.ensurePolished();
        const QFontMetrics metrics = label.fontMetrics();
        const QString simplifie = texte.simplified();
        const int ligne = label.heightForWidth(400);
        EXPECT_GT(ligne, 0);
        for (int largeur = 300; largeur >= 0; largeur -= 7) {
            label.resize(largeur, ligne);
            EXPECT_EQ(label.heightForWidth(largeur), ligne) << texte.toStdString() << " at " << largeur;
            const QString attendu = largeur == 0 ? QString()
                                    : metrics.horizontalAdvance(simplifie) <= largeur
                                        ? simplifie
                                        : elidedToFit(metrics, simplifie, largeur);
            const QStringList lignes = label.shownLines();
            EXPECT_EQ(lignes.join(u'|'), attendu) << texte.toStdString() << " at " << largeur;
            EXPECT_EQ(label.isElided(), largeur > 0 && attendu != simplifie) << texte.toStdString();
        }
    }
}

// A figure reads whole or not at all: the ellipsis comes before a figure it would cut, and a line
// ends before a figure it would break, which starts the next line whole.
TEST(ElidedLabelTest, NeverCutsOrBreaksAFigure) {
    struct Case {
        QString text;
        int lines;
        QString room;   // the first piece that no longer fits: the label is a pixel narrower
        QString shown;  // the lines as shown, "|" between lines
    };
    const QList<Case> cases{
        {QStringLiteral("Café · 2,20 €"), 1, QStringLiteral("Café · 2,2…"), QStringLiteral("Café ·…")},
        {QStringLiteral("Inventaire du 05/03/2025"), 1, QStringLiteral("Inventaire du 05/03/2025"),
         QStringLiteral("Inventaire du…")},
        {QStringLiteral("Réglé 1000,70 € hier"), 1, QStringLiteral("Réglé 1000…"), QStringLiteral("Réglé…")},
        {QStringLiteral("Total 360,98 €"), 2, QStringLiteral("Total 360,98"),
         QStringLiteral("Total|360,98 €")},
        {QStringLiteral("Reste + 56,20 €"), 2, QStringLiteral("Reste + 56,2"),
         QStringLiteral("Reste|+ 56,20 €")},
    };
    for (const Case& c : cases) {
        ElidedLabel label(c.text, c.lines);
        label.ensurePolished();
        const int width = label.fontMetrics().horizontalAdvance(c.room) - 1;
        label.resize(width, label.heightForWidth(width));
        EXPECT_EQ(label.shownLines().join(u'|'), c.shown) << c.text.toStdString() << " at " << width;
    }
}

}  // namespace
}  // namespace tavik
