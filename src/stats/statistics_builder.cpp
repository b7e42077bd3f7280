/*
 * Counts the sheets of a result set per answer key and per code and group combination, then turns
 * the counts into chart pages and CSV lines side by side. The constructor does all the counting
 * once, and the page methods only read the result. CSV lines go to the shared build as each method
 * runs, so the order of calls is the order of the lines. overall_results appends its own page,
 * while the other page methods return one for the caller to fill with pies and append.
 */
#include "stats/statistics_builder.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

using T = StatisticsTexts;

constexpr int kBins = MarkTally::kBins;

// A bar or slice before it goes into a draw_record; the histogram and pass rate pieces feed both
// the chart and its CSV row, so the two show the same values.
struct Piece {
    QString name;
    QColor colour;
    float value = 0;
};

// Brings numeric marks to a scale of 0 to 10, so that the same ten bins serve whatever the
// maximum: 15 of 20 gives 7.5. Letter style marks pass unchanged.
double scaled_mark(const StatisticsInput& in, double mark) {
    if (!in.style.numeric)
        return mark;
    // The negated comparison also catches a maximum that is not a number. The NaN returned makes
    // tally count the sheet without putting it in a bin.
    if (!(in.max_mark > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return 10 * mark / in.max_mark;
}

// Tests and passes are counted before the NaN check, so a sheet without a usable mark still weighs
// in the totals.
void tally(MarkTally& tally, double v, bool passed) {
    ++tally.tests;
    if (passed)
        ++tally.passed;
    if (std::isnan(v))
        return;
    // The first upper edge above v picks the bin: 7.5 stops at 8 and goes to bins[7], 5 goes to
    // bins[5], and a negative mark goes to bins[0].
    for (int b = 1; b <= kBins; ++b) {
        if (b > v) {
            ++tally.bins[b - 1];
            break;
        }
    }
    if (v >= 9 && v < 10)
        ++tally.nine;
    // No edge lies above 10, so the loop leaves a full mark out and it joins the last bin here.
    // That bin then mixes 9 to 10 inclusive, which is why nine and ten are counted apart for the
    // letter groups.
    if (v == 10) {
        ++tally.bins[kBins - 1];
        ++tally.ten;
    }
}

draw_record chart_item(int x, int y, int width, int height, int type, const QString& title) {
    draw_record item;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.chart_type = type;
    item.legend_type = 0;
    item.title = title;
    item.is_chart = true;
    item.font = page_chart_font();
    return item;
}

// The three lists are parallel: entry i of each describes the same piece, so they must grow
// together.
void add_pieces(draw_record& item, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        item.small_titles.push_back(piece.name);
        item.colors.push_back(piece.colour);
        item.percentages.push_back(piece.value);
    }
}

// Bin edge k in the exam's own scale, the reverse of scaled_mark: with a maximum of 20, edge 3 is
// "6".
QString edge(const StatisticsInput& in, int k) {
    return QString::number(k * in.max_mark / 10, 'g', 6);
}

// The histogram of a tally as pieces: ten bins named by their edges in the numeric style, one piece
// per letter group that holds a mark in the letter style.
std::vector<Piece> histogram(const StatisticsInput& in, const MarkTally& t, const QStringList& colours) {
    std::vector<Piece> pieces;
    // Includes the sheets that fell in no bin, so the shares can add up to less than 100.
    const double total = t.tests;
    if (in.style.numeric) {
        for (int i = 0; i < kBins; ++i) {
            const QString name = i == 0 ? QStringLiteral("0-") + edge(in, 1)
                                        : edge(in, i) + QLatin1Char('-') + edge(in, i + 1);
            pieces.push_back({name, QColor(colours.value(i)), share(t.bins[size_t(i)], total)});
        }
        return pieces;
    }
    for (int g = 0; g < in.style.correspondence_groups.size(); ++g) {
        const QVector<int>& marks = in.style.correspondence_groups.at(g);
        // Depends on the style alone, not on the tally, so every tally of a build yields the same
        // pieces in the same order.
        if (marks.isEmpty())
            continue;
        double sum = 0;
        for (const int m : marks) {
            // Whole marks 0 to 8 match the bin of the same number, while 9 and 10 need their own
            // counters; any other mark adds nothing. A group of 9 and 10 with 3 nines and 1 ten
            // among 20 sheets sums to 15 + 5 = 20.
            const double count = m >= 0 && m <= 8 ? t.bins[size_t(m)] : m == 9 ? t.nine : m == 10 ? t.ten : 0;
            sum += total == 0 ? std::numeric_limits<double>::quiet_NaN() : count / total * 100;
        }
        // Colours follow the pieces made, not the group number, so a skipped group uses up no
        // colour.
        const int index = int(pieces.size());
        pieces.push_back(
            {in.style.correspondence_texts.value(g), QColor(colours.value(index)), rounded_percentage(sum)});
    }
    return pieces;
}

// The histogram's heading in the CSV lines: the bin edges, or the letter group names.
QString histogram_heading(const StatisticsInput& in, const std::vector<Piece>& pieces) {
    if (in.style.numeric) {
        // A maximum of 20 gives "0 <->2;2 <-> 4" and so on, one column per bin in the order of
        // histogram.
        QString heading = QStringLiteral("0 <->") + edge(in, 1);
        for (int i = 1; i < kBins; ++i)
            heading += QLatin1Char(';') + edge(in, i) + QStringLiteral(" <-> ") + edge(in, i + 1);
        return heading;
    }
    QString heading;
    for (const Piece& piece : pieces)
        heading += csv_field(piece.name) + QLatin1Char(';');
    return heading;
}

// A version's code or group as the user reads it: the tables keep an unread one, or one a key does not
// have, as a number below 0, which the results window shows as "?".
QString version_number(int32_t value) {
    return value < 0 ? QStringLiteral("?") : QString::number(value);
}

// A negative group is answered here with the plain label and "?", and never reaches group_label.
QString version_group(const QString& label_with_zero, const QString& label, int32_t group) {
    return group < 0 ? label + version_number(group) : group_label(label_with_zero, label, group);
}

// The order matters: overall_results reads approved as entry 0 and fail as entry 1 for the CSV
// lines.
std::vector<Piece> pass_rate(const MarkTally& t) {
    return {{T::tr("Approved"), QColor(Qt::green), share(t.passed, t.tests)},
            {T::tr("Fail"), QColor(Qt::red), complement_share(t.passed, t.tests)}};
}

} // namespace

