/*
 * Evaluates a calculator expression by first normalising the text (lower case, no spaces, pi
 * replaced by its digits, missing ")" appended, implied products written out) and then calling
 * Pass until it reports a result. Each Pass call rewrites one part of the text into its value, in
 * order of precedence: sign folding, a function call, a parenthesised group (evaluated recursively
 * with depth + 1), the last "^", then the first multiplication-level and the first addition-level
 * operator. Values travel between steps as text through NumberText and ReadNumber, so each
 * intermediate value is cut to 15 significant digits. An arithmetic error throws CannotCompute,
 * which Evaluate turns into an empty result, and Finish applies the ">roundto(" and ">frac"
 * options at the end.
 */
#include "core/tools/Calculator.h"

#include <QList>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// An arithmetic error anywhere in one evaluation: its result is "".
struct CannotCompute {};

const QString kSyntaxError = QStringLiteral("Syntax error");

double Pi()
{
    return 4.0 * std::atan(1.0);
}

double DegToRad(double x)
{
    return Pi() * x / 180.0;
}

double RadToDeg(double x)
{
    return x * 180.0 / Pi();
}

// Any infinite or NaN intermediate value aborts the whole evaluation with an empty result.
double checked(double v)
{
    if (!std::isfinite(v))
        throw CannotCompute();
    return v;
}

QString text(double v)
{
    const std::optional<QString> t = NumberText(v);
    if (!t)
        throw CannotCompute();
    return *t;
}

double number(const QString& s)
{
    const std::optional<double> v = ReadNumber(s);
    if (!v)
        throw CannotCompute();
    return *v;
}

// asin(x) as atan(x / sqrt(1 - x²)); ±1 are answered directly because the denominator would be
// zero, and |x| > 1 has no real result.
double ArcSin(double x)
{
    if (x == 1)
        return Pi() * 0.5;
    if (x == -1)
        return Pi() * -0.5;
    if (std::fabs(x) > 1)
        throw CannotCompute();
    return std::atan(x / std::sqrt(1 - x * x));
}

// acos(x) as atan(-x / sqrt(1 - x²)) + π/2, e.g. x = 0 gives π/2, which is 90 degrees after
// RadToDeg.
double ArcCos(double x)
{
    if (x == 1)
        return 0;
    if (x == -1)
        return Pi();
    if (std::fabs(x) > 1)
        throw CannotCompute();
    return std::atan(-x / std::sqrt(1 - x * x)) + Pi() / 2;
}

// The quotient is truncated, so the remainder takes the sign of a: -7 mod 3 is -7 - 3 *
// trunc(-2.33) = -7 + 6 = -1.
double FloatMod(double a, double b)
{
    if (b == 0)
        throw CannotCompute();
    return a - b * std::trunc(a / b);
}

// The index is the position of the name in kFunctions. Trigonometric functions take and return
// degrees, e.g. sin(30) is sin(π/6) = 0.5.
double ApplyFunction(int index, double x)
{
    switch (index) {
    case 0:  // log
        if (x <= 0)
            throw CannotCompute();
        return std::log(x) / std::log(10.0);
    case 1:  // ln
        if (x <= 0)
            throw CannotCompute();
        return std::log(x);
    case 2:
        return std::exp(x);
    case 3:
        return std::sin(DegToRad(x));
    case 4:
        return RadToDeg(ArcSin(x));
    case 5:
        return std::cos(DegToRad(x));
    case 6:
        return RadToDeg(ArcCos(x));
    case 7:
        return std::tan(DegToRad(x));
    case 8:
        return RadToDeg(std::atan(x));
    case 9:
        if (x < 0)
            throw CannotCompute();
        return std::sqrt(x);
    case 10:
        return std::trunc(x);
    case 11:
        return std::fabs(x);
    }
    throw CannotCompute();
}

// Each name ends with its "(", so Pass can locate the group that follows the name.
const char* const kFunctions[] = {"log(", "ln(", "exp(", "sin(", "asn(", "cos(",
                                  "acs(", "tan(", "atn(", "sqr(", "int(", "abs("};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isExponentMark(QChar c)
{
    return c == u'e' || c == u'E';
}

