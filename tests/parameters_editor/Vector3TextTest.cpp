// The stored text of a tuned vector: written the same in every locale, read in both decimal
// forms, and damaged texts refused with the message that names what is wrong.
#include <locale>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "parameters_editor/Vector3Text.h"

namespace parameters_editor {
namespace {

TEST(Vector3Text, WritesWithADecimalPointAndReadsItBack) {
    EXPECT_EQ(SerializeVector3({1.5f, 0.0f, -2.0f}), "1.5|0|-2");
    EXPECT_EQ(SerializeVector3({0.1f, 1e20f, -0.0f}), "0.1|1e+20|-0");
    const glm::vec3 odd{0.1f, 123456.789f, -3.25e-7f};
    EXPECT_EQ(DeserializeVector3(SerializeVector3(odd)), odd);
}

// A locale whose decimal mark is a comma, as streams made without a locale of their own use.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(Vector3Text, ALocaleWithADecimalCommaChangesNothing) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::ostringstream probe;
    probe << 1.5;
    EXPECT_EQ(probe.str(), "1,5");  // the locale is in force…
    EXPECT_EQ(SerializeVector3({1.5f, 0.0f, -2.0f}), "1.5|0|-2");  // …and the text keeps its point
    EXPECT_EQ(DeserializeVector3("1.5|0|-2"), glm::vec3(1.5f, 0.0f, -2.0f));
    std::locale::global(before);
}

TEST(Vector3Text, ReadsADecimalCommaToo) {
    EXPECT_EQ(DeserializeVector3("1,5|0|-2,25"), glm::vec3(1.5f, 0.0f, -2.25f));
}

TEST(Vector3Text, DamagedTextsAreRefusedWithTheirMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1.5", "Vector3 parse error. Input string \"1.5\" does not contain 3 elements."},
        {"", "Vector3 parse error. Input string \"\" does not contain 3 elements."},
        {"1|2|3|4", "Vector3 parse error. Input string \"1|2|3|4\" does not contain 3 elements."},
        {"1|a|3", "Float parse error while trying to parse Vector3 element \"a\"."},
        {"1||3", "Float parse error while trying to parse Vector3 element \"\"."},
        {"1|2|nan", "Float parse error while trying to parse Vector3 element \"nan\"."},
        {"1|2|1e999", "Float parse error while trying to parse Vector3 element \"1e999\"."},
        {" 1|2|3", "Float parse error while trying to parse Vector3 element \" 1\"."},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DeserializeVector3(c.text, &error), std::nullopt) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace parameters_editor