// Works in two passes. The first judges each sheet and fills the code and group table; the second
// counts the boxes. The list of combinations is built from the table in between, so it runs by
// code, then group, with the unread ones last, whatever the order of the sheets.
SheetCounts count_sheets(const StatisticsInput& in, int cells, int boxes) {
    SheetCounts c;
    // One tally per key, in the order of the keys, even for a key that no sheet matches.
    c.keys.resize(size_t(in.keys.size()));
    // Both become vector sizes below, where a negative number would turn into a huge one.
    cells = std::max(cells, 0);
    boxes = std::max(boxes, 0);
    const int sheets = int(in.codes.size());
    std::vector<std::optional<CodeGroupCell>> found;
    for (int s = 0; s < sheets; ++s) {
        const QString code = in.codes.at(s);
        // The codes set the number of sheets; value() gives a default where the groups are fewer.
        const QString group = in.groups.value(s);
        const int key = find_answer_key(code, group, in.keys);
        // A sheet without a key enters no tally, but still counts in the table and the box counts
        // below.
        if (key >= 0) {
            const double mark = in.record.marks.value(s);
            const double v = scaled_mark(in, mark);
            // The pass is judged on the mark as it stands, not on the scaled one.
            const bool passed = is_pass(mark, in.style.decimals, in.threshold);
            tally(c.keys[size_t(key)], v, passed);
            tally(c.overall, v, passed);
        }
        // Pushed for every sheet, empty or not, so that found[s] belongs to sheet s in the second
        // pass.
        found.push_back(code_group_cell(code, group));
        if (found.back())
            ++c.table[size_t(found.back()->row)][size_t(found.back()->column)];
    }

    // Leads from a table cell to its place in combinations. The initial 0 is also a valid place,
    // but the second pass only looks up cells that hold a sheet, and those have all been set.
    std::array<std::array<int, kNoGroupColumn + 1>, kNoCodeRow + 1> index{};
    for (int row = 0; row <= kNoCodeRow; ++row) {
        for (int column = 0; column <= kNoGroupColumn; ++column) {
            if (c.table[size_t(row)][size_t(column)] == 0)
                continue;
            index[size_t(row)][size_t(column)] = int(c.combinations.size());
            Combination combination;
            // The extra row and column become -1, which version_number shows as "?".
            combination.code = row == kNoCodeRow ? -1 : row;
            combination.group = column == kNoGroupColumn ? -1 : column;
            combination.sheets = c.table[size_t(row)][size_t(column)];
            // One slot more than there are boxes: with 4 boxes, 0 to 3 are A to D and 4 is NC.
            combination.boxes.assign(size_t(cells), std::vector<uint32_t>(size_t(boxes) + 1, 0));
            c.combinations.push_back(std::move(combination));
        }
    }
    for (int s = 0; s < sheets; ++s) {
        const std::optional<CodeGroupCell>& cell = found[size_t(s)];
        if (!cell)
            continue;
        Combination& combination = c.combinations[size_t(index[size_t(cell->row)][size_t(cell->column)])];
        const QByteArray answers = in.record.vec_respuestas.value(s);
        for (int q = 0; q < cells; ++q) {
            // No box letter, or a short answer list, leaves the cell unanswered (NC, the last box).
            int box = boxes;
            for (int b = 0; b < boxes && q < answers.size(); ++b) {
                if (answers.at(q) == char('A' + b)) {
                    box = b;
                    break;
                }
            }
            // Each sheet adds exactly one count per cell, so the slots of a cell sum to the
            // combination's sheets. distribution_pie relies on this to find how many answered.
            ++combination.boxes[size_t(q)][size_t(box)];
        }
    }
    return c;
}