// The ")" that closes the "(" at open, or -1.
qsizetype MatchingClose(const QString& s, qsizetype open)
{
    // Depth counts from the "(" at open itself and the match is where it falls back to 0, e.g. in
    // "(1+(2))" from 0 it returns 6.
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        if (s[i] == u'(')
            ++depth;
        else if (s[i] == u')' && --depth == 0)
            return i;
    }
    return -1;
}

// "*" next to groups, and a "-" before a group made a product with -1.
QString ImplicitMultiplication(QString s)
{
    // Characters are inserted during the walk, so i is moved past them to keep them from being
    // scanned again. Examples: 2(3) becomes 2*(3), (1)(2) becomes (1)*(2), and -(1+1) becomes
    // -1*(1+1).
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'(' && i > 0) {
            const QChar before = s[i - 1];
            if (before == u')' || isDigit(before)) {
                s.insert(i, u'*');
                ++i;
            } else if (before == u'-') {
                const qsizetype close = MatchingClose(s, i);
                // After "*" or "/" the negated group is wrapped whole so that the -1 stays bound
                // to it: with only "1*" inserted, 8/-(1+1) would read 8/-1*(1+1) = -16 instead of
                // -4.
                if (i >= 2 && (s[i - 2] == u'*' || s[i - 2] == u'/') && close > 0) {
                    // 4*-(1+1) is 4*(-1*(1+1))
                    const QString group = s.mid(i, close - i + 1);
                    s.replace(i - 1, close - i + 2, QStringLiteral("(-1*") + group + u')');
                    // Moves i onto the group's own "(" in the new text, so that the inside of the
                    // group is still scanned.
                    i += 3;
                } else {
                    s.insert(i, QStringLiteral("1*"));
                    i += 2;
                }
            }
        } else if (s[i] == u')') {
            // Covers a digit after ")": (2)3 becomes (2)*3. A "(" after ")" gets its "*" here, and
            // when i reaches that "(" the character before it is "*", so nothing more is inserted.
            if (i + 1 < s.size() && (s[i + 1] == u'(' || isDigit(s[i + 1])))
                s.insert(i + 1, u'*');
        }
    }
    return s;
}

// "--", "+-", "-+", "++" folded into one sign; a sign "+" at the start goes.
QString FoldSigns(QString s)
{
    // Repeats until a pass leaves the length unchanged, because one round of replacements can
    // leave a new pair behind.
    for (;;) {
        const qsizetype before = s.size();
        // A leading "--" is a double negation of the first number and is dropped whole.
        if (s.startsWith(QStringLiteral("--")))
            s.remove(0, 2);
        s.replace(QStringLiteral("--"), QStringLiteral("+"));
        // At the start, "+-" keeps only the sign "-".
        if (s.startsWith(QStringLiteral("+-")))
            s.remove(0, 1);
        s.replace(QStringLiteral("+-"), QStringLiteral("-"));
        s.replace(QStringLiteral("-+"), QStringLiteral("-"));
        s.replace(QStringLiteral("++"), QStringLiteral("+"));
        // +2+3 and ++5: a "+" in front is a sign, not an addition without a left operand
        while (s.startsWith(u'+'))
            s.remove(0, 1);
        if (s.size() == before)
            return s;
    }
}

struct Marks {
    bool percent = false;
    bool factorial = false;
};

// Each mark counts as trailing when at most the other mark follows it, so "5!%" is both factorial
// and percent.
Marks MarksOf(QString s)
{
    Marks m;
    QString withoutFactorial = s;
    withoutFactorial.remove(u'!');
    QString withoutPercent = s;
    withoutPercent.remove(u'%');
    m.percent = withoutFactorial.endsWith(u'%');
    m.factorial = withoutPercent.endsWith(u'!');
    return m;
}

double FactorialOrFail(double x)
{
    const std::optional<double> f = Factorial(x);
    if (!f)
        throw CannotCompute();
    return *f;
}

