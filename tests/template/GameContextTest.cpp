// The game context: notifications, typed reads, resets, conditions, and authored defaults
// that read the same on every device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "template/Condition.h"
#include "template/GameContextBase.h"
#include "template/GameContextPropertiesCollection.h"

namespace game_template {
namespace {

using ::testing::ElementsAre;
using Type = PropertyValueType;

// Writes what it hears: "p:<id>=<value>" for a property, "c" for the context.
struct Ear {
    // Kept in the order of the calls, because the tests check who is told first and not only who
    // is told.
    std::vector<std::string> heard;
    void Property(GameContextProperty& p) { heard.push_back("p:" + p.Id() + "=" + FormatValue(p.Value())); }
    void Context(GameContextBase&) { heard.push_back("c"); }
};

class Context : public ::testing::Test {
protected:
    Context() {
        // The spaces and capitals around the Bool are deliberate: authored text is trimmed and
        // read without regard to case.
        first.properties = {{"Lives", Type::Int, "3"}, {"Completion", Type::Float, "0.25"}, {"Name", Type::String, "Ann"},
                              {"Won", Type::Bool, " TRUE "}};
        // A second declaration of an id and a default that is no number, for the rules on
        // duplicates and on text that does not parse.
        second.properties = {{"Lives", Type::Int, "9"}, {"Stars", Type::Int, "abc"}};
        // Added before Initialize, so the announcements made while the table is filled are heard
        // too.
        context.OnContextChanged.Add(engine::BasicHandler<GameContextBase&>::Of<&Ear::Context>(&ear));
    }
    void Initialize() {
        GameContextPropertiesCollection* both[] = {&first, &second};
        context.Initialize(both);
    }

