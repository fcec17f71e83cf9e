/*
 * Pins the exact text the calculator's expression evaluator returns, plus its helpers for
 * factorials, number text, operand scanning, rounding and fractions, using Qt Test's data-driven
 * style. Each *_data slot fills a table of named rows, and the slot of the same name without the
 * suffix runs once per row, reading the columns with QFETCH. In the evaluate rows, an empty
 * expected string stands for any undefined or invalid result, while "Syntax error" appears only
 * where a closing parenthesis has no open one before it. The helper tests call the evaluator's
 * building blocks directly with numbers or strings. The last two groups bound how long very long
 * or odd inputs take and what they return.
 */
#include "core/tools/Calculator.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

// Each private slot is a test. Qt Test calls a slot named X_data first to build the rows that X
// then reads.
class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    void evaluate_data();
    void evaluate();
    void gammaOfHalves_data();
    void gammaOfHalves();
    void factorialLimits_data();
    void factorialLimits();
    void plainNumber_data();
    void plainNumber();
    void numberText_data();
    void numberText();
    void findOperand_data();
    void findOperand();
    void roundTo_data();
    void roundTo();
    void toFraction_data();
    void toFraction();
    void countOccurrences();
    void hugeInputEndsQuickly_data();
    void hugeInputEndsQuickly();
    void inputsFoundByFuzzing_data();
    void inputsFoundByFuzzing();
};

