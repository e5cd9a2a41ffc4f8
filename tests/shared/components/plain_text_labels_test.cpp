#include "shared/components/plain_text_labels.h"
#include "shared/components/wrap_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include "support/widget_test.h"

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// Whether the label is drawn as its text reads, tags and all: as wide as the written text.
bool drawnAsWritten(QLabel* label) {
    return label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(label->text());
}

struct PlainLabelCase {
    const char* what;
    std::function<QLabel*(QWidget*)> make;
    bool asWritten;
};

// Data that looks like markup shows as typed, in every kind of label, unless a label was marked
// rich on purpose.
TEST(PlainTextLabels, LabelsShowTheirTextAsWrittenUnlessMarkedRich) {
    installPlainTextLabels(qApp);  // as the application object does; once only
    installPlainTextLabels(qApp);
    const std::vector<PlainLabelCase> cases{
        {"a label given its text when made", [](QWidget* p) { return new QLabel(u"<b>x</b>"_s, p); }, true},
        {"a label given its text once shown",
         [](QWidget* p) {
             auto* label = new QLabel(p);
             label->show();
             label->setText(u"<b>x</b>"_s);
             return label;
         },
         true},
        {"the kit's wrapping label", [](QWidget* p) { return new WrapLabel(u"<b>x</b>"_s, p); }, true},
        {"a label marked rich",
         [](QWidget* p) {
             auto* label = new QLabel(u"<b>x</b>"_s, p);
             label->setTextFormat(Qt::RichText);
             return label;
         },
         false},
    };
    for (const PlainLabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        QLabel* label = c.make(&window);
        column->addWidget(label);
        window.resize(400, 120);
        window.show();
        ASSERT_TRUE(test::waitUntil([&] { return label->isVisible(); }));
        EXPECT_EQ(drawnAsWritten(label), c.asWritten);
        EXPECT_EQ(test::shownText(label), c.asWritten ? u"<b>x</b>"_s : u"x"_s);
    }
}

}  // namespace
}  // namespace tavik
