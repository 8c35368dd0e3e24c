// FieldProblems: what a data asset finds wrong in its own field values once they are set —
// values of the right kind that make no sense (a negative length, a loop without a radius).
// Content loading reports each one at its field, like any other content error
//   content/chunks/loop.json: /root/components/0/mesh/radius: expected a radius above 0 m, got 0; using 10
// and the asset repairs the value, so the game goes on with a safe one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldProblems {
public:
    struct Problem {
        std::string field;  // the field's name, or a path below it ("colors/2")
        std::string message;
    };

    void Add(std::string_view field, std::string message) {
        problems.push_back({std::string(field), std::move(message)});
    }
    const std::vector<Problem>& List() const { return problems; }
    bool Empty() const { return problems.empty(); }

private:
    std::vector<Problem> problems;
};

}  // namespace engine