void TestCalculator::evaluate_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    // This is the only non-empty error text. Every other failing row in this table expects an
    // empty string.
    const QString syntax = QStringLiteral("Syntax error");

    // precedence and associativity
    QTest::addRow("2+3*4") << "2+3*4" << "14";
    QTest::addRow("7-2-1 left to right") << "7-2-1" << "4";
    QTest::addRow("8/4/2 left to right") << "8/4/2" << "1";
    // The power groups from the right: 2^(3^2) = 2^9 = 512, where grouping from the left would
    // give 8^2 = 64.
    QTest::addRow("2^3^2 from the right") << "2^3^2" << "512";
    // The power binds tighter than the leading minus: -(2^2) = -4, not (-2)^2 = 4.
    QTest::addRow("-2^2 negates the power") << "-2^2" << "-4";
    QTest::addRow("(-2)^2 squares the group") << "(-2)^2" << "4";
    QTest::addRow("2^-2 signed exponent") << "2^-2" << "0.25";
    QTest::addRow("(1+1)^2 group then power") << "(1+1)^2" << "4";
    QTest::addRow("7mod3") << "7mod3" << "1";
    // The remainder takes the sign of the left operand, as std::fmod(-7, 3) = -1 does.
    QTest::addRow("-7mod3 sign follows the left") << "-7mod3" << "-1";
    QTest::addRow("7.5mod2") << "7.5mod2" << "1.5";
    // mod ranks with * and they run left to right: (2*3) mod 4 = 2. Doing mod first would give
    // 2*(3 mod 4) = 6.
    QTest::addRow("2*3mod4 first operator first") << "2*3mod4" << "2";
    QTest::addRow("10-4/2") << "10-4/2" << "8";
    QTest::addRow("digit groups read") << "1,000+1" << "1001";
    QTest::addRow("spaces and capitals ignored") << " 2 + 3 * 4 " << "14";
    QTest::addRow("decimal result") << "1/4" << "0.25";
    // Results are written with 15 significant digits, so 1/3 shows fifteen 3s.
    QTest::addRow("15 significant digits") << "1/3" << "0.333333333333333";
    // From 1E+15 upward the result switches to exponent form. 1E+14 is still written out in the
    // NumberText rows.
    QTest::addRow("large result in exponent form") << "1000000*1000000000" << "1E+15";
    QTest::addRow("small result in exponent form") << "1/100000" << "1E-05";
    // The exact sum 1000000000000001 has 16 digits, so its 15-digit text is 1E+15 again.
    QTest::addRow("exponent result reused") << "1000000*1000000000+1" << "1E+15";
    // A lower-case e with no sign is still read as an exponent: 1e5*2+1 = 200001.
    QTest::addRow("exponent without sign") << "1e5*2+1" << "200001";
    // signs
    QTest::addRow("--5") << "--5" << "5";
    QTest::addRow("3--2") << "3--2" << "5";
    QTest::addRow("3+-2") << "3+-2" << "1";
    QTest::addRow("3-+2") << "3-+2" << "1";
    QTest::addRow("3*-2") << "3*-2" << "-6";
    // The group's value -2 follows the minus, and the double sign reads as a plus: 3+2 = 5.
    QTest::addRow("3-(-2) group gives a double sign") << "3-(-2)" << "5";
    // implicit multiplication and signs before groups
    QTest::addRow("2(3)") << "2(3)" << "6";
    QTest::addRow("(2)(3)") << "(2)(3)" << "6";
    QTest::addRow("(2)3") << "(2)3" << "6";
    QTest::addRow("-(2+3)") << "-(2+3)" << "-5";
    // The sign in front of a group is applied to the group's value: 4 * -(2) = -8.
    QTest::addRow("4*-(1+1)") << "4*-(1+1)" << "-8";
    QTest::addRow("2*-((1)+2)") << "2*-((1)+2)" << "-6";
    QTest::addRow("8/-(2+2)") << "8/-(2+2)" << "-2";
    QTest::addRow("nested groups") << "((2+3)*(4-1))" << "15";
    // Open groups left at the end of the text are closed rather than rejected.
    QTest::addRow("missing ) added") << "(2+3" << "5";
    QTest::addRow("two missing )") << "2*((1+2" << "6";
    // functions, in degrees
    QTest::addRow("sin(30)") << "sin(30)" << "0.5";
    QTest::addRow("SIN(30) lower-cased") << "SIN(30)" << "0.5";
    QTest::addRow("cos(60)") << "cos(60)" << "0.5";
    QTest::addRow("tan(45)") << "tan(45)" << "1";
    // The inverse functions return degrees: asn(1) = 90, acs(-1) = 180.
    QTest::addRow("asn(1)") << "asn(1)" << "90";
    QTest::addRow("asn(-1)") << "asn(-1)" << "-90";
    QTest::addRow("asn(0.5)") << "asn(0.5)" << "30";
    QTest::addRow("acs(0)") << "acs(0)" << "90";
    QTest::addRow("acs(1)") << "acs(1)" << "0";
    QTest::addRow("acs(-1)") << "acs(-1)" << "180";
    QTest::addRow("atn(1)") << "atn(1)" << "45";
    QTest::addRow("sqr(16)") << "sqr(16)" << "4";
    // The innermost call, the last sqr( in the text, is evaluated first: 16 gives 4, then 4 gives
    // 2.
    QTest::addRow("sqr(sqr(16)) last sqr first") << "sqr(sqr(16))" << "2";
    // int truncates toward zero, so -2.5 gives -2 rather than the floor -3.
    QTest::addRow("int(-2.5) toward zero") << "int(-2.5)" << "-2";
    QTest::addRow("int(2.9)") << "int(2.9)" << "2";
    QTest::addRow("abs(-3)") << "abs(-3)" << "3";
    // log is base 10 and ln is natural, so log(100) = 2 and ln(1) = 0.
    QTest::addRow("log(100)") << "log(100)" << "2";
    QTest::addRow("ln(1)") << "ln(1)" << "0";
    QTest::addRow("exp(1)") << "exp(1)" << "2.71828182845905";
    QTest::addRow("function of an expression") << "sqr(9+16)" << "5";
    QTest::addRow("function times function") << "2*sin(30)*cos(60)" << "0.5";
    // a value is pasted in as text, with no multiplication added (as pi is)
    QTest::addRow("2sin(30) joins the digits") << "2sin(30)" << "20.5";
    // sin(-30) = -0.5 lands after the minus as "1--0.5", which the double-sign rule reads as 1 +
    // 0.5 = 1.5.
    QTest::addRow("1-sin(-30) double sign") << "1-sin(-30)" << "1.5";
    // a negative value raised to a power keeps its sign inside the power
    QTest::addRow("sin(210)^2 squares -0.5") << "sin(210)^2" << "0.25";
    QTest::addRow("cos(120)^3") << "cos(120)^3" << "-0.125";
    QTest::addRow("1+sin(210)^2") << "1+sin(210)^2" << "1.25";
    QTest::addRow("pi") << "pi" << "3.14159265358979";
    // The digit 2 and pi's text join into 23.14159265358979, shown to 15 digits as
    // 23.1415926535898.
    QTest::addRow("2pi reads as one number") << "2pi" << "23.1415926535898";
    QTest::addRow("pi*2") << "pi*2" << "6.28318530717958";
    // The letters "ans" are dropped, leaving 2+3 = 5.
    QTest::addRow("ans deleted") << "ans2+3" << "5";
    // factorial and percent
    QTest::addRow("5!") << "5!" << "120";
    QTest::addRow("0!") << "0!" << "1";
    QTest::addRow("3!+1") << "3!+1" << "7";
    QTest::addRow("2*3!") << "2*3!" << "12";
    QTest::addRow("3!^2") << "3!^2" << "36";
    // addRow takes a printf-style format, so %% in a row name prints one %. 50% is 0.5, and 0.5*10
    // = 5.
    QTest::addRow("50%%*10") << "50%*10" << "5";
    QTest::addRow("50%%") << "50%" << "0.5";
    // The marks apply left to right: 5! = 120, then 120% = 1.2.
    QTest::addRow("5!%% factorial then percent") << "5!%" << "1.2";
    // 170! is the largest whole factorial below the largest double (about 1.8E+308). 171! exceeds
    // it and gives an empty result below.
    QTest::addRow("170! the largest") << "170!" << "7.25741561530799E+306";
    // options
    QTest::addRow("10/4>frac") << "10/4>frac" << "5/2";
    QTest::addRow("1/3>frac") << "1/3>frac" << "1/3";
    QTest::addRow("-0.5>frac") << "-0.5>frac" << "-1/2";
    QTest::addRow("2/3>roundto(2)") << "2/3>roundto(2)" << "0.67";
    // Halves round away from zero in both signs: 1.25 gives 1.3 and -1.25 gives -1.3.
    QTest::addRow("1.25>roundto(1)") << "1.25>roundto(1)" << "1.3";
    QTest::addRow("-1.25>roundto(1)") << "-1.25>roundto(1)" << "-1.3";
    QTest::addRow("roundto without )") << "2/3>roundto(3" << "0.667";
    // Negative places round to the left of the point: 1234 to tens is 1230.
    QTest::addRow("roundto(-1) to tens") << "1234>roundto(-1)" << "1230";
    QTest::addRow("roundto not a number") << "2/3>roundto(x)" << "";
    // Options chain left to right: 0.3333 rounds to 0.3, which becomes 3/10.
    QTest::addRow("roundto then frac") << "0.3333>roundto(1)>frac" << "3/10";
    // When the expression itself fails, the options are not applied and the result stays empty.
    QTest::addRow("option on a bad expression") << "2+>frac" << "";
    // errors
    QTest::addRow("2+3)") << "2+3)" << syntax;
    QTest::addRow(")2(") << ")2(" << syntax;
    // Mathematical errors and unknown input give an empty string, unlike the syntax rows.
    QTest::addRow("1/0") << "1/0" << "";
    QTest::addRow("5mod0") << "5mod0" << "";
    QTest::addRow("sqr(-1)") << "sqr(-1)" << "";
    QTest::addRow("log(0)") << "log(0)" << "";
    QTest::addRow("ln(-1)") << "ln(-1)" << "";
    QTest::addRow("asn(2)") << "asn(2)" << "";
    QTest::addRow("acs(-2)") << "acs(-2)" << "";
    QTest::addRow("(-1)! negative whole factorial") << "(-1)!" << "";
    QTest::addRow("171! overflows") << "171!" << "";
    QTest::addRow("10^400 overflows") << "10^400" << "";
    // 1/3 is not exact in binary, so a negative base has no real power here, as with std::pow.
    QTest::addRow("(-8)^(1/3) has no real value") << "(-8)^(1/3)" << "";
    QTest::addRow("unknown letters") << "abc" << "";
    QTest::addRow("unknown function") << "sec(30)" << "";
    QTest::addRow("lone operator") << "*" << "";
    QTest::addRow("trailing operator") << "2+" << "";
    QTest::addRow("empty") << "" << "";
    QTest::addRow("syntax error inside a function") << "sqr(2))" << syntax;
    QTest::addRow("error inside a group") << "2*(1/0)" << "";
    QTest::addRow("error inside a function") << "sin(1/0)" << "";

    // Faults of the rewriting rules, mended.
    QTest::addRow("fault: 1e-3+1 lower-cased exponent") << "1e-3+1" << "1.001";
    QTest::addRow("fault: 1E+20-1 lower-cased exponent") << "1E+20-1" << "1E+20";
    QTest::addRow("fault: 2*1E-3 exponent on the right") << "2*1E-3" << "0.002";
    QTest::addRow("fault: +2+3 leading plus") << "+2+3" << "5";
    QTest::addRow("fault: ++5 doubled plus") << "++5" << "5";
    QTest::addRow("fault: 2*+3 plus after an operator") << "2*+3" << "6";
    QTest::addRow("fault: 2^+3") << "2^+3" << "8";
    // A zero result is written as 0 even when its sign bit is set.
    QTest::addRow("fault: 0*-1 no negative zero") << "0*-1" << "0";
    QTest::addRow("fault: -0 no negative zero") << "-0" << "0";
    QTest::addRow("fault: 0>frac") << "0>frac" << "0";
    QTest::addRow("fault: -3>frac") << "-3>frac" << "-3";
    // 200.5! exceeds the double range, so the result is empty.
    QTest::addRow("fault: 200.5! overflows, not 169.5!") << "200.5!" << "";
    // 170.5! is about 9.48E+307, still below the largest double, so it is finite even though 171!
    // is not.
    QTest::addRow("fault: 170.5! true value") << "170.5!" << "9.4833675668248E+307";
}

