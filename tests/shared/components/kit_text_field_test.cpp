#include "shared/components/kit_text_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// A page holding the field under test and a second line edit to take the focus away from it.
struct FieldPage {
    explicit FieldPage(KitTextField::Config config) {
        applyAppTheme(AppTheme::light());
        auto* column = new QVBoxLayout(&page);
        field = new KitTextField(std::move(config), &page);
        column->addWidget(field);
        other = new QLineEdit(&page);
        column->addWidget(other);
        page.resize(360, 240);
        page.show();
        QApplication::setActiveWindow(&page);
        other->setFocus();
        test::flushEvents();
    }

    // The colour of the edit's outline half way down its left side.
    QColor outline() const {
        QWidget* edit = field->edit();
        QImage face(edit->size(), QImage::Format_ARGB32);
        face.fill(Qt::transparent);
        edit->render(&face);
        return face.pixelColor(0, edit->height() / 2);
    }

    QWidget page;
    KitTextField* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST(KitTextFieldTest, ReportsTheUsersChangesOnlyAndShowsItsErrorUnderAnOutlineInTheErrorColour) {
    for (const KitTextField::Look look :
         {KitTextField::Look::outlined, KitTextField::Look::square, KitTextField::Look::raised,
          KitTextField::Look::card, KitTextField::Look::muted}) {
        SCOPED_TRACE(int(look));
        FieldPage p({.label = u"Nom"_s, .objectName = u"nom"_s, .look = look});
        QStringList reported;
        p.field->onChanged([&reported](const QString& text) { reported << text; });
        p.field->setText(u"Bistro"_s);
        EXPECT_TRUE(reported.isEmpty());
        test::typeText(p.field->edit(), u"t"_s);
        EXPECT_EQ(reported, QStringList{u"Bistrot"_s});
        EXPECT_EQ(p.field->text(), u"Bistrot"_s);

        const QColor plain = p.outline();
        EXPECT_EQ(plain, colors(p.field).border);
        p.field->setError(u"Nom déjà pris"_s);
        test::flushEvents();
        auto* error = p.page.findChild<QLabel*>(u"nomError"_s);
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), u"Nom déjà pris"_s);
        EXPECT_EQ(p.outline(), colors(p.field).error);
        // Focused in error, the outline keeps the error colour.
        p.field->edit()->setFocus();
        test::flushEvents();
        EXPECT_EQ(p.outline(), colors(p.field).error);
        p.field->setError(std::nullopt);
        test::flushEvents();
        EXPECT_FALSE(error->isVisible());
        EXPECT_EQ(p.outline(), colors(p.field).accent);
        EXPECT_EQ(p.field->error(), std::nullopt);
    }
}

// A message that is not about what was typed (the server's) shows without the error outline; the
// same field's own message then takes it.
TEST(KitTextFieldTest, AMessageWithoutOutlineLeavesTheEditAsItWas) {
    FieldPage p({.label = u"Nom"_s, .objectName = u"nom"_s, .look = KitTextField::Look::framed});
    EXPECT_EQ(p.outline(), colors(p.field).border);
    p.field->setError(u"Refusé par le serveur"_s, false);
    test::flushEvents();
    EXPECT_EQ(p.field->error(), u"Refusé par le serveur"_s);
    EXPECT_EQ(p.outline(), colors(p.field).border);
    p.field->setError(u"Le nom est requis"_s);
    test::flushEvents();
    EXPECT_EQ(p.outline(), colors(p.field).error);
    p.field->setError(u"Le nom est requis"_s, false);
    test::flushEvents();
    EXPECT_EQ(p.outline(), colors(p.field).border);
}