// The value of an operand of "*", "/", "mod", "+" or "-": factorial, then percent.
double OperandValue(const QString& s, const Operand& op)
{
    // Factorial is applied before percent, e.g. "3!%" is 6 / 100 = 0.06.
    QString t = s.mid(op.start, op.end - op.start);
    t.remove(u'%');
    t.remove(u'!');
    double v = number(t);
    if (op.factorial)
        v = FactorialOrFail(v);
    if (op.percent)
        v /= 100;
    return v;
}

QString Evaluate(const QString& input, int depth);

// The text of an evaluation that may recurse, as a number, or nullopt.
std::optional<double> EvaluateToNumber(const QString& s, int depth)
{
    // A syntax error or empty result from the inner evaluation is not a plain number and becomes
    // nullopt.
    const QString r = Evaluate(s, depth);
    if (!IsPlainNumber(r))
        return std::nullopt;
    return number(r);
}

// Applies the options kept in the whole input. roundto(n) rounds n to a whole number and limits it
// to ±400 places, e.g. "2/3>roundto(2)" gives 0.67. ">frac" then writes a fraction. A non-number s
// gives "".
QString Finish(const QString& s, const QString& full)
{
    if (!IsPlainNumber(s))
        return QString();
    double value = number(s);
    const qsizetype round = full.indexOf(QStringLiteral(">roundto("));
    if (round >= 0) {
        // 9 is the length of ">roundto("; with no ")" after it, the rest of the text is read as
        // the places.
        const qsizetype start = round + 9;
        const qsizetype close = full.indexOf(u')', start);
        const QString places = full.mid(start, close < 0 ? -1 : close - start);
        if (!IsPlainNumber(places))
            return QString();
        const double n = std::round(number(places));
        if (std::fabs(n) > 400)
            throw CannotCompute();
        value = checked(RoundTo(value, int(n)));
    }
    if (full.contains(QStringLiteral(">frac")))
        return ToFraction(value);
    return text(value);
}

