#pragma once

// A double click on a button that saves is one tap: the second press of the pair (the double
// click the platform reports) is dropped. Otherwise, once the first save's answer has come back
// within the pair's interval (a server close by), the second press would save a second time. Two
// clicks apart still act twice.

class QAbstractButton;

namespace tavik {

void actOncePerDoubleClick(QAbstractButton* button);

}  // namespace tavik