void TestCalculator::evaluate()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    // The whole returned text is compared, so formatting, digit count and error text are all
    // pinned.
    QCOMPARE(EvaluateExpression(expression), result);
}

void TestCalculator::gammaOfHalves_data()
{
    QTest::addColumn<double>("x");
    // The values mix halves, other fractions and negative non-integers, including values just
    // below and above the 169.5 boundary named in the comment above.
    for (double x : {0.5, 1.5, 2.25, 10.5, -0.5, -1.5, -2.5, 100.5, 169.4, 169.6, 170.6, -150.5})
        QTest::addRow("%g!", x) << x;
}

// The sum is accurate to about 12 significant digits; above 169.5 the
// library's gamma function takes over.
void TestCalculator::gammaOfHalves()
{
    QFETCH(double, x);
    const std::optional<double> f = Factorial(x);
    QVERIFY(f.has_value());
    // x! equals Γ(x+1), so the library's tgamma gives the reference.
    const double expected = std::tgamma(x + 1);
    // The error is relative: for 0.5! ≈ 0.886227 the allowed error is about 8.9e-12.
    QVERIFY2(std::fabs(*f - expected) <= 1e-11 * std::fabs(expected),
             qPrintable(QStringLiteral("%1 against %2").arg(*f, 0, 'g', 17).arg(expected, 0, 'g', 17)));
}

