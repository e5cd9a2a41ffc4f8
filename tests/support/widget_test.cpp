#include "widget_test.h"

#include "async_test.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace tavik::test {

namespace {

// "&Valider" shows as "Valider"; "&&" is a literal ampersand.
QString withoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text[i]);
    }
    return shown;
}

QString plainLabelText(const QLabel* label) {
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// What a widget shows, contents first, then the placeholder of an input.
QStringList textsOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return {withoutMnemonic(button->text())};
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return {plainLabelText(label)};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return {edit->text(), edit->placeholderText()};
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        return {edit->toPlainText(), edit->placeholderText()};
    }
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
        return {edit->toPlainText(), edit->placeholderText()};
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
        return {withoutMnemonic(box->title())};
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return {combo->currentText()};
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return {spin->text()};
    }
    return {};
}

// A line edit inside a combo or spin box belongs to its owner: report the owner once.
bool isInnerEditor(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QLineEdit*>(widget) &&
           (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent));
}

QList<QWidget*> visibleTree(QWidget* root) {
    QList<QWidget*> widgets;
    if (!root) {
        return widgets;
    }
    widgets.append(root);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->isVisibleTo(root) && !isInnerEditor(child)) {
            widgets.append(child);
        }
    }
    return widgets;
}

bool textMatches(const QString& shown, const QString& wanted, TextMatch match) {
    const QString folded = shown.simplified();
    return match == TextMatch::Exact ? folded == wanted.simplified() : folded.contains(wanted.simplified());
}

QString fileNameFor(const QString& name) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]+"));
    QString file = QString(name).replace(unsafe, QStringLiteral("_"));
    if (file.isEmpty() || file.startsWith(u'.')) {
        file.prepend(u"snapshot");
    }
    return file.endsWith(u".png", Qt::CaseInsensitive) ? file : file + u".png";
}

}  // namespace

QString shownText(const QWidget* widget) {
    return widget ? textsOf(widget).value(0) : QString();
}

QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const QWidget* widget : visibleTree(const_cast<QWidget*>(root))) {
        if (const QString text = shownText(widget); !text.isEmpty()) {
            texts.append(text);
        }
    }
    return texts;
}

QList<QWidget*> findAllByText(QWidget* root, const QString& text, TextMatch match) {
    QList<QWidget*> found;
    for (QWidget* widget : visibleTree(root)) {
        const QStringList texts = textsOf(widget);
        if (std::any_of(texts.cbegin(), texts.cend(), [&](const QString& shown) {
                return !shown.isEmpty() && textMatches(shown, text, match);
            })) {
            found.append(widget);
        }
    }
    return found;
}

bool waitForText(QWidget* root, const QString& text, TextMatch match, std::chrono::milliseconds timeout) {
    return waitUntil([&] { return !findAllByText(root, text, match).isEmpty(); }, timeout);
}

void click(QWidget* widget) {
    if (!widget) {
        ADD_FAILURE() << "click on a widget that was not found";
        return;
    }
    // A check box or radio button reacts on its indicator and label, which start at the left.
    const bool indicatorFirst = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
    const QPoint where =
        indicatorFirst ? QPoint(qMin(4, widget->width() / 2), widget->height() / 2) : widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, where);
}

bool clickText(QWidget* root, const QString& text, TextMatch match) {
    QWidget* widget = findByText(root, text, match);
    if (!widget) {
        ADD_FAILURE() << "no visible widget shows \"" << text.toStdString()
                      << "\"; shown: " << shownTexts(root).join(QStringLiteral(" | ")).toStdString();
        return false;
    }
    click(widget);
    return true;
}

void typeText(QWidget* widget, const QString& text) {
    if (!widget) {
        ADD_FAILURE() << "typing into a widget that was not found";
        return;
    }
    QTest::keyClicks(widget, text);
}

void replaceText(QWidget* widget, const QString& text) {
    if (!widget) {
        ADD_FAILURE() << "typing into a widget that was not found";
        return;
    }
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(widget, Qt::Key_Delete);
    } else {
        QTest::keyClicks(widget, text);
    }
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!widget) {
        ADD_FAILURE() << "pressing a key on a widget that was not found";
        return;
    }
    QTest::keyClick(widget, key, modifiers);
}

QString saveSnapshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("TAVIK_SNAPSHOT_DIR");
    if (folder.isEmpty() || !widget) {
        return {};
    }
    if (!QDir().mkpath(folder)) {
        ADD_FAILURE() << "cannot create the snapshot folder " << folder.toStdString();
        return {};
    }
    const QString path = QDir(folder).filePath(fileNameFor(name));
    if (!widget->grab().save(path, "PNG")) {
        ADD_FAILURE() << "cannot save the snapshot " << path.toStdString();
        return {};
    }
    return path;
}

}  // namespace tavik::test