// The input is held by reference and must outlive the builder. boxes_ is clamped just as
// count_sheets clamps it, so that index boxes_ is the NC slot in all counts.
StatisticsBuilder::StatisticsBuilder(const StatisticsInput& in, int cells, int boxes)
    : in_(in), count_(count_sheets(in, cells, boxes)), colours_(chart_colors()), boxes_(std::max(boxes, 0)) {}

// Appends its page itself, and must do so before any other page is appended, because the section
// starts count from 1 and leave page 0 to it.
void StatisticsBuilder::overall_results(const QString& totals_caption) {
    StatisticsPage page;
    const int sheets = int(in_.codes.size());
    // The shares of this page count only the sheets that have a key: say how many, beside the total.
    const QString base =
        in_.keys.isEmpty() ? QString() : T::tr("(%1 with an answer key)").arg(sheets_with_key());
    page.push_back(text_item(200, 100,
                             totals_caption + QString::number(sheets) +
                                 (base.isEmpty() ? QString() : QLatin1Char(' ') + base) +
                                 T::tr("       Percentage tests approved >= ") +
                                 QString::number(in_.threshold, 'g', 6) + QLatin1Char(':')));
    const std::vector<Piece> rate = pass_rate(count_.overall);
    draw_record rate_chart = chart_item(200, 100, 300, 300, 0, QString());
    add_pieces(rate_chart, rate);
    page.push_back(rate_chart);
    const std::vector<Piece> bins = histogram(in_, count_.overall, colours_);
    draw_record bins_chart = chart_item(2 * 300 + 200, 100, 600, 300, 0, QString());
    add_pieces(bins_chart, bins);
    page.push_back(bins_chart);

    // Serves the table of keys further down too, since each key's histogram has the same columns
    // as the overall one.
    const QString heading = histogram_heading(in_, bins);
    csv() << T::tr("NUMERIC RESULTS:") + QLatin1Char('\n') << T::tr("Overall results:")
          << QLatin1Char(';') + T::tr("Number of tests:    ") + QString::number(sheets) +
                 (base.isEmpty() ? QString() : QLatin1Char(';') + csv_field(base))
          << QLatin1Char(';') + T::tr("Approved") + QStringLiteral(" % ;") + T::tr("Fail") +
                 QStringLiteral(" %")
          << QLatin1Char(';') + number(rate[0].value) + QLatin1Char(';') + number(rate[1].value)
          << QLatin1Char(';') + T::tr("Detailed marks:") + QStringLiteral(" %")
          << QStringLiteral(";;") + heading;
    QString values = QStringLiteral("; ;");
    for (const Piece& piece : bins)
        values += number(piece.value) + QLatin1Char(';');
    csv() << values;

    csv() << QStringLiteral("\n") << T::tr("Permutation mark: ")
          << QLatin1Char(';') + T::tr("Code ") + QLatin1Char(';') + T::tr("Group: ") + QLatin1Char(';') +
                 T::tr("Number of tests:") + QLatin1Char(';') + T::tr("Approved") + QStringLiteral(" % ;") +
                 T::tr("Fail") + QStringLiteral("% ;") + heading;
    // Each key takes a row 400 below the last, the first at 800. With 2 keys the last row is at
    // 1200 and the page is 1800 high; without keys it is 1000.
    int y = 400;
    for (int k = 0; k < in_.keys.size(); ++k) {
        y += 400;
        const permutations_answers& key = in_.keys.at(k);
        const MarkTally& t = count_.keys[size_t(k)];
        // A key beyond the table's codes and groups shows its own sheets.
        const bool in_table = key.code >= 0 && key.code <= 9 && key.group >= 0 && key.group <= 99;
        // This number comes from the code and group table, whereas the rates beside it rest on the
        // tally of sheets that find_answer_key gave to the key.
        const QString key_sheets =
            QString::number(in_table ? count_.table[size_t(key.code)][size_t(key.group)] : t.tests);
        const QString caption = T::tr("Overall mark permutation: code ") + version_number(key.code) +
                                version_group(T::tr("    group: 0"), T::tr("    group: "), key.group) +
                                T::tr("   Number of tests: ") + key_sheets;
        const std::vector<Piece> key_rate = pass_rate(t);
        draw_record key_rate_chart = chart_item(200, y, 200, 200, 0, caption);
        add_pieces(key_rate_chart, key_rate);
        page.push_back(key_rate_chart);
        QString line = QLatin1Char(';') + version_number(key.code) + QLatin1Char(';') +
                       version_group(QStringLiteral("0"), QString(), key.group) + QLatin1Char(';') +
                       key_sheets + QLatin1Char(';') + number(key_rate[0].value) + QLatin1Char(';') +
                       number(key_rate[1].value) + QLatin1Char(';');
        draw_record key_bins_chart = chart_item(3 * 200 + 200, y, 600, 200, 0, QString());
        const std::vector<Piece> key_bins = histogram(in_, t, colours_);
        add_pieces(key_bins_chart, key_bins);
        for (const Piece& piece : key_bins)
            line += number(piece.value) + QLatin1Char(';');
        csv() << line;
        page.push_back(key_bins_chart);
    }
    csv() << QStringLiteral("\n");
    out_.append_page(std::move(page), 800 + 900, y + 600);
}