// One rewriting pass. Returns true with the final result in `result` when done.
bool Pass(QString& s, const QString& full, int depth, QString& result)
{
    // A plain number is read and written again, so that "1,000" comes out as "1000" before the
    // options are applied.
    if (IsPlainNumber(s)) {
        result = Finish(text(number(s)), full);
        return true;
    }
    // One look at the text first: the passes of a long sum (16,000 additions
    // in 32,000 characters) took 7 s when every step searched the whole text.
    bool parens = false;
    bool letters = false;
    // A leading "+" counts as a sign pair so that FoldSigns removes it.
    bool signPair = s.startsWith(u'+');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'(' || c == u')')
            parens = true;
        else if (c >= u'a' && c <= u'z')
            letters = true;
        else if ((c == u'+' || c == u'-') && i > 0 && (s[i - 1] == u'+' || s[i - 1] == u'-'))
            signPair = true;
    }
    if (signPair)
        s = FoldSigns(s);

    if (parens) {
        // The parenthesis map: the matching ")" of each "(".
        std::vector<qsizetype> closeOf(s.size(), -1);
        {
            // A stack of open positions pairs each ")" with the latest "(". A ")" with nothing
            // open is a syntax error, while a "(" that is never closed keeps -1 and makes the
            // function or group step throw.
            std::vector<qsizetype> open;
            for (qsizetype i = 0; i < s.size(); ++i) {
                if (s[i] == u'(') {
                    open.push_back(i);
                } else if (s[i] == u')') {
                    if (open.empty()) {
                        result = kSyntaxError;
                        return true;
                    }
                    closeOf[open.back()] = i;
                    open.pop_back();
                }
            }
        }

        // Functions
        for (int f = 0; letters && f < int(std::size(kFunctions)); ++f) {
            // Runs only when the text has lower-case letters. The first name in list order that
            // occurs is reduced, and only one call per pass.
            const QString name = QLatin1StringView(kFunctions[f]);
            // For "sqr(" the last occurrence is taken, so in sqr(sqr(16)) the inner call is
            // reduced first.
            const qsizetype at = f == 9 ? s.lastIndexOf(name) : s.indexOf(name);
            if (at < 0)
                continue;
            // The position of the "(" that ends the name.
            const qsizetype open = at + name.size() - 1;
            const qsizetype close = closeOf[open];
            if (close < 0)
                throw CannotCompute();
            // The argument is evaluated recursively to one number; a failure there empties the
            // whole result.
            const std::optional<double> x = EvaluateToNumber(s.mid(open + 1, close - open - 1), depth + 1);
            if (!x) {
                result = QString();
                return true;
            }
            // The value goes in as text; a negative one raised to a power keeps its
            // sign inside the power, as a group does: sin(210)^2 is (-0.5)^2.
            QString value = text(checked(ApplyFunction(f, *x)));
            if (value.startsWith(u'-') && close + 1 < s.size() && s[close + 1] == u'^')
                value = u'(' + value + u')';
            // Returning false asks for another pass, because closeOf no longer matches the text
            // once it has been replaced.
            s.replace(at, close - at + 1, value);
            return false;
        }

        // Groups
        for (qsizetype open = 0; open < s.size(); ++open) {
            if (s[open] != u'(')
                continue;
            const qsizetype close = closeOf[open];
            if (close < 0)
                throw CannotCompute();
            const QString inside = s.mid(open + 1, close - open - 1);
            // A group holding only a number is unwrapped, so (5) becomes 5, except before "^",
            // where the parentheses stay and the power step sees an enclosed base.
            if (IsPlainNumber(inside)) {
                if (close + 1 < s.size() && s[close + 1] == u'^')
                    continue;
                s.replace(open, close - open + 1, text(number(inside)));
                return false;
            }
            // Only the inside is replaced, so (2+3) becomes (5), which a later pass unwraps or
            // leaves before "^".
            const QString r = Evaluate(inside, depth + 1);
            if (!IsPlainNumber(r)) {
                result = QString();
                return true;
            }
            s.replace(open + 1, close - open - 1, r);
            return false;
        }
    }

    // Power, from the right: 2^3^2 is 2^9
    const qsizetype power = s.lastIndexOf(u'^');
    if (power >= 0) {
        const Operand left = FindOperand(s, power, power + 1, ScanDirection::Left);
        const Operand right = FindOperand(s, power, power + 1, ScanDirection::Right);
        // Parentheses are stripped before reading, and percent is applied before factorial, the
        // reverse of the order in OperandValue.
        auto value = [&s](const Operand& op) {
            QString t = s.mid(op.start, op.end - op.start);
            for (QChar c : {u'%', u'!', u'(', u')'})
                t.remove(c);
            double v = number(t);
            if (op.percent)
                v /= 100;
            if (op.factorial)
                v = FactorialOrFail(v);
            return v;
        };
        const double a = value(left);
        const double b = value(right);
        double v;
        // A base that is not enclosed keeps its sign outside the power, so -2^2 is -(2^2) = -4,
        // while (-2)^2 is 4.
        if (left.enclosed)
            v = std::pow(a, b);
        else
            v = a < 0 ? -std::pow(-a, b) : std::pow(a, b);
        s.replace(left.start, right.end - left.start, text(checked(v)));
        return false;
    }

    // Multiplication level: the first of "*", "/", "mod"
    {
        qsizetype at = -1;
        qsizetype length = 1;
        QChar op;
        // Takes whichever of "*", "/" and "mod" comes first, so they are evaluated left to right:
        // 8/2*4 is (8/2)*4 = 16.
        for (qsizetype i = 0; i < s.size() && at < 0; ++i) {
            if (s[i] == u'*' || s[i] == u'/') {
                at = i;
                op = s[i];
            } else if (s[i] == u'm' && QStringView(s).mid(i, 3) == u"mod") {
                at = i;
                op = u'm';
                length = 3;
            }
        }
        if (at >= 0) {
            const Operand left = FindOperand(s, at, at + length, ScanDirection::Left);
            const Operand right = FindOperand(s, at, at + length, ScanDirection::Right);
            const double a = OperandValue(s, left);
            const double b = OperandValue(s, right);
            double v;
            if (op == u'*') {
                v = a * b;
            } else if (op == u'/') {
                if (b == 0)
                    throw CannotCompute();
                v = a / b;
            } else {
                v = FloatMod(a, b);
            }
            s.replace(left.start, right.end - left.start, text(checked(v)));
            return false;
        }
    }

    // Addition level. A sign at the start, and the sign of an exponent
    // (written "E" or, as typed and lower-cased, "e"), are no operators.
    {
        auto find = [&s](QChar op) {
            // Skips a leading "-", the sign of the first number, and any sign right after "e" or
            // "E". In "1E-5+2" the "-" at 2 is skipped and the "+" at 4 is found.
            qsizetype i = s.indexOf(op, op == u'-' && s.startsWith(u'-') ? 1 : 0);
            while (i > 0 && isExponentMark(s[i - 1]))
                i = s.indexOf(op, i + 1);
            return i;
        };
        const qsizetype plus = find(u'+');
        const qsizetype minus = find(u'-');
        qsizetype at = plus;
        // The earlier of the two is taken, left to right: 5-2+1 is (5-2)+1 = 4.
        if (minus >= 0 && (at < 0 || minus < at))
            at = minus;
        if (at >= 0) {
            const Operand left = FindOperand(s, at, at + 1, ScanDirection::Left);
            const Operand right = FindOperand(s, at, at + 1, ScanDirection::Right);
            const double a = OperandValue(s, left);
            const double b = OperandValue(s, right);
            const double v = s[at] == u'+' ? a + b : a - b;
            s.replace(left.start, right.end - left.start, text(checked(v)));
            return false;
        }
    }

    // No operator left: the marks of the whole text.
    const Marks marks = MarksOf(s);
    if (marks.factorial) {
        QString t = s;
        t.remove(u'%');
        t.remove(u'!');
        s = text(FactorialOrFail(number(t)));
    }
    if (marks.percent) {
        QString t = s;
        t.remove(u'%');
        t.remove(u'!');
        s = text(number(t) / 100);
    }
    result = Finish(s, full);
    return true;
}