TEST(KitTextFieldTest, ValidatesItsTextByItsCheck) {
    FieldPage p({.label = u"Quantité"_s, .objectName = u"quantite"_s, .hints = Qt::ImhDigitsOnly});
    p.field->setValidation([](const QString& text) -> std::optional<QString> {
        bool ok = false;
        return text.toInt(&ok) > 0 && ok ? std::nullopt : std::optional<QString>(u"Quantité invalide"_s);
    });
    const struct {
        QString typed;
        std::optional<QString> error;
    } cases[] = {{u""_s, u"Quantité invalide"_s}, {u"0"_s, u"Quantité invalide"_s}, {u"12"_s, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        test::replaceText(p.field->edit(), c.typed);
        EXPECT_EQ(p.field->validate(), !c.error.has_value());
        EXPECT_EQ(p.field->error(), c.error);
    }
}

// An error shown after a try follows the text: it goes once the field is mended, by the user or by
// the form (a computed amount); without a check, the user's own edit clears the message about what
// they changed, a text the form sets does not; no error comes before a try.
TEST(KitTextFieldTest, AShownErrorGoesOnceTheFieldIsMended) {
    const auto quantite = [](const QString& text) -> std::optional<QString> {
        bool ok = false;
        return text.toInt(&ok) > 0 && ok ? std::nullopt : std::optional<QString>(u"Quantité invalide"_s);
    };
    {
        FieldPage p({.label = u"Quantité"_s, .objectName = u"quantite"_s});
        p.field->setValidation(quantite);
        test::typeText(p.field->edit(), u"0"_s);
        EXPECT_EQ(p.field->error(), std::nullopt) << "no error before a try";
        EXPECT_FALSE(p.field->validate());
        test::typeText(p.field->edit(), u"a"_s);
        EXPECT_EQ(p.field->error(), std::optional<QString>(u"Quantité invalide"_s)) << "still wrong";
        test::replaceText(p.field->edit(), u"12"_s);
        EXPECT_EQ(p.field->error(), std::nullopt) << "mended by the user";
        test::replaceText(p.field->edit(), u"0"_s);
        EXPECT_FALSE(p.field->validate());
        p.field->setText(u"47"_s);
        EXPECT_EQ(p.field->error(), std::nullopt) << "mended by the form";
    }
    {
        FieldPage p({.label = u"Nom"_s, .objectName = u"nom"_s});
        p.field->setError(u"Ce nom existe déjà"_s);
        p.field->setText(u"Bistrot"_s);
        EXPECT_EQ(p.field->error(), std::optional<QString>(u"Ce nom existe déjà"_s));
        test::typeText(p.field->edit(), u"s"_s);
        EXPECT_EQ(p.field->error(), std::nullopt);
    }
}

TEST(KitTextFieldTest, AMultiLineFieldWithALimitCutsWhatPassesItAndCountsWhatItHolds) {
    FieldPage p({.label = u"Message"_s, .objectName = u"message"_s, .maxLines = 4, .maxLength = 10});
    ASSERT_NE(p.field->textEdit(), nullptr);
    QStringList reported;
    p.field->onChanged([&reported](const QString& text) { reported << text; });
    test::typeText(p.field->edit(), u"Fermé le lundi"_s);
    EXPECT_EQ(p.field->text(), u"Fermé le l"_s);
    EXPECT_EQ(reported.last(), u"Fermé le l"_s);
    auto* counter = p.page.findChild<QLabel*>(u"messageCounter"_s);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), u"10/10"_s);
    p.field->setText(u"Ouvert"_s);
    EXPECT_EQ(counter->text(), u"6/10"_s);
}

