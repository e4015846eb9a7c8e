#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

// Money and quantities as the till computes them: signed counts of ten-thousandths.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t units) { return Currency(units); }
    static constexpr Currency fromInteger(std::int64_t whole) { return Currency(whole * kScale); }

    // Decimal text (blanks around, sign, optional exponent); past four decimals ties go to even.
    // Nothing when the text is not a number or does not fit.
    static std::optional<Currency> parse(QStringView text);
    // The nearest value with four decimals, ties to even.
    static Currency fromDouble(double value);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }
    // The whole-number part, cut toward zero.
    constexpr std::int64_t truncated() const { return units_ / kScale; }

    constexpr Currency operator-() const { return Currency(-units_); }
    constexpr Currency operator+(Currency other) const { return Currency(units_ + other.units_); }
    constexpr Currency operator-(Currency other) const { return Currency(units_ - other.units_); }
    Currency &operator+=(Currency other) { units_ += other.units_; return *this; }
    Currency &operator-=(Currency other) { units_ -= other.units_; return *this; }
    // Exact product rounded to four decimals, ties to even.
    Currency operator*(Currency other) const;
    // The same product, or nothing when it does not fit.
    std::optional<Currency> checkedProduct(Currency other) const;
    // The exact quotient rounded once to 0 to 4 decimals, ties to even; division by zero
    // answers nothing.
    std::optional<Currency> dividedBy(Currency divisor, int decimals = 4) const;
    // The value rounded to 0 to 4 decimals, ties to even.
    Currency roundedTo(int decimals) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    constexpr explicit Currency(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};