QString Evaluate(const QString& input, int depth)
{
    // depth counts recursive evaluations of groups and function arguments; too deep or too long
    // gives "".
    if (depth > kMaxNesting || input.size() > kMaxExpressionLength)
        return QString();
    try {
        // Lower-casing lets "PI" and "Sin(" match; the digits put in for pi are evaluated like any
        // typed number.
        QString s = input.toLower();
        s.remove(u' ');
        s.replace(QStringLiteral("pi"), text(Pi()));
        s.remove(QStringLiteral("ans"));
        // full keeps the options after ">" for Finish, while s is cut at the first ">".
        const QString full = s;
        const qsizetype options = s.indexOf(u'>');
        if (options >= 0)
            s.truncate(options);

        const qsizetype opens = CountOccurrences(s, QStringLiteral("("));
        const qsizetype closes = CountOccurrences(s, QStringLiteral(")"));
        // Missing ")" are appended further on, but an extra ")" is a syntax error at once.
        if (closes > opens)
            return kSyntaxError;
        // Deeper nesting than the evaluation may recurse fails at once, rather
        // than after each level has copied the text.
        int nesting = 0;
        for (QChar c : s) {
            // The remaining nesting budget shrinks with depth: at depth 0 the 101st open level
            // fails.
            if (c == u'(' && ++nesting > kMaxNesting - depth)
                return QString();
            if (c == u')')
                --nesting;
        }
        // Closes every unclosed group at the end, e.g. "2*(3+4" becomes "2*(3+4)".
        s += QString(opens - closes, u')');
        s = ImplicitMultiplication(s);
        // Inserting "*" and "1*" can make the text longer; this cap bounds the passes that follow.
        if (s.size() > 4 * kMaxExpressionLength)
            return QString();

        QString result;
        // Each Pass either rewrites s and returns false, or sets result and returns true.
        while (!Pass(s, full, depth, result)) {
        }
        return result;
    } catch (const CannotCompute&) {
        return QString();
    }
}

} // namespace

QString EvaluateExpression(const QString& text)
{
    return Evaluate(text, 0);
}

