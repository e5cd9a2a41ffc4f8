// A WrapLabel answers its heights from what it remembers and, for a plain text, from the width the
// text takes on one line and from the text shaped once: every answer, its size hints included,
// must be the one a plain QLabel gives.

#include "shared/components/wrap_label.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace tavik {
namespace {

struct WrapLabelCase {
    const char* what;
    QString text;
    std::function<void(QLabel*)> setUp;
};

// Asks both labels their size hints, then their heights at every width, wide to narrow and back,
// as passes of layouts do.
void expectSameHeights(const QLabel& plain, const WrapLabel& wrapped, const char* what) {
    ASSERT_EQ(wrapped.sizeHint(), plain.sizeHint()) << what;
    ASSERT_EQ(wrapped.minimumSizeHint(), plain.minimumSizeHint()) << what;
    for (int round = 0; round < 2; ++round) {
        for (int width = 0; width <= 640; width += 3) {
            const int w = round == 0 ? 640 - width : width;
            ASSERT_EQ(wrapped.heightForWidth(w), plain.heightForWidth(w)) << what << " at " << w;
        }
    }
}

TEST(WrapLabelTest, AnswersAsAPlainWrappedLabelAtEveryWidth) {
    QFont italic;
    italic.setItalic(true);
    italic.setPointSize(15);
    const QList<WrapLabelCase> cases{
        {"one short word", QStringLiteral("TVA"), {}},
        {"a sentence", QStringLiteral("Régularisation de la pièce 12 reprise en ligne 21."), {}},
        {"trailing spaces", QStringLiteral("Montant à reporter   "), {}},
        {"a long word", QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef"), {}},
        {"explicit lines", QStringLiteral("Première ligne\nDeuxième ligne plus longue que la première"), {}},
        {"a tab", QStringLiteral("Base\tMontant dû au dépôt"), {}},
        {"empty", QString(), {}},
        {"italic ending in f", QStringLiteral("Chiffre de référence du chef"),
         [italic](QLabel* l) { l->setFont(italic); }},
        {"a margin", QStringLiteral("Point de vigilance sur une pièce de la période"),
         [](QLabel* l) { l->setMargin(7); }},
        {"an indent", QStringLiteral("Point de vigilance sur une pièce de la période"),
         [](QLabel* l) { l->setIndent(14); }},
        {"a minimum width", QStringLiteral("Exigible le 13/11/2026 sur la période de novembre"),
         [](QLabel* l) { l->setMinimumWidth(180); }},
        {"padding from a style sheet", QStringLiteral("Exigible le 13/11/2026 sur la période de novembre"),
         [](QLabel* l) { l->setStyleSheet(QStringLiteral("QLabel { padding: 3px 11px 5px 9px; }")); }},
        {"contents margins", QStringLiteral("Aucune ligne à déclarer sur cette période."),
         [](QLabel* l) { l->setContentsMargins(16, 16, 16, 16); }},
        {"a frame", QStringLiteral("Déclaration déposée — lecture de la version figée"),
         [](QLabel* l) { l->setFrameShape(QFrame::Box); }},
        {"right aligned", QStringLiteral("HT 1 873,42 · TVA 374,68"),
         [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"centred", QStringLiteral("Aucune ligne à déclarer sur cette période."),
         [](QLabel* l) { l->setAlignment(Qt::AlignCenter); }},
        {"rich text", QStringLiteral("<b>Base HT</b> : <s>100,50</s> → <b>112,50</b> sur la ligne"), {}},
        {"selectable", QStringLiteral("Point de vigilance sur une pièce de la période"),
         [](QLabel* l) { l->setTextInteractionFlags(Qt::TextSelectableByMouse); }},
        {"a carriage return", QStringLiteral("Avoir reçu\rle 13/11"), {}},
        {"a maximum width",
         QStringLiteral("Une pièce qui relèverait de cette période et qui arriverait maintenant ne "
                        "la modifiera pas : elle se rattrape par une régularisation."),
         [](QLabel* l) { l->setMaximumWidth(300); }},
        {"a long paragraph",
         QStringLiteral("Le crédit de TVA de la ligne 27 d’une période devient la ligne 22 de la "
                        "suivante : déposer dans le désordre déclare un report qui n’existe pas "
                        "encore, ou en perd un. Ne poursuivez que si ces périodes ne seront "
                        "jamais déposées dans Tavik."),
         {}},
        {"a small bold font", QStringLiteral("Pièce 3 de Mois 4 2026 · 51,8 ko"),
         [](QLabel* l) {
             QFont petit = l->font();
             petit.setPixelSize(11);
             petit.setWeight(QFont::DemiBold);
             l->setFont(petit);
         }},
    };
    // Each case wrapped, as the rows' texts are, then on one line, as their titles are.
    for (const bool wrap : {true, false}) {
        for (const WrapLabelCase& c : cases) {
            QWidget window;
            auto* column = new QVBoxLayout(&window);
            auto* plain = new QLabel(c.text, &window);
            auto* wrapped = new WrapLabel(c.text, &window);
            for (QLabel* label : {plain, static_cast<QLabel*>(wrapped)}) {
                label->setWordWrap(wrap);
                if (c.setUp) {
                    c.setUp(label);
                }
                column->addWidget(label);
            }
            window.resize(400, 300);
            window.show();
            expectSameHeights(*plain, *wrapped, c.what);
        }
    }
}

TEST(WrapLabelTest, ASelectableWrappedTextAnswersAsASelectableQLabel) {
    // QLabel measures a selectable text through a text document, whose preferred size is not the
    // one of a plain text: every answer must still be its own, at every width, in the fonts and
    // shapes of the screens' texts (the document's preferred width breaks a line short of its
    // words now and then, which a text of one or several lines in various weights reaches).
    const QStringList texts{
        QStringLiteral("TVA"),
        QStringLiteral("a b"),
        QStringLiteral("Montant à reporter   "),
        QStringLiteral("Régularisation de la pièce 12 reprise en ligne 21."),
        QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef"),
        QStringLiteral("Première ligne\nDeuxième ligne plus longue que la première"),
        QStringLiteral("La préparation et le dépôt sont bloqués tant que ces points ne sont pas traités. Ils "
                       "peuvent être forcés, mais le forçage est enregistré dans la déclaration figée."),
    };
    const QList<std::function<void(QLabel*)>> shapes{
        {},
        [](QLabel* l) { l->setMargin(7); },
        [](QLabel* l) { l->setMinimumWidth(180); },
        [](QLabel* l) { l->setStyleSheet(QStringLiteral("QLabel { padding: 3px 11px 5px 9px; }")); },
        [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); },
    };
    for (const int pixels : {11, 13, 15}) {
        for (const int weight : {400, 500, 700}) {
            for (const QString& text : texts) {
                for (int repeat = 1; repeat <= 2; ++repeat) {
                    QFont font(QStringLiteral("Inter"));
                    font.setPixelSize(pixels);
                    font.setWeight(QFont::Weight(weight));
                    const QString shown = repeat == 1 ? text : text + QLatin1Char(' ') + text;
                    const QString what =
                        QStringLiteral("%1 px, weight %2: %3").arg(pixels).arg(weight).arg(shown);
                    // Each shape in its turn, one per case.
                    const auto& setUp = shapes[(pixels + weight / 100 + int(shown.size())) % shapes.size()];
                    QWidget window;
                    auto* column = new QVBoxLayout(&window);
                    auto* plain = new QLabel(shown, &window);
                    auto* wrapped = new WrapLabel(shown, &window);
                    for (QLabel* label : {plain, static_cast<QLabel*>(wrapped)}) {
                        label->setWordWrap(true);
                        label->setFont(font);
                        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                        if (setUp) {
                            setUp(label);
                        }
                        column->addWidget(label);
                    }
                    window.resize(400, 300);
                    window.show();
                    ASSERT_EQ(wrapped->sizeHint(), plain->sizeHint()) << what.toStdString();
                    ASSERT_EQ(wrapped->minimumSizeHint(), plain->minimumSizeHint()) << what.toStdString();
                    for (int width = 640; width >= 0; width -= 9) {
                        ASSERT_EQ(wrapped->heightForWidth(width), plain->heightForWidth(width))
                            << what.toStdString() << " at " << width;
                    }
                }
            }
        }
    }
}

TEST(WrapLabelTest, LabelsOfTheSameTextShareItsShapingAndEachAnswersForItsOwnRoom) {
    // The same text in the same font is shaped once for both labels, which ask it at widths of
    // their own in turn: each answers as its plain twin.
    const QString text = QStringLiteral("0123456789abcdef0123456789abcdef · empreinte du document");
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    QList<QLabel*> plains;
    QList<WrapLabel*> wrappeds;
    for (int i = 0; i < 2; ++i) {
        auto* plain = new QLabel(text, &window);
        auto* wrapped = new WrapLabel(text, &window);
        for (QLabel* label : {plain, static_cast<QLabel*>(wrapped)}) {
            label->setWordWrap(true);
            label->setContentsMargins(i * 17, 2, i * 9, 2);
            column->addWidget(label);
        }
        plains.append(plain);
        wrappeds.append(wrapped);
    }
    window.show();
    for (int width = 0; width <= 640; width += 7) {
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(wrappeds[i]->heightForWidth(width), plains[i]->heightForWidth(width))
                << i << " at " << width;
        }
    }
    for (int i = 0; i < 2; ++i) {
        expectSameHeights(*plains[i], *wrappeds[i], "a shared text");
    }
}

TEST(WrapLabelTest, AnswersAgainAfterItsTextFontOrRoomChanges) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* plain = new QLabel(QStringLiteral("Court"), &window);
    auto* wrapped = new WrapLabel(QStringLiteral("Court"), &window);
    const auto both = [&](const std::function<void(QLabel*)>& change) {
        change(plain);
        change(wrapped);
    };
    both([&](QLabel* l) {
        l->setWordWrap(true);
        column->addWidget(l);
    });
    window.show();
    expectSameHeights(*plain, *wrapped, "a short text");
    both([](QLabel* l) {
        l->setText(QStringLiteral("Un texte bien plus long, qui passe sur plusieurs lignes"));
    });
    expectSameHeights(*plain, *wrapped, "a longer text");
    both([](QLabel* l) {
        QFont grand = l->font();
        grand.setPointSize(22);
        l->setFont(grand);
    });
    expectSameHeights(*plain, *wrapped, "a larger font");
    both([](QLabel* l) { l->setContentsMargins(20, 4, 30, 4); });
    expectSameHeights(*plain, *wrapped, "wider margins");
    // A QLabel keeps the size hints it measured through a change of its minimum size; its
    // indent, set again, makes it measure them anew.
    both([](QLabel* l) {
        l->setMinimumWidth(250);
        l->setIndent(l->indent());
    });
    expectSameHeights(*plain, *wrapped, "a minimum width");
    both([](QLabel* l) {
        l->setMinimumHeight(90);
        l->setIndent(l->indent());
    });
    expectSameHeights(*plain, *wrapped, "a minimum height");
    both([](QLabel* l) { l->setWordWrap(false); });
    expectSameHeights(*plain, *wrapped, "no wrap");
}

}  // namespace
}  // namespace tavik