// A field whose error takes the help's place shows one of the two; a field without a counter still
// keeps to its limit.
TEST(KitTextFieldTest, TheErrorTakesTheHelpsPlaceWhereAskedAndAHiddenCounterStillLimits) {
    FieldPage p({.label = u"SIREN"_s,
                 .objectName = u"siren"_s,
                 .maxLength = 9,
                 .counter = KitTextField::Counter::hidden,
                 .help = u"9 chiffres"_s,
                 .errorHidesHelp = true});
    auto* help = p.page.findChild<QLabel*>(u"sirenHelper"_s);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(p.field->counterLabel(), nullptr);
    test::typeText(p.field->edit(), u"1234567890"_s);
    EXPECT_EQ(p.field->text(), u"123456789"_s);
    p.field->setError(u"SIREN déjà utilisé"_s);
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(p.field->note(), u"SIREN déjà utilisé"_s);
    p.field->setError(std::nullopt);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(p.field->note(), u"9 chiffres"_s);
    // A help that goes leaves nothing under the edit; one that comes later shows.
    p.field->setHelp(QString());
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(p.field->note(), QString());
    p.field->setHelp(u"Les 9 premiers chiffres du SIRET"_s);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(p.field->note(), u"Les 9 premiers chiffres du SIRET"_s);
}

// A field that keeps its message's room moves nothing below it as a one-line message comes and
// goes, under each footer, with a help or without (where the message takes the help's place, the
// help holds the room); a field that does not keep it grows by the message.
TEST(KitTextFieldTest, AFieldKeepingItsMessagesRoomMovesNothingBelowAsItComesAndGoes) {
    struct Case {
        const char* name;
        KitTextField::Config config;
    };
    const Case cases[] = {
        {"stacked", {.label = u"Nom"_s, .keepsErrorRoom = true}},
        {"stacked with a help",
         {.label = u"Nom"_s, .help = u"Tel qu'il s'affiche"_s, .keepsErrorRoom = true}},
        {"in the help's place",
         {.label = u"Nom"_s,
          .help = u"Tel qu'il s'affiche"_s,
          .errorHidesHelp = true,
          .keepsErrorRoom = true}},
        {"one row",
         {.label = u"Nom"_s,
          .maxLength = 40,
          .help = u"Tel qu'il s'affiche"_s,
          .footer = KitTextField::Footer::oneRow,
          .keepsErrorRoom = true}},
        {"one row without a help",
         {.label = u"Nom"_s, .footer = KitTextField::Footer::oneRow, .keepsErrorRoom = true}},
        {"card", {.label = u"Nom"_s, .look = KitTextField::Look::card, .keepsErrorRoom = true}},
        {"standard", {.label = u"Nom"_s, .look = KitTextField::Look::standard, .keepsErrorRoom = true}},
    };
    // Where the edit under the field stands, the message shown, then gone, in a column that gives
    // the field only the height it asks.
    const auto belowAsMessageComesAndGoes = [](KitTextField::Config config) {
        FieldPage p(std::move(config));
        static_cast<QVBoxLayout*>(p.page.layout())->addStretch(1);
        test::flushEvents();
        p.page.layout()->activate();
        QList<int> below{p.other->y()};
        p.field->setError(u"Le nom est obligatoire"_s);
        test::flushEvents();
        p.page.layout()->activate();
        below << p.other->y();
        p.field->setError(std::nullopt);
        test::flushEvents();
        p.page.layout()->activate();
        return below << p.other->y();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<int> below = belowAsMessageComesAndGoes(c.config);
        EXPECT_EQ(below, QList<int>(3, below.first()));
    }
    const QList<int> growing = belowAsMessageComesAndGoes({.label = u"Nom"_s});
    EXPECT_GT(growing[1], growing[0]);
    EXPECT_EQ(growing[2], growing[0]);
}