// Accepts e.g. " -1,234.5E+3 ", ".5" and "5.". A "," is taken only after a digit, so ",5" fails;
// the mantissa needs a digit, and "1E" fails for lack of exponent digits.
bool IsPlainNumber(const QString& value)
{
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && value[i] == u' ')
        ++i;
    if (i < n && (value[i] == u'+' || value[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && (isDigit(value[i]) || (value[i] == u',' && digits > 0))) {
        if (value[i] != u',')
            ++digits;
        ++i;
    }
    if (i < n && value[i] == u'.') {
        ++i;
        while (i < n && isDigit(value[i])) {
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && isExponentMark(value[i])) {
        ++i;
        if (i < n && (value[i] == u'+' || value[i] == u'-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(value[i])) {
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return false;
    }
    while (i < n && value[i] == u' ')
        ++i;
    return i == n;
}

std::optional<QString> NumberText(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return QStringLiteral("0");  // 0*-1 is 0, not "-0"
    char buffer[64];
    // General format with precision 15 trims trailing zeros: 0.1 + 0.2 gives "0.3", and 1e15 gives
    // "1e+15", written as "1E+15" below.
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buffer, r.ptr - buffer);
    s.replace(u'e', u'E');
    return s;
}

std::optional<double> ReadNumber(const QString& value)
{
    if (!IsPlainNumber(value))
        return std::nullopt;
    // Spaces, grouping commas and a leading "+" are dropped because from_chars accepts none of
    // them. An overflow such as "1E400" sets an error code and gives nullopt.
    QByteArray bytes = value.toLatin1();
    bytes.replace(' ', "");
    bytes.replace(',', "");
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double v = 0;
    const std::from_chars_result r = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
    if (r.ec != std::errc() || r.ptr != bytes.constData() + bytes.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Operand FindOperand(const QString& text, qsizetype operatorStart, qsizetype operatorEnd, ScanDirection direction)
{
    auto belongs = [](QChar c) {
        return isDigit(c) || c == u'.' || c == u',' || c == u'%' || c == u'!' || c == u'(' || c == u')';
    };
    Operand op;
    if (direction == ScanDirection::Right) {
        // Takes digits, ".", ",", marks and parentheses, one sign right after the operator, and an
        // exponent mark only together with its sign. In "2*-3E+2+1", scanning from 2 stops at the
        // second "+" and gives "-3E+2".
        qsizetype i = operatorEnd;
        while (i < text.size()) {
            const QChar c = text[i];
            if (belongs(c)) {
                ++i;
            } else if ((c == u'-' || c == u'+') && i == operatorEnd) {
                // the operand's sign: 2*-3, and 2*+3
                ++i;
            } else if (isExponentMark(c) && i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
                i += 2;
            } else {
                break;
            }
        }
        op.start = operatorEnd;
        op.end = i;
    } else {
        qsizetype i = operatorStart;  // the operand is text[i, operatorStart)
        while (i > 0) {
            const QChar c = text[i - 1];
            if (belongs(c) || isExponentMark(c)) {
                --i;
            } else if (c == u'-' || c == u'+') {
                if (i - 1 > 0 && isExponentMark(text[i - 2])) {
                    i -= 2;  // the sign of an exponent, with its E
                } else if (c == u'-') {
                    if (i - 1 == 0) {
                        --i;
                    } else {
                        const QChar before = text[i - 2];
                        if (before == u'+' || before == u'-' || before == u'*' || before == u'/')
                            --i;
                        else if (before == u'(')
                            i -= 2;
                    }
                    break;
                } else {
                    break;
                }
            } else {
                break;
            }
        }
        op.start = i;
        op.end = operatorStart;
    }
    // The marks and enclosed flag are read from the operand's own text.
    const QString t = text.mid(op.start, op.end - op.start);
    const Marks marks = MarksOf(t);
    op.percent = marks.percent;
    op.factorial = marks.factorial;
    op.enclosed = t.startsWith(u'(') && t.endsWith(u')');
    return op;
}

qsizetype CountOccurrences(const QString& text, const QString& what)
{
    return what.isEmpty() ? 0 : text.count(what);
}

double RoundTo(double x, int places)
{
    // Halves away from zero: the value is truncated, then moved by one when the dropped part is at
    // least 0.5. For -2.5 at 0 places this gives -3; for 1250 at -2 places, 12.5 becomes 13 and
    // then 1300.
    const double scale = std::pow(10.0, places);
    const double d = x * scale;
    double f = std::trunc(d);
    if (std::fabs(d - f) >= 0.5)
        f += d < 0 ? -1 : 1;
    return f / scale;
}

QString ToFraction(double a)
{
    const std::optional<QString> target = NumberText(a);
    if (!target)
        return QString();
    // A whole number is its own text: 0 is not "0/2", nor -3 "-6/2".
    if (a == std::trunc(a))
        return *target;
    // Walks over fractions c/i: while c/i is below a, c grows; once c/i reaches a, i grows and c
    // restarts at round(a * i). For 0.75: 1/1, 2/2, 2/3, 3/3, then 3/4, whose text matches.
    double c = 1;
    double i = 1;
    double b = 1;
    constexpr double kLongLimit = 2147483647.0;
    for (int step = 0; step < 1000000; ++step) {
        if (NumberText(b) == target) {
            if (i == 1)
                return *target;
            return QString::number(qint64(c)) + u'/' + QString::number(qint64(i));
        }
        if (b >= a) {
            i += 1;
            c = std::nearbyint(a * i);
        } else {
            c += 1;
        }
        // A numerator past the 32-bit signed range gives up and returns the decimal text.
        if (std::fabs(c) > kLongLimit)
            return *target;
        b = c / i;
    }
    return *target;
}

namespace {

// x! as the gamma function of x + 1: a sum over the integrand of the gamma
// function at g = frac(x) + 170, then divided down to x + 1. Accurate to about
// 12 significant digits.
double GammaBySum(double x)
{
    double g = (x - std::floor(x)) + 170;
    const double f = 10.0 / 3.0;
    double t = f / 2;
    double sum = 0;
    auto shown = [](double v) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.14f", v);
        return QByteArray(buffer);
    };
    // The sum stops when it no longer changes at 14 decimals. From 2^53 on two
    // different doubles are different whole numbers, so their texts differ too;
    // printing them is skipped: the sum reaches about 1E+306, and "%.14f" of
    // that took 1.4 ms per factorial (50 factorials of 0.5 took 140 ms).
    auto sameShown = [&](double a, double b) {
        if (a == b)
            return true;
        if (std::fabs(a) >= 0x1p53 || std::fabs(b) >= 0x1p53)
            return false;
        return shown(a) == shown(b);
    };
    for (int guard = 0; guard < 100000; ++guard) {
        const double before = sum;
        // A midpoint sum of the gamma integrand: each term is f * t^(g-1) * e^(-t), computed
        // through logarithms, at t = f/2, 3f/2, and so on.
        sum += f * std::exp((g - 1) * std::log(t) - t);
        t += f;
        if (sameShown(sum, before))
            break;
    }
    // Γ(g) = (g - 1) Γ(g - 1): each step lowers g and divides. For x = 0.5, g falls from 170.5 to
    // 1.5, and Γ(1.5) is 0.5!.
    while (g > x + 1.5) {
        g -= 1;
        sum /= g;
    }
    return sum;
}

} // namespace

std::optional<double> Factorial(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    double result;
    // A whole x is a plain product; the loop stops once the result is infinite.
    if (x == std::trunc(x)) {
        if (x < 0)
            return std::nullopt;
        result = 1;
        // stops at the overflow (171!), so 1E+20! ends at once
        for (double k = 2; k <= x && std::isfinite(result); k += 1)
            result *= k;
    } else if (x > 169.5 || x < -170) {
        // The sum starts at g = frac(x) + 170 and only divides down, so above
        // 169.5 it would give frac(x) + 169 factorial; far below zero the division
        // loop would run for as long as x is large.
        result = std::tgamma(x + 1);
    } else {
        result = GammaBySum(x);
    }
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}