StatisticsPage StatisticsBuilder::version_page(int32_t code, int32_t group, uint32_t sheets) {
    const QString count = T::tr("Permutation num_exams: ") + QString::number(sheets);
    // Without versions the code and group passed in are ignored, and a fixed title takes their
    // place on the page and in the CSV line.
    if (!in_.has_versions) {
        const QString title = T::tr("Tests without code or group");
        csv() << QStringLiteral("\n;") + T::tr("Permutation->") + QLatin1Char(';') + title +
                     QLatin1Char(';') + count;
        return {text_item(300, 100, title), text_item(300, 150, count)};
    }
    csv() << QStringLiteral("\n;") + T::tr("Permutation->") + QLatin1Char(';') + T::tr("Code: ") +
                 version_number(code) + QLatin1Char(';') +
                 version_group(T::tr("Group: 0"), T::tr("Group: "), group) + QLatin1Char(';') + count;
    return {text_item(
                300, 100,
                T::tr("Permutation code:  ") + version_number(code) +
                    version_group(T::tr("   Permutation group: 0"), T::tr("   Permutation group: "), group)),
            text_item(300, 150, count)};
}

// Shows the tally's number of sheets, the ones whose marks the page is about. The version line has
// to precede header, which names the columns under it.
StatisticsPage StatisticsBuilder::key_page(int k, const QString& header) {
    const permutations_answers& key = in_.keys.at(k);
    StatisticsPage page = version_page(key.code, key.group, key_sheets(k));
    csv() << header;
    return page;
}

StatisticsPage StatisticsBuilder::overall_page(const QString& title, const QString& header) {
    csv() << QStringLiteral("\n;") + title << header;
    return {text_item(300, 100, title)};
}