// A hint longer than the edit shows whole under it (cut, it would lose its end: "laisser vide si
// 1er…"), and back in the edit once the edit is wide enough. A field with a help of its own keeps
// the help there and ends the hint with an ellipsis where the edit ends.
TEST(KitTextFieldTest, AHintTooLongForItsEditShowsWholeUnderItOrEndsWithAnEllipsisBesideAHelp) {
    const QString hint = u"Identifiant du groupe (laisser vide si 1er établissement)"_s;
    for (const KitTextField::Look look : {KitTextField::Look::card, KitTextField::Look::standard}) {
        SCOPED_TRACE(int(look));
        FieldPage p({.label = u"Groupe"_s, .objectName = u"groupe"_s, .placeholder = hint, .look = look});
        QLineEdit* edit = p.field->lineEdit();
        auto* below = test::findByName<QLabel>(&p.page, u"groupeHelper"_s);
        p.page.resize(200, 240);
        test::flushEvents();
        EXPECT_EQ(edit->placeholderText(), QString());
        EXPECT_TRUE(below->isVisible());
        EXPECT_EQ(test::shownText(below), hint);
        p.page.resize(900, 240);
        test::flushEvents();
        EXPECT_EQ(edit->placeholderText(), hint);
        EXPECT_FALSE(below->isVisible());

        p.field->setHelp(u"Copiez-le depuis la fiche d'un établissement"_s);
        p.page.resize(200, 240);
        test::flushEvents();
        const QString shown = edit->placeholderText();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_LT(edit->fontMetrics().horizontalAdvance(shown), edit->width() - 24);
        EXPECT_EQ(test::shownText(below), u"Copiez-le depuis la fiche d'un établissement"_s);
    }
}

TEST(KitTextFieldTest, InTheOneRowFooterTheHelpGivesWayToTheErrorAndTheCounterShowsNearTheLimit) {
    // A one-line edit counts too; the counter shows from `counterFrom` typed (40 below the limit
    // when not given), beside the help or the error.
    const struct {
        int counterFrom;
        int hiddenUpTo;
    } cases[] = {{-1, 59}, {90, 89}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counterFrom);
        FieldPage p({.label = u"Référence"_s,
                     .objectName = u"reference"_s,
                     .maxLength = 100,
                     .help = u"Telle que sur le relevé."_s,
                     .look = KitTextField::Look::standard,
                     .footer = KitTextField::Footer::oneRow,
                     .counterFrom = c.counterFrom,
                     .suffix = u"€"_s});
        auto* help = p.page.findChild<QLabel*>(u"referenceHelper"_s);
        auto* counter = p.page.findChild<QLabel*>(u"referenceCounter"_s);
        auto* suffix = p.page.findChild<QLabel*>(u"referenceSuffix"_s);
        ASSERT_TRUE(help && counter && suffix);
        EXPECT_EQ(counter, p.field->counterLabel());
        EXPECT_TRUE(help->isVisible());
        if (c.hiddenUpTo >= 0) {
            p.field->setText(QString(c.hiddenUpTo, u'x'));
        }
        EXPECT_EQ(counter->isVisible(), c.hiddenUpTo < 0);
        test::typeText(p.field->edit(), u"y"_s);
        EXPECT_TRUE(counter->isVisible());
        const int typed = std::max(c.hiddenUpTo, 0) + 1;
        EXPECT_EQ(counter->text().toStdString(), std::to_string(typed) + "/100");
        // The counter and the help share the row under the edit; the unit stands on the edit's row.
        EXPECT_EQ(counter->geometry().top(), help->geometry().top());
        EXPECT_GT(suffix->geometry().left(), p.field->edit()->geometry().right());
        EXPECT_LT(suffix->geometry().top(), p.field->edit()->geometry().bottom());

        p.field->setError(u"Référence inconnue"_s);
        test::flushEvents();
        EXPECT_FALSE(help->isVisible());
        p.field->setError(std::nullopt);
        test::flushEvents();
        EXPECT_TRUE(help->isVisible());
        p.field->setHelp(QString());
        EXPECT_FALSE(help->isVisible());
        p.field->setHelp(u"Sans espaces."_s);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->text(), u"Sans espaces."_s);
    }
}

