/*
 * Derives a luminance threshold for each answer box from the sheet itself. Boxes at or above the
 * sheet threshold give a blank level per option, and the darkest code box gives the dark end. Each
 * box is then placed as a share of the way between the two, and both the shares and the thresholds
 * rest on that scale. Call dark_reference first, since its result is the `dark` argument of the
 * other two.
 */
#include "omr/answer_thresholds.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes a copy because nth_element reorders it. The vector must not be empty; an even count yields
// the upper middle value, so 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    const auto middle = values.begin() + long(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

bool is_blank(double luminance, double sheet_threshold) {
    return !std::isnan(luminance) && luminance >= sheet_threshold;
}

// A missing entry becomes NaN, which fails every `<` test, so a box without a cover value is never
// held doubtful.
double entry(const LuminanceTable& table, size_t row, size_t position) {
    return row < table.size() && position < table[row].size() ? table[row][position] : std::nan("");
}

// The luminance of each option's blank boxes; empty when the sheet has no blank box.
std::vector<double> blank_levels(const LuminanceTable& answers, double sheet_threshold) {
    size_t options = 0;
    for (const std::vector<double>& row : answers)
        options = std::max(options, row.size());
    std::vector<std::vector<double>> blanks(options);
    std::vector<double> all_blanks;
    for (const std::vector<double>& row : answers)
        for (size_t j = 0; j < row.size(); ++j)
            if (is_blank(row[j], sheet_threshold)) {
                blanks[j].push_back(row[j]);
                all_blanks.push_back(row[j]);
            }
    if (all_blanks.empty())
        return {};
    const double sheet_blank = median(all_blanks);
    std::vector<double> levels(options);
    // An option with too few blank boxes for a median of its own borrows the blank level of the
    // whole sheet.
    for (size_t j = 0; j < options; ++j)
        levels[j] = int(blanks[j].size()) >= kLeastBlankBoxes ? median(blanks[j]) : sheet_blank;
    return levels;
}

// How far `luminance` lies from `blank` towards `dark`.
double share_of_way(double luminance, double blank, double dark) {
    // With blank 200 and dark 100, a luminance of 150 gives 0.5. Values beyond either end are not
    // clamped, and a span of zero or less counts as no way at all.
    const double span = blank - dark;
    return span > 0.0 ? (blank - luminance) / span : 0.0;
}

} // namespace

// The result never exceeds 100, which is also the answer for an empty table; NaN values fail the
// comparison and are skipped.
double dark_reference(const LuminanceTable& code_table) {
    double darkest = 100.0;
    for (const std::vector<double>& row : code_table)
        for (double value : row)
            if (value < darkest)
                darkest = value;
    return darkest;
}

LuminanceTable answer_shares(const LuminanceTable& answers, double sheet_threshold, double dark) {
    LuminanceTable shares;
    for (const std::vector<double>& row : answers)
        shares.emplace_back(row.size(), 0.0);
    const std::vector<double> blank = blank_levels(answers, sheet_threshold);
    if (blank.empty())
        return shares;
    for (size_t r = 0; r < answers.size(); ++r)
        for (size_t j = 0; j < answers[r].size(); ++j)
            shares[r][j] = share_of_way(answers[r][j], blank[j], dark);
    return shares;
}

LuminanceTable answer_thresholds(const LuminanceTable& answers, double sheet_threshold, double dark,
                                 const LuminanceTable& paper_cover) {
    LuminanceTable thresholds;
    for (const std::vector<double>& row : answers)
        thresholds.emplace_back(row.size(), sheet_threshold);
    const std::vector<double> blank = blank_levels(answers, sheet_threshold);
    if (blank.empty())
        return thresholds;

    const auto share_of = [&](size_t r, size_t j) { return share_of_way(answers[r][j], blank[j], dark); };
    std::vector<double> mark_shares;
    for (size_t r = 0; r < answers.size(); ++r)
        for (size_t j = 0; j < answers[r].size(); ++j)
            if (share_of(r, j) >= kMarkShare)
                mark_shares.push_back(share_of(r, j));
    // The median includes the doubtful marks themselves.
    const double own_marks = mark_shares.empty() ? 1.0 : median(mark_shares);

    for (size_t r = 0; r < answers.size(); ++r)
        for (size_t j = 0; j < answers[r].size(); ++j) {
            // This is the luminance whose share is exactly kMarkShare.
            thresholds[r][j] = blank[j] - kMarkShare * (blank[j] - dark);
            const double share = share_of(r, j);
            const double cover = entry(paper_cover, r, j);
            const bool doubtful = share >= kMarkShare && share < kSureMarkShare && cover < kPaperCover;
            // A weak, thinly covered mark that is also faint beside the sheet's other marks gets
            // threshold 0, which no non-negative luminance falls below.
            if (doubtful && share < kOwnMarksRatio * own_marks)
                thresholds[r][j] = 0.0;
        }
    return thresholds;
}