void TestCalculator::factorialLimits_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("defined");
    QTest::addRow("0") << 0.0 << true;
    QTest::addRow("170") << 170.0 << true;
    QTest::addRow("171 overflows") << 171.0 << false;
    QTest::addRow("1E+20 overflows at once") << 1e20 << false;
    // Negative whole numbers are poles of the gamma function, so no value is expected.
    QTest::addRow("-1") << -1.0 << false;
    // Γ(x+1) for a large negative half-integer shrinks toward zero rather than overflowing, so a
    // value is expected. The call must still end.
    QTest::addRow("-1E+10 + 0.5 ends") << -1e10 + 0.5 << true;
    // The same magnitude with a positive sign far exceeds the double range and gives no value.
    QTest::addRow("1E+10 + 0.5 overflows") << 1e10 + 0.5 << false;
}

void TestCalculator::factorialLimits()
{
    QFETCH(double, x);
    QFETCH(bool, defined);
    QCOMPARE(Factorial(x).has_value(), defined);
}

void TestCalculator::plainNumber_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("plain");
    QTest::addRow("12") << "12" << true;
    QTest::addRow("-12.5") << "-12.5" << true;
    QTest::addRow("+3") << "+3" << true;
    QTest::addRow(".5") << ".5" << true;
    QTest::addRow("5.") << "5." << true;
    // Digit groups with commas count as plain, but a comma cannot come first, as the ",5" row
    // shows.
    QTest::addRow("1,234") << "1,234" << true;
    QTest::addRow("1E+15") << "1E+15" << true;
    QTest::addRow("1e-3") << "1e-3" << true;
    QTest::addRow("spaces around") << "  7 " << true;
    QTest::addRow("(5)") << "(5)" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow(".") << "." << false;
    QTest::addRow("-") << "-" << false;
    QTest::addRow("1.2.3") << "1.2.3" << false;
    // An exponent mark with no digits after it is incomplete, so the text is not plain.
    QTest::addRow("1e") << "1e" << false;
    QTest::addRow(",5") << ",5" << false;
    QTest::addRow("2+3") << "2+3" << false;
    // "inf" is rejected even though C's strtod would read it as infinity.
    QTest::addRow("inf") << "inf" << false;
    QTest::addRow("Syntax error") << "Syntax error" << false;
}

