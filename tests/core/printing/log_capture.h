/*
 * Catches the Qt log messages of one category while an object lives, so that a test can search
 * them. The constructor installs a static message handler, which finds the live object through a
 * shared pointer, and the destructor puts the former handler back.
 */
#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tavik::printing_test {

// Records the log lines of one category while it lives (one at a time).
class LogCapture {
  public:
    explicit LogCapture(const char* category) : category_(category) {
        instance() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        instance() = nullptr;
    }

    const QStringList& lines() const { return lines_; }
    bool contains(const QString& text) const {
        for (const QString& l : lines_) {
            if (l.contains(text)) {
                return true;
            }
        }
        return false;
    }

  private:
    // A Qt message handler is a plain function without a user pointer, hence the static.
    static LogCapture*& instance() {
        static LogCapture* current = nullptr;
        return current;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        LogCapture* self = instance();
        if (self != nullptr && context.category != nullptr &&
            qstrcmp(context.category, self->category_) == 0) {
            self->lines_.append(message);
            return;
        }
        // Messages of other categories still reach the former handler.
        if (self != nullptr && self->previous_ != nullptr) {
            self->previous_(type, context, message);
        }
    }

    // Only the pointer is kept, so the text has to outlive this object.
    const char* category_;
    QtMessageHandler previous_ = nullptr;
    QStringList lines_;
};

}  // namespace tavik::printing_test
