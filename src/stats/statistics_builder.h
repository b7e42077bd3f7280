#pragma once
// What the exam and survey statistics builders share: the counting of a result set per answer key
// and per code and group combination, page 0 with its CSV lines, the opening of a version's page and
// of the distribution sections, and the pies of marks and of answer spreads with their CSV rows.

#include "results/result_file.h"
#include "stats/statistics_build.h"
#include "stats/statistics_helpers.h"
#include "stats/statistics_input.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The sheets of one answer key, or of all keys together.
struct MarkTally {
    static constexpr int kBins = 10;
    uint32_t tests = 0;
    uint32_t passed = 0;
    std::array<uint32_t, kBins> bins{};
    uint32_t nine = 0; // scaled marks in [9, 10)
    uint32_t ten = 0;  // scaled marks equal to 10
};

// A code and group combination found among the sheets, with its answer counts per answer cell and
// box; the last box counts the sheets that marked no valid box (NC).
struct Combination {
    int32_t code = -1;
    int32_t group = -1;
    uint32_t sheets = 0;
    std::vector<std::vector<uint32_t>> boxes;
};

struct SheetCounts {
    std::vector<MarkTally> keys;
    MarkTally overall;
    // Sheets per code 0 to 9 (row 10: none) and group 0 to 99 (column 100: none).
    std::array<std::array<uint32_t, kNoGroupColumn + 1>, kNoCodeRow + 1> table{};
    std::vector<Combination> combinations;
};

// Counts every sheet under the key find_answer_key gives it (its mark binned and judged) and under
// the combination of its code_group_cell, with the box it marked in each of cells answer cells of
// boxes boxes. A short answer list leaves its last cells unanswered (NC).
SheetCounts count_sheets(const StatisticsInput& in, int cells, int boxes);

class StatisticsBuilder {
protected:
    // cells answer cells of boxes boxes each are counted for the distribution pages.
    StatisticsBuilder(const StatisticsInput& in, int cells, int boxes);

    QString number(double value) const { return csv_number(value, in_.decimal_separator); }
    QStringList& csv() { return out_.csv_lines; }
    uint32_t sheets_with_key() const { return count_.overall.tests; }

    // Page 0: the totals line (totals_caption, then the sheet count, how many have a key when there
    // are keys, and the pass mark), the pass rate and mark histogram of the sheets with a key, then each
    // key's; and its CSV lines, where the number with a key is a field after the sheet count.
    void overall_results(const QString& totals_caption);
    // A page of one version (a key, or a code and group combination): its code and group and its
    // number of sheets, with the line that opens its table in the CSV lines.
    StatisticsPage version_page(int32_t code, int32_t group, uint32_t sheets);
    // The marks page of key k as version_page opens it, then header, the CSV line above its rows.
    StatisticsPage key_page(int k, const QString& header);
    // A page over all keys or combinations: its title, as a CSV line too, then header.
    StatisticsPage overall_page(const QString& title, const QString& header);
    uint32_t key_sheets(int k) const { return count_.keys[size_t(k)].tests; }
    // A pie at (x, y) of the right, wrong and blank shares of total, and its CSV row: five empty
    // columns, columns (each ended by ";"), then the three shares.
    void marks_pie(StatisticsPage& page, int x, int y, const QString& title, const QString& columns,
                   double correct, double wrong, double blank, double total);
    // A pie at (x, y) of the shares of each box (the last one NC) and its CSV row after columns.
    // Box shares are of all sheets with NC, of the answered ones without; NC is what the boxes leave
    // of 100, summed in single precision for one combination and in double over all (pooled).
    void distribution_pie(StatisticsPage& page, int x, int y, const QString& title, const QString& columns,
                          const std::vector<double>& boxes, double sheets, bool use_nc, bool pooled);
    // The step from a row of distribution pies to the next when rows are base_step apart: their
    // legends list every box, and NC when use_nc.
    int distribution_row_step(bool use_nc, int base_step) const {
        return chart_row_step(boxes_ + (use_nc ? 1 : 0), base_step);
    }
    // The CSV lines that open the distribution pages with or without NC, and the title of the page
    // over all combinations.
    void open_distributions(bool use_nc);
    static QString distributions_title(bool use_nc);
    // The box counts of one cell over every combination, and their sheets.
    std::vector<double> pooled_boxes(int cell, double& sheets) const;
    // Sets the section starts from the keys and the combinations found.
    void set_section_starts();

    const StatisticsInput& in_;
    const SheetCounts count_;
    const QStringList colours_;
    const int boxes_;
    StatisticsBuild out_;
};