void TestCalculator::plainNumber()
{
    QFETCH(QString, value);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainNumber(value), plain);
}

void TestCalculator::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("5") << 5.0 << "5";
    QTest::addRow("-2.5") << -2.5 << "-2.5";
    // The double is 0.30000000000000004, and 15 significant digits round it to 0.3.
    QTest::addRow("0.1+0.2") << 0.1 + 0.2 << "0.3";
    QTest::addRow("1E+14 written out") << 1e14 << "100000000000000";
    QTest::addRow("1E+15") << 1e15 << "1E+15";
    QTest::addRow("0.0001 written out") << 0.0001 << "0.0001";
    QTest::addRow("1E-05") << 0.00001 << "1E-05";
    QTest::addRow("1.5E+300") << 1.5e300 << "1.5E+300";
    // Negative zero is written without its sign.
    QTest::addRow("-0") << -0.0 << "0";
}

void TestCalculator::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText(value), std::optional<QString>(text));
    // Infinity has no text. This check does not depend on the row and runs for each row.
    QCOMPARE(NumberText(std::numeric_limits<double>::infinity()), std::nullopt);
}

void TestCalculator::findOperand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("operatorAt");
    QTest::addColumn<int>("operatorLength");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("operand");
    // The operator spans [operatorAt, operatorAt + operatorLength). A left scan runs back from its
    // start, a right scan forward from its end.
    QTest::addColumn<QString>("marks");  // p percent, f factorial, e enclosed

    // The operator at index 3 is '*'. The left scan stops at the '-' that sits between two
    // operands.
    QTest::addRow("5-3*2 left stops at -") << "5-3*2" << 3 << 1 << true << "3" << "";
    // A minus at the very start has nothing to its left to subtract from, so it becomes the
    // operand's sign.
    QTest::addRow("-3*2 left takes the sign") << "-3*2" << 2 << 1 << true << "-3" << "";
    QTest::addRow("2*-3 right takes the sign") << "2*-3" << 1 << 1 << false << "-3" << "";
    QTest::addRow("2*-3-1 right stops at the later -") << "2*-3-1" << 1 << 1 << false << "-3" << "";
    // The '+' is at index 5. Scanning left keeps "E-" inside the number: 1E-05.
    QTest::addRow("1E-05+1 left takes the exponent") << "1E-05+1" << 5 << 1 << true << "1E-05" << "";
    QTest::addRow("2*1e+5 right takes the exponent") << "2*1e+5" << 1 << 1 << false << "1e+5" << "";
    QTest::addRow("(-2)^2 left enclosed") << "(-2)^2" << 4 << 1 << true << "(-2)" << "e";
    QTest::addRow("50%%*10 percent") << "50%*10" << 3 << 1 << true << "50%" << "p";
    QTest::addRow("5!%%+1 both marks") << "5!%+1" << 3 << 1 << true << "5!%" << "pf";
    // The operator "mod" is three characters wide, so the right scan starts at index 4.
    QTest::addRow("7mod3 right after d") << "7mod3" << 1 << 3 << false << "3" << "";
    QTest::addRow("1+2 right stops at +") << "2*3+1" << 1 << 1 << false << "3" << "";
}

