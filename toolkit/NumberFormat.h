// NumberFormat: the numeric patterns storage-bound labels show their numbers with.
//   ""        the plain number (whole numbers as digits, others in their shortest form)
//   "0"       at least one digit; "000" pads to three digits (7 → "007")
//   "#,##0"   thousands grouped with commas (12345 → "12,345")
//   "0.00"    two decimals, rounded half away from zero (3.456 → "3.46")
// A pattern holds only '0', '#', ',' and at most one '.'; '0' after the point fixes a decimal,
// '#' after it allows one that is dropped when it is zero ("0.##": 2.5 → "2.5", 2 → "2").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

class NumberFormat {
public:
    // Null, with `error` saying why, when the pattern is not of the form above.
    static std::optional<NumberFormat> Parse(std::string_view pattern, std::string* error = nullptr);

    std::string Format(double value) const;
    std::string Format(long long value) const;

private:
    bool plain = true;
    bool grouped = false;
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
};

}  // namespace toolkit