// A bare field stands where a raw edit stood: in a column with room to spare, its edits sit where the
// raw edits sat, taking no more of the room (the captions between them take it, as before).
TEST(KitTextFieldTest, ABareFieldTakesTheRoomItsRawEditTook) {
    applyAppTheme(AppTheme::light());
    const auto editTops = [](bool bare) {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        QList<QWidget*> edits;
        const auto place = [&](QWidget* edit, KitTextField* field) {
            column->addWidget(new QLabel(u"Légende"_s, &page));
            column->addWidget(field ? static_cast<QWidget*>(field) : edit);
            edits.append(edit);
        };
        for (const bool multi : {false, true}) {
            if (bare) {
                auto* field = new KitTextField(
                    {.maxLines = multi ? 2 : 1, .look = KitTextField::Look::standard, .bareEdit = true},
                    &page);
                place(field->edit(), field);
            } else {
                place(multi ? static_cast<QWidget*>(new QPlainTextEdit(&page)) : new QLineEdit(&page),
                      nullptr);
            }
            edits.last()->setMinimumHeight(44);
            if (multi) {
                edits.last()->setFixedHeight(60);
            }
        }
        page.resize(300, 400);
        page.show();
        test::flushEvents();
        QList<QRect> tops;
        for (QWidget* edit : edits) {
            tops.append(QRect(edit->mapTo(&page, QPoint(0, 0)), edit->size()));
        }
        return tops;
    };
    EXPECT_EQ(editTops(true), editTops(false));
}

TEST(KitTextFieldTest, AMaskedTextShowsWhenItsEyeIsPressedAndTheOwnerAgrees) {
    FieldPage p({.label = u"Mot de passe"_s, .objectName = u"secret"_s, .maskable = true});
    EXPECT_EQ(p.field->lineEdit()->echoMode(), QLineEdit::Password);
    p.field->onToggleMask([&p] { p.field->setMasked(!p.field->isMasked()); });
    auto* eye = p.field->lineEdit()->findChild<QAction*>(u"secretEye"_s);
    ASSERT_NE(eye, nullptr);
    // The eye is the button the line edit shows for its action, at its end.
    const QList<QToolButton*> buttons = p.field->lineEdit()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 1);
    test::click(buttons.first());
    EXPECT_EQ(p.field->lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->toolTip(), u"Masquer"_s);
    p.field->setEditable(false);
    EXPECT_FALSE(p.field->edit()->isEnabled());
    EXPECT_FALSE(eye->isEnabled());
}

// A field that grows to its lines, as a supplier's IBAN shows in a purchase order's card: each
// text takes the lines the edit breaks it onto, up to the field's two, and shows whole, without a
// scroll bar hiding its end. A masked IBAN is one run of dots, with no space to break it at.
TEST(KitTextFieldTest, AGrowingFieldTakesTheLinesItsTextWrapsOnto) {
    struct Case {
        const char* what;
        QString text;
        int lines;
        bool scrolls;  // more lines than the field shows: the rest is scrolled to
    };
    const QList<Case> cases{
        {"a short value", u"FR76"_s, 1, false},
        {"a masked IBAN, one word", QString(34, QChar(0x2022)), 2, false},
        {"a whole IBAN without spaces", u"FR7630006000011234567890189FR76300060"_s, 2, false},
        {"words past the field's two lines",
         u"Coordonnées enregistrées à l'envoi du bon de commande au fournisseur, à vérifier avant tout virement"_s,
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldPage p({.objectName = u"iban"_s, .maxLines = 2, .grows = true});
        auto* edit = p.field->textEdit();
        ASSERT_NE(edit, nullptr);
        edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit->setReadOnly(true);
        p.page.resize(260, 240);
        p.field->setText(c.text);
        test::flushEvents();
        const int line = QFontMetrics(edit->font()).lineSpacing();
        EXPECT_EQ(edit->verticalScrollBar()->maximum() > 0, c.scrolls)
            << edit->verticalScrollBar()->maximum();
        EXPECT_GE(edit->viewport()->height(), c.lines * line);
        EXPECT_LT(edit->viewport()->height(), (c.lines + 1) * line);
    }
}

}  // namespace
}  // namespace tavik