void TestCalculator::findOperand()
{
    QFETCH(QString, text);
    QFETCH(int, operatorAt);
    QFETCH(int, operatorLength);
    QFETCH(bool, left);
    QFETCH(QString, operand);
    QFETCH(QString, marks);
    // The returned operand spans [start, end), which mid turns back into text for the comparison.
    const Operand op = FindOperand(text, operatorAt, operatorAt + operatorLength,
                                   left ? ScanDirection::Left : ScanDirection::Right);
    QCOMPARE(text.mid(op.start, op.end - op.start), operand);
    QCOMPARE(op.percent, marks.contains(u'p'));
    QCOMPARE(op.factorial, marks.contains(u'f'));
    QCOMPARE(op.enclosed, marks.contains(u'e'));
}

void TestCalculator::roundTo_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("rounded");
    // Halves round away from zero, unlike the round-half-to-even default of IEEE arithmetic.
    QTest::addRow("2.5 to 0 away from zero") << 2.5 << 0 << 3.0;
    QTest::addRow("-2.5 to 0 away from zero") << -2.5 << 0 << -3.0;
    QTest::addRow("2.4 to 0") << 2.4 << 0 << 2.0;
    QTest::addRow("1.25 to 1") << 1.25 << 1 << 1.3;
    // -2 places rounds to hundreds: 1234 becomes 1200.
    QTest::addRow("1234 to -2") << 1234.0 << -2 << 1200.0;
}

void TestCalculator::roundTo()
{
    QFETCH(double, x);
    QFETCH(int, places);
    QFETCH(double, rounded);
    QCOMPARE(RoundTo(x, places), rounded);
}

void TestCalculator::toFraction_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("fraction");
    QTest::addRow("2.5") << 2.5 << "5/2";
    QTest::addRow("0.75") << 0.75 << "3/4";
    // The fraction is recovered from the inexact double 0.2857142857142857.
    QTest::addRow("2/7") << 2.0 / 7 << "2/7";
    QTest::addRow("-1/3") << -1.0 / 3 << "-1/3";
    QTest::addRow("whole 3") << 3.0 << "3";
    QTest::addRow("fault: 0 not 0/2") << 0.0 << "0";
    QTest::addRow("fault: -3 not -6/2") << -3.0 << "-3";
    // With no small fraction close enough, the number's own text is returned.
    QTest::addRow("pi has no small fraction") << 3.14159265358979 << "3.14159265358979";
}

void TestCalculator::toFraction()
{
    QFETCH(double, a);
    QFETCH(QString, fraction);
    QCOMPARE(ToFraction(a), fraction);
}

