#pragma once
// The filter text of a dataset ("PRODUTO = 10 AND IMPRESSO = 0"): comparisons of
// fields with literals joined by AND, OR and NOT, with parentheses, "IS [NOT] NULL",
// and a trailing '*' in a text literal for a partial match.
#include <memory>
#include <string_view>

namespace db {

class DataSet;

class FilterExpression {
public:
    virtual ~FilterExpression() = default;
    // Raises EDatabaseError naming the position of what it cannot read.
    static std::shared_ptr<FilterExpression> Parse(std::string_view text);
    // Reads the fields of the dataset's row being filtered.
    virtual bool Matches(const DataSet& ds) const = 0;
};

}  // namespace db