    // The context's table points at the property objects inside these collections. They are
    // declared before the context so that they outlive it, and their lists must not grow or shrink
    // once it is initialised.
    GameContextPropertiesCollection first, second;
    GameContextBase context;
    Ear ear;
};

TEST_F(Context, InitialisingAnnouncesTheTableAndEachPropertyAndTheFirstDeclarationWins) {
    Initialize();
    // The new table, then four properties of the first collection and "Stars": the second "Lives" is not added.
    EXPECT_EQ(ear.heard.size(), 6u);
    EXPECT_EQ(context.GetInt("Lives"), 3);
    EXPECT_EQ(context.GetInt("Stars"), 0);  // "abc" as an Int
    EXPECT_FLOAT_EQ(context.GetFloat("Completion"), 0.25f);
    EXPECT_EQ(context.GetValue<std::string>("Name"), "Ann");
    EXPECT_TRUE(context.GetValue<bool>("Won"));
    // The table holds the collections' own objects.
    EXPECT_EQ(context.GetProperty("Lives"), &first.properties[0]);
    // After a reset every declaration has written its default: the last one decides.
    context.SetValue("Lives", 1);
    // Reset goes through the declarations in order and both write to the one "Lives": 3 first,
    // then 9. This is the opposite of initialising, where the first declaration wins.
    context.Reset(std::vector<GameContextPropertiesCollection*>{&first, &second});
    EXPECT_EQ(context.GetInt("Lives"), 9);
}

TEST_F(Context, AWriteTellsThePropertyThenTheContextEvenForTheSameValueAndNestedWritesFinishFirst) {
    Initialize();
    // Drops the six entries from initialising, so the checks see only the writes made here.
    ear.heard.clear();
    GameContextProperty& lives = *context.GetProperty("Lives");
    lives.OnPropertyChanged.Add(GameContextProperty::Listener::Of<&Ear::Property>(&ear));
    // The value is already 3, so this shows that a write is announced without comparing old and
    // new.
    EXPECT_TRUE(context.SetValue("Lives", 3));
    EXPECT_THAT(ear.heard, ElementsAre("p:Lives=3", "c"));
    // A write to an unknown id adds no property, returns false and tells nobody.
    EXPECT_FALSE(context.SetValue("Missing", 1));
    EXPECT_EQ(ear.heard.size(), 2u);

    struct Echo {
        GameContextBase* context;
        void Write(GameContextProperty& p) {
            // Reacts to one value only and writes to another property, so it does not set itself
            // off again.
            if (std::get<int32_t>(p.Value()) == 5) context->SetValue("Stars", 2);
        }
    } echo{&context};
    // Added after the ear, which therefore hears "Lives" before this listener makes its nested
    // write.
    lives.OnPropertyChanged.Add(GameContextProperty::Listener::Of<&Echo::Write>(&echo));
    ear.heard.clear();
    context.SetValue("Lives", 5);
    // The listener's write to "Stars" is announced to the context before the outer write's.
    EXPECT_THAT(ear.heard, ElementsAre("p:Lives=5", "c", "c"));
}

TEST_F(Context, TypedReadsOfAnotherKindOrAMissingIdRaiseAndTextReadsMissingAsEmpty) {
    Initialize();
    // Typed reads do not convert: an Int is not readable as a Float, even though the number would
    // fit.
    EXPECT_THROW(context.GetFloat("Lives"), ContextTypeError);
    EXPECT_THROW(context.GetInt("Missing"), ContextTypeError);
    EXPECT_THROW(context.GetValue<bool>("Missing"), ContextTypeError);
    EXPECT_EQ(context.GetValue<std::string>("Missing"), "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(context.GetValue("Missing")));
    // A write stores any kind, whatever the declared type.
    context.SetValue("Lives", 1.5f);
    EXPECT_FLOAT_EQ(context.GetFloat("Lives"), 1.5f);
    // AddToInt wraps round at 32 bits.
    context.SetValue("Stars", std::numeric_limits<int32_t>::max());
    // The largest value plus 1 gives the smallest one; a plain signed addition would be undefined
    // behaviour in C++ at this point.
    context.AddToInt("Stars", 1);
    EXPECT_EQ(context.GetInt("Stars"), std::numeric_limits<int32_t>::min());
}

TEST_F(Context, ConditionsCompareTheirPropertyAndRaiseForAnotherKind) {
    Initialize();
    struct Case {
        CompareOperation operation;
        int32_t compareValue;
        bool holds;  // with Lives = 3
    };
    // LessThan and MoreThan are strict, so 3 against 3 fails both. The last case casts 3 to an
    // operation and must not hold, even though the two values are equal.
    for (const Case& c : std::vector<Case>{{CompareOperation::LessThan, 4, true}, {CompareOperation::LessThan, 3, false},
                                           {CompareOperation::Equals, 3, true}, {CompareOperation::MoreThan, 2, true},
                                           {CompareOperation::MoreThan, 3, false}, {static_cast<CompareOperation>(3), 3, false}}) {
        ConditionCompareIntValue condition;
        condition.attributeId = "Lives";
        condition.operation = c.operation;
        condition.compareValue = c.compareValue;
        EXPECT_EQ(condition.CheckCondition(context), c.holds) << static_cast<int>(c.operation) << " " << c.compareValue;
    }
    ConditionCompareFloatValue nanCheck;
    nanCheck.attributeId = "Completion";
    nanCheck.operation = CompareOperation::Equals;
    nanCheck.compareValue = std::numeric_limits<float>::quiet_NaN();
    context.SetValue("Completion", std::numeric_limits<float>::quiet_NaN());
    // Under the usual floating-point rules every ordered or equal comparison with NaN is false, so
    // the condition needs an ordering of its own to give these two results.
    EXPECT_TRUE(nanCheck.CheckCondition(context));  // NaN equals itself here
    nanCheck.operation = CompareOperation::LessThan;
    nanCheck.compareValue = -1e30f;
    EXPECT_TRUE(nanCheck.CheckCondition(context));  // and is below every number

    ConditionCompareBoolValue onAnInt;
    onAnInt.attributeId = "Lives";
    EXPECT_THROW(onAnInt.CheckCondition(context), ContextTypeError);
    // The base condition has nothing to check and does not hold.
    EXPECT_FALSE(Condition{}.CheckCondition(context));
}

// A language that writes "0,5" for a half and "1.000" for a thousand.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ContextDefaults, NumbersReadAndWriteTheSameWhateverTheDevicesLanguage) {
    // The locale takes ownership of the facet and deletes it, so the bare new needs no matching
    // delete.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    struct Case {
        const char* text;
        float value;  // NaN: does not parse
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    // A comma is accepted as a thousands separator, as in "1,000.5", but "0,5" and an empty group
    // are refused instead of being guessed at. An exponent without digits does not parse either.
    for (const Case& c : std::vector<Case>{{"0.5", 0.5f}, {" -2.25 ", -2.25f}, {"1,000.5", 1000.5f}, {"+3", 3.0f},
                                           {"1e3", 1000.0f}, {"2.5E-1", 0.25f}, {".5", 0.5f}, {"0,5", none},
                                           {"1,,000", none}, {"1e", none}, {"", none}, {"abc", none}}) {
        const std::optional<float> parsed = ParseFloat(c.text);
        // NaN marks the texts that must not parse; it has to be tested with isnan because NaN is
        // not equal to itself.
        if (std::isnan(c.value)) EXPECT_FALSE(parsed.has_value()) << c.text;
        else EXPECT_EQ(parsed, c.value) << c.text;
    }
    EXPECT_EQ(ParseInt(" -12 "), -12);
    // A number too large for 32 bits gives no value; it is neither cut short nor clamped.
    EXPECT_EQ(ParseInt("99999999999"), std::nullopt);
    EXPECT_EQ(ParseInt("1.5"), std::nullopt);
    EXPECT_EQ(ParseBool(" fAlSe"), false);
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
    EXPECT_EQ(FormatValue(0.5f), "0.5");
    // Whole floats are written without grouping, exponent or trailing ".0", so 1.0f and the
    // integer 1 read the same.
    EXPECT_EQ(FormatValue(1234567.0f), "1234567");
    EXPECT_EQ(FormatValue(1.0f), FormatValue(1));

    GameContextPropertyBase half("Half", PropertyValueType::Float, "0.5");
    half.ParseValue();
    EXPECT_EQ(std::get<float>(half.Value()), 0.5f);
    // The global locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    std::locale::global(before);
}

}  // namespace
}  // namespace game_template