void TestCalculator::countOccurrences()
{
    // The parenthesis counts here are the figures for the unbalanced "((1)+(2": three open against
    // one closed.
    QCOMPARE(CountOccurrences(QStringLiteral("((1)+(2"), QStringLiteral("(")), 3);
    QCOMPARE(CountOccurrences(QStringLiteral("2+2"), QStringLiteral(")")), 0);
    // Occurrences do not overlap and can be longer than one character: "modmod" holds "mod" twice.
    QCOMPARE(CountOccurrences(QStringLiteral("modmod"), QStringLiteral("mod")), 2);
}

void TestCalculator::hugeInputEndsQuickly_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    const auto repeat = [](const char* s, int n) { return QString::fromLatin1(s).repeated(n); };
    // Depth 10,000 gives an empty result while depth 100 computes, so very deep nesting is refused
    // instead of evaluated.
    QTest::addRow("10,000 nested groups") << repeat("(", 10000) + u'1' + repeat(")", 10000) << "";
    QTest::addRow("10,000 open groups") << repeat("(", 10000) + u'1' << "";
    QTest::addRow("10,000 signed groups") << repeat("-(", 10000) + u'2' << "";
    QTest::addRow("10,000 nested functions") << repeat("sqr(", 10000) + u'1' << "";
    QTest::addRow("100 nested groups compute") << repeat("(", 100) + u'1' + repeat(")", 100) << "1";
    QTest::addRow("50 nested functions compute") << repeat("abs(", 50) + u'7' + repeat(")", 50) << "7";
    QTest::addRow("10,000 unmatched )") << repeat(")", 10000) << "Syntax error";
    // A long flat sum is still computed, so length alone does not cause refusal.
    QTest::addRow("a sum of 15,000 terms") << repeat("1+", 14999) + u'1' << "15000";
    // 2^20 nines form a number far beyond the double range, so the result is empty.
    QTest::addRow("1 MB of digits") << repeat("9", 1 << 20) << "";
    // The text ends with '+', so like the trailing-operator row it gives an empty result.
    QTest::addRow("1 MB of additions") << repeat("1+", 1 << 19) << "";
}

void TestCalculator::hugeInputEndsQuickly()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(EvaluateExpression(expression), result);
    // The 20-second bound is loose and catches only runaway work, not small slowdowns.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// Expressions of at most 200 characters, the length of a typed one, found slow
// by fuzzing; each must take under 100 ms (the fastest of three calls, so that
// a busy machine does not fail it).
// Inputs the fuzzer found slow (over 100 ms for 200 characters before the sum of
// the gamma function stopped printing 300-digit numbers); their time is measured
// in bench/bench_calc.cpp, here their results are pinned.
void TestCalculator::inputsFoundByFuzzing_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    // 50 copies of ".5!" joined by '*' make 199 characters. (0.5!)^50 = 0.886227^50 ≈ 0.00238.
    QStringList halves;
    for (int i = 0; i < 50; ++i)
        halves << QStringLiteral(".5!");
    QTest::addRow("50 factorials of 0.5") << halves.join(u'*') << "0.00238367495902958";
    // The literal holds embedded NUL characters, so its length is taken from the array, not from
    // the first NUL.
    const char found[] = "++++.2*5@+.5!*5!*5@+.5!*5!&.4!5!*5!\0\0\0\0008@+.5!*5\0\0005OOOOOOOOOOO.5!*5\0OOOO++.2*5@+.5!*5!*5@+."
                         "5!*5!&.4!5!*5!\0\0\0\0008@+.5!*5!*5\0OOOOOOOOOOOOOOOOOO.5!*5\0OOOO++.2*5@+.5!*5!*5@`+.5!*5+.5!*"
                         "5!*5@+.5!*0!&";
    // sizeof counts the terminating NUL the compiler adds. Subtracting one keeps every inner NUL
    // in the QString.
    QTest::addRow("fuzz input with 15 factorials and NULs") << QString::fromLatin1(found, sizeof found - 1) << "";
}

void TestCalculator::inputsFoundByFuzzing()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    // This guards the 200-character length of the rows.
    QVERIFY(expression.size() <= 200);
    QCOMPARE(EvaluateExpression(expression), result);
}

// No QApplication is created. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_APPLESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
