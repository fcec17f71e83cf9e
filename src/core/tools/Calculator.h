// The calculator: an arithmetic expression written as text, evaluated by
// rewriting the text piece by piece until it is one number.
#pragma once

#include <QString>

#include <optional>

// The result as text: the number, "Syntax error" for unbalanced parentheses,
// or "" when the expression cannot be computed (an arithmetic error, unknown
// letters, a lone operator, or an expression too long or too deeply nested
// to compute: more than kMaxExpressionLength characters, or parentheses and
// function calls nested more than kMaxNesting deep).
QString EvaluateExpression(const QString& text);

inline constexpr qsizetype kMaxExpressionLength = 32000;  // the editor's own limit
inline constexpr int kMaxNesting = 100;

// Digits with an optional sign, "," digit groups, one "." and an exponent,
// spaces around; nothing else (no parentheses).
bool IsPlainNumber(const QString& value);

// A double as the calculator writes it: at most 15 significant digits,
// trailing zeros removed, exponent form ("1E+15", "1E-05") when the exponent
// is at least 15 or below -4; "." as the decimal point; zero never signed.
// nullopt for infinity and NaN (an overflow).
std::optional<QString> NumberText(double value);
// A plain number read back; nullopt when it is not one or overflows.
std::optional<double> ReadNumber(const QString& value);

// The operand next to an operator: text[start, end), and its marks.
struct Operand {
    qsizetype start = 0;
    qsizetype end = 0;
    bool percent = false;    // ends in "%"
    bool factorial = false;  // ends in "!"
    bool enclosed = false;   // written in parentheses
};
enum class ScanDirection { Left, Right };
// Left: the operand that ends just before operatorStart. Right: the one that
// starts at operatorEnd.
Operand FindOperand(const QString& text, qsizetype operatorStart, qsizetype operatorEnd, ScanDirection direction);

qsizetype CountOccurrences(const QString& text, const QString& what);

// x rounded to the given places, halves away from zero (a negative count
// rounds to tens, hundreds ...).
double RoundTo(double x, int places);
// "5/2" for 2.5; the number's text when it is whole or no fraction with a
// denominator up to a million reads back as the same text.
QString ToFraction(double a);
// x! for whole x >= 0, and the gamma function of x + 1 otherwise; nullopt
// for a negative whole number and when the result leaves the double range.
std::optional<double> Factorial(double x);