void StatisticsBuilder::marks_pie(StatisticsPage& page, int x, int y, const QString& title,
                                  const QString& columns, double correct, double wrong, double blank,
                                  double total) {
    draw_record pie = chart_item(x, y, 100, 100, 1, title);
    const std::vector<Piece> pieces{{T::tr("correct"), QColor(Qt::green), share(correct, total)},
                                    {T::tr("wrong"), QColor(Qt::red), share(wrong, total)},
                                    {T::tr("blank"), QColor(Qt::yellow), share(blank, total)}};
    add_pieces(pie, pieces);
    page.push_back(pie);
    // Written from the pieces, so the row repeats the very shares of the pie.
    csv() << QStringLiteral(";;;;;") + columns + number(pieces[0].value) + QLatin1Char(';') +
                 number(pieces[1].value) + QLatin1Char(';') + number(pieces[2].value);
}

// boxes must hold boxes_ + 1 entries, NC last. With 20 sheets, 5 of them NC and 6 on A, the share
// of A is 6 / 20 = 30 with NC and 6 / 15 = 40 without.
void StatisticsBuilder::distribution_pie(StatisticsPage& page, int x, int y, const QString& title,
                                         const QString& columns, const std::vector<double>& boxes,
                                         double sheets, bool use_nc, bool pooled) {
    const double answered = sheets - boxes[size_t(boxes_)];
    draw_record pie = chart_item(x, y, 100, 100, 1, title);
    QString line = QStringLiteral(";;;;;") + columns;
    float single_sum = 0;
    double double_sum = 0;
    for (int b = 0; b < boxes_; ++b) {
        const float value = share(boxes[size_t(b)], use_nc ? sheets : answered);
        pie.small_titles.push_back(QString(QLatin1Char(char('A' + b))));
        pie.colors.push_back(QColor(colours_.value(b)));
        pie.percentages.push_back(value);
        line += number(value) + QLatin1Char(';');
        // Keeps the sums clear of a division by zero. They add unrounded shares of all the sheets,
        // so the rounding of the shares shown does not build up in NC.
        if (sheets != 0) {
            single_sum += float(boxes[size_t(b)] / sheets * 100);
            double_sum += boxes[size_t(b)] / sheets * 100;
        }
    }
    if (use_nc) {
        // Boxes that sum to 75 leave 25 for NC; with no sheets at all there is no share to give,
        // hence NaN.
        const float nc = sheets == 0 ? std::numeric_limits<float>::quiet_NaN()
                         : pooled    ? rounded_percentage(100 - double_sum)
                                     : rounded_percentage(100.0f - single_sum);
        pie.small_titles.push_back(QStringLiteral("NC"));
        pie.colors.push_back(QColor(QStringLiteral("black")));
        pie.percentages.push_back(nc);
        line += number(nc);
    }
    page.push_back(pie);
    csv() << line;
}

// The heading of the whole part comes only with the NC call, so that call goes first, as the
// section starts also place the NC pages first.
void StatisticsBuilder::open_distributions(bool use_nc) {
    if (use_nc)
        csv() << T::tr("\n\n\nSELECTED BOX RESULTS") << T::tr("\n\nUsed not answered questions (NC)\n");
    else
        csv() << T::tr("\n\nResults without (NC)\n");
}

QString StatisticsBuilder::distributions_title(bool use_nc) {
    return use_nc ? T::tr("Overall results taking into account all the permutations!!")
                  : T::tr("Overall results taking into account all the permutations without NC!!!");
}

// Adds up the same cell of every combination, slot by slot, NC included. sheets is reset and then
// filled for the caller as the total that distribution_pie needs; with no combinations it stays 0.
// cell must be below the number of cells counted.
std::vector<double> StatisticsBuilder::pooled_boxes(int cell, double& sheets) const {
    std::vector<double> pooled(size_t(boxes_) + 1, 0);
    sheets = 0;
    for (const Combination& combination : count_.combinations) {
        sheets += combination.sheets;
        for (size_t b = 0; b < pooled.size(); ++b)
            pooled[b] += combination.boxes[size_t(cell)][b];
    }
    return pooled;
}

void StatisticsBuilder::set_section_starts() {
    // Taken from the counts, not from the pages appended, so the starts are right only if the
    // caller appends one page per key, one over all keys, and then for each distribution section
    // one per combination and one over all.
    out_.set_section_starts(uint32_t(in_.keys.size()), uint32_t(count_.combinations.size()));
}
