#pragma once

// The arithmetic of the cash pad's amount received, in euros: coins and notes add up, typed
// digits enter from the right as cents, and delete drops the last written decimal.

namespace tavik {

// `amount` rounded to the cent (written with two decimals, a tie going up, and read back).
double cashPadRound2(double amount);
// A coin or note of `value` euros added.
double cashPadAdd(double received, double value);
// A digit from 1 to 9 typed: 0 becomes d / 100, otherwise everything moves one place left.
double cashPadTypeDigit(double received, int digit);
// "0" and "00" typed: nothing on an empty amount, otherwise ×10 and ×100.
double cashPadTypeZero(double received);
double cashPadTypeDoubleZero(double received);
// The last character of the shortest written form dropped (12.34 → 12.3 → 12 → 12).
double cashPadDeleteChar(double received);

}  // namespace tavik
