#include "shared/widgets/kit_page_states.h"

namespace tavik {

KitPageStates::KitPageStates(QWidget* parent) : QStackedWidget(parent) {}

QWidget* KitPageStates::hold(QWidget* widget) {
    if (widget && indexOf(widget) < 0) {
        addWidget(widget);
    }
    return widget;
}

QWidget* KitPageStates::setLoading(QWidget* widget) {
    return loading_ = hold(widget);
}

QWidget* KitPageStates::setError(QWidget* widget) {
    return error_ = hold(widget);
}

QWidget* KitPageStates::setEmpty(QWidget* widget) {
    return empty_ = hold(widget);
}

QWidget* KitPageStates::setContent(QWidget* widget) {
    return content_ = hold(widget);
}

QWidget* KitPageStates::addState(QWidget* widget) {
    return hold(widget);
}

void KitPageStates::bringToFront(QWidget* widget) {
    // A state the page has not built yet leaves the one in front: nothing blank flashes.
    if (widget && hold(widget)) {
        setCurrentWidget(widget);
    }
}

void KitPageStates::showState(State state) {
    switch (state) {
        case State::Loading:
            return showLoading();
        case State::Error:
            return showError();
        case State::Empty:
            return showEmpty();
        case State::Content:
            return showContent();
        case State::Other:
            return;
    }
}

KitPageStates::State KitPageStates::state() const {
    const QWidget* front = currentWidget();
    if (!front) {
        return State::Other;
    }
    if (front == loading_) {
        return State::Loading;
    }
    if (front == error_) {
        return State::Error;
    }
    if (front == empty_) {
        return State::Empty;
    }
    if (front == content_) {
        return State::Content;
    }
    return State::Other;
}

}  // namespace tavik
