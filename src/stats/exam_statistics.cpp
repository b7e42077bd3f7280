#include "stats/exam_statistics.h"

#include "results/result_file.h"
#include "stats/statistics_helpers.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using T = StatisticsTexts;

constexpr int kBins = 10;
constexpr int kChartSize = 100;

// The sheets of one answer key, or of all keys together.
struct MarkTally {
    uint32_t tests = 0;
    uint32_t passed = 0;
    std::array<uint32_t, kBins> bins{};
    uint32_t nine = 0; // scaled marks in [9, 10)
    uint32_t ten = 0;  // scaled marks equal to 10
};

// A code and group combination found among the sheets, with its answer counts per question and box
// (box A: no valid answer, NC).
struct Combination {
    int32_t code = -1;
    int32_t group = -1;
    uint32_t sheets = 0;
    std::vector<std::vector<uint32_t>> boxes;
};

struct Counting {
    std::vector<MarkTally> keys;
    MarkTally overall;
    // Sheets per code 0 to 9 (row 10: none) and group 0 to 99 (column 100: none).
    std::array<std::array<uint32_t, kNoGroupColumn + 1>, kNoCodeRow + 1> table{};
    std::vector<Combination> combinations;
};

struct Piece {
    QString name;
    QColor colour;
    float value = 0;
};

double scaled_mark(const ExamStatisticsInput& in, double mark) {
    if (!in.style.numeric)
        return mark;
    if (!(in.max_mark > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return 10 * mark / in.max_mark;
}

void tally(MarkTally& tally, double v, bool passed) {
    ++tally.tests;
    if (passed)
        ++tally.passed;
    if (std::isnan(v))
        return;
    for (int b = 1; b <= kBins; ++b) {
        if (b > v) {
            ++tally.bins[b - 1];
            break;
        }
    }
    if (v >= 9 && v < 10)
        ++tally.nine;
    if (v == 10) {
        ++tally.bins[kBins - 1];
        ++tally.ten;
    }
}

Counting count_sheets(const ExamStatisticsInput& in) {
    Counting c;
    c.keys.resize(size_t(in.keys.size()));
    const int sheets = int(in.codes.size());
    std::vector<std::optional<CodeGroupCell>> cells;
    for (int s = 0; s < sheets; ++s) {
        const QString code = in.codes.at(s);
        const QString group = in.groups.value(s);
        const int key = find_answer_key(code, group, in.keys);
        if (key >= 0) {
            const double mark = in.record.marks.value(s);
            const double v = scaled_mark(in, mark);
            const bool passed = is_pass(mark, in.style.decimals, in.threshold);
            tally(c.keys[size_t(key)], v, passed);
            tally(c.overall, v, passed);
        }
        cells.push_back(code_group_cell(code, group));
        if (cells.back())
            ++c.table[size_t(cells.back()->row)][size_t(cells.back()->column)];
    }

    std::array<std::array<int, kNoGroupColumn + 1>, kNoCodeRow + 1> index{};
    for (int row = 0; row <= kNoCodeRow; ++row) {
        for (int column = 0; column <= kNoGroupColumn; ++column) {
            if (c.table[size_t(row)][size_t(column)] == 0)
                continue;
            index[size_t(row)][size_t(column)] = int(c.combinations.size());
            Combination combination;
            combination.code = row == kNoCodeRow ? -1 : row;
            combination.group = column == kNoGroupColumn ? -1 : column;
            combination.sheets = c.table[size_t(row)][size_t(column)];
            combination.boxes.assign(size_t(std::max(in.num_questions, 0)),
                                     std::vector<uint32_t>(size_t(std::max(in.num_answers, 0)) + 1, 0));
            c.combinations.push_back(std::move(combination));
        }
    }
    const int letters = std::max(in.num_answers, 0);
    for (int s = 0; s < sheets; ++s) {
        const std::optional<CodeGroupCell>& cell = cells[size_t(s)];
        if (!cell)
            continue;
        Combination& combination = c.combinations[size_t(index[size_t(cell->row)][size_t(cell->column)])];
        const QByteArray answers = in.record.vec_respuestas.value(s);
        for (int q = 0; q < in.num_questions; ++q) {
            // No letter, or a short answer list, leaves the question unanswered (NC, the last box).
            int box = letters;
            for (int b = 0; b < letters && q < answers.size(); ++b) {
                if (answers.at(q) == char('A' + b)) {
                    box = b;
                    break;
                }
            }
            ++combination.boxes[size_t(q)][size_t(box)];
        }
    }
    return c;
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

void add_pieces(draw_record& item, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        item.small_titles.push_back(piece.name);
        item.colors.push_back(piece.colour);
        item.percentages.push_back(piece.value);
    }
}

QString edge(const ExamStatisticsInput& in, int k) {
    return QString::number(k * in.max_mark / 10, 'g', 6);
}

// The histogram of a tally as pieces: ten bins named by their edges in the numeric style, one piece
// per letter group that holds a mark in the letter style.
std::vector<Piece> histogram(const ExamStatisticsInput& in, const MarkTally& t, const QStringList& colours) {
    std::vector<Piece> pieces;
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
        if (marks.isEmpty())
            continue;
        double sum = 0;
        for (const int m : marks) {
            const double count = m >= 0 && m <= 8 ? t.bins[size_t(m)] : m == 9 ? t.nine : m == 10 ? t.ten : 0;
            sum += total == 0 ? std::numeric_limits<double>::quiet_NaN() : count / total * 100;
        }
        const int index = int(pieces.size());
        pieces.push_back(
            {in.style.correspondence_texts.value(g), QColor(colours.value(index)), rounded_percentage(sum)});
    }
    return pieces;
}

// The histogram's heading in the CSV lines: the bin edges, or the letter group names.
QString histogram_heading(const ExamStatisticsInput& in, const std::vector<Piece>& pieces) {
    if (in.style.numeric) {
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

std::vector<Piece> pass_rate(const MarkTally& t) {
    return {{T::tr("Approved"), QColor(Qt::green), share(t.passed, t.tests)},
            {T::tr("Fail"), QColor(Qt::red), complement_share(t.passed, t.tests)}};
}

class ExamBuilder {
public:
    explicit ExamBuilder(const ExamStatisticsInput& in)
        : in_(in), count_(count_sheets(in)), colours_(chart_colors()) {}

    StatisticsBuild build() {
        overall_results();
        marks_per_question();
        distributions(true);
        distributions(false);
        out_.set_section_starts(uint32_t(in_.keys.size()), uint32_t(count_.combinations.size()));
        return std::move(out_);
    }

private:
    QString number(double value) const { return csv_number(value, in_.decimal_separator); }
    QStringList& csv() { return out_.csv_lines; }

    void overall_results() {
        StatisticsPage page;
        const int sheets = int(in_.codes.size());
        page.push_back(text_item(200, 100,
                                 T::tr("Overall results:    Number of tests:    ") + QString::number(sheets) +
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

        const QString heading = histogram_heading(in_, bins);
        csv() << T::tr("NUMERIC RESULTS:") + QLatin1Char('\n') << T::tr("Overall results:")
              << QLatin1Char(';') + T::tr("Number of tests:    ") + QString::number(sheets)
              << QLatin1Char(';') + T::tr("Approved") + QStringLiteral(" % ;") + T::tr("Fail") +
                     QStringLiteral(" %")
              << QLatin1Char(';') + number(rate[0].value) + QLatin1Char(';') + number(rate[1].value)
              << QLatin1Char(';') + T::tr("Detailed marks:") + QStringLiteral(" %")
              << QStringLiteral(";;") + heading;
        QString values = QStringLiteral("; ;");
        for (const Piece& piece : bins)
            values += number(piece.value) + QLatin1Char(';');
        csv() << values;

        results_per_key(page, heading);
    }

    void results_per_key(StatisticsPage& page, const QString& heading) {
        csv() << QStringLiteral("\n") << T::tr("Permutation mark: ")
              << QLatin1Char(';') + T::tr("Code ") + QLatin1Char(';') + T::tr("Group: ") + QLatin1Char(';') +
                     T::tr("Number of tests:") + QLatin1Char(';') + T::tr("Approved") +
                     QStringLiteral(" % ;") + T::tr("Fail") + QStringLiteral("% ;") + heading;
        int y = 400;
        for (int k = 0; k < in_.keys.size(); ++k) {
            y += 400;
            const permutations_answers& key = in_.keys.at(k);
            const MarkTally& t = count_.keys[size_t(k)];
            // A key beyond the table's codes and groups shows its own sheets.
            const bool in_table = key.code >= 0 && key.code <= 9 && key.group >= 0 && key.group <= 99;
            const QString sheets =
                QString::number(in_table ? count_.table[size_t(key.code)][size_t(key.group)] : t.tests);
            const QString caption = T::tr("Overall mark permutation: code ") + QString::number(key.code) +
                                    group_label(T::tr("    group: 0"), T::tr("    group: "), key.group) +
                                    T::tr("   Number of tests: ") + sheets;
            const std::vector<Piece> rate = pass_rate(t);
            draw_record rate_chart = chart_item(200, y, 200, 200, 0, caption);
            add_pieces(rate_chart, rate);
            page.push_back(rate_chart);
            QString line = QLatin1Char(';') + QString::number(key.code) + QLatin1Char(';') +
                           group_label(QStringLiteral("0"), QString(), key.group) + QLatin1Char(';') +
                           sheets + QLatin1Char(';') + number(rate[0].value) + QLatin1Char(';') +
                           number(rate[1].value) + QLatin1Char(';');
            draw_record bins_chart = chart_item(3 * 200 + 200, y, 600, 200, 0, QString());
            const std::vector<Piece> bins = histogram(in_, t, colours_);
            add_pieces(bins_chart, bins);
            for (const Piece& piece : bins)
                line += number(piece.value) + QLatin1Char(';');
            csv() << line;
            page.push_back(bins_chart);
        }
        csv() << QStringLiteral("\n");
        out_.append_page(std::move(page), 800 + 900, y + 600);
    }

    // A page of one version (a key, or a code and group combination): its code and group and its
    // number of sheets, with the line that opens its table in the CSV lines.
    StatisticsPage version_page(int32_t code, int32_t group, uint32_t sheets) {
        const QString count = T::tr("Permutation num_exams: ") + QString::number(sheets);
        csv() << QStringLiteral("\n;") + T::tr("Permutation->") + QLatin1Char(';') + T::tr("Code: ") +
                     QString::number(code) + QLatin1Char(';') +
                     group_label(T::tr("Group: 0"), T::tr("Group: "), group) + QLatin1Char(';') + count;
        return {text_item(300, 100,
                          T::tr("Permutation code:  ") + QString::number(code) +
                              group_label(T::tr("   Permutation group: 0"), T::tr("   Permutation group: "),
                                          group)),
                text_item(300, 150, count)};
    }

    QString marks_header() const {
        return QStringLiteral(";;;;;") + T::tr("Question") + QLatin1Char(';') + T::tr("correct") +
               QStringLiteral(" % ;") + T::tr("wrong") + QStringLiteral(" % ;") + T::tr("blank") +
               QStringLiteral(" %");
    }

    // A question's pie of right, wrong and blank shares, and its CSV row.
    void marks_pie(StatisticsPage& page, const ChartGrid& grid, const QString& title, int q, double correct,
                   double wrong, double blank, double total) {
        draw_record pie = chart_item(grid.x(), grid.y(), kChartSize, kChartSize, 1, title);
        const std::vector<Piece> pieces{{T::tr("correct"), QColor(Qt::green), share(correct, total)},
                                        {T::tr("wrong"), QColor(Qt::red), share(wrong, total)},
                                        {T::tr("blank"), QColor(Qt::yellow), share(blank, total)}};
        add_pieces(pie, pieces);
        page.push_back(pie);
        csv() << QStringLiteral(";;;;;") + QString::number(q + 1) + QLatin1Char(';') +
                     number(pieces[0].value) + QLatin1Char(';') + number(pieces[1].value) + QLatin1Char(';') +
                     number(pieces[2].value);
    }

    void marks_per_question() {
        csv() << T::tr("Marks per question: \n");
        const KeyQuestionCounts& counts = in_.counts;
        // The key pages share one width: the widest of them so far, and at least 1200.
        int widest = 800;
        uint32_t with_key = 0;
        for (int k = 0; k < in_.keys.size(); ++k) {
            const permutations_answers& key = in_.keys.at(k);
            const uint32_t sheets = count_.keys[size_t(k)].tests;
            with_key += sheets;
            StatisticsPage page = version_page(key.code, key.group, sheets);
            csv() << marks_header();
            ChartGrid grid(150, kChartSize, widest);
            for (int q = 0; q < in_.num_questions; ++q) {
                grid.next();
                marks_pie(page, grid, T::tr("Question: ") + QString::number(q + 1), q,
                          counts.correct.value(k).value(q), counts.wrong.value(k).value(q),
                          counts.blank.value(k).value(q), sheets);
            }
            widest = grid.widest_x();
            out_.append_page(std::move(page), grid.page_width(), grid.page_height());
        }

        StatisticsPage page;
        const QString title = T::tr("Overall results taking into account all the permutations!!");
        page.push_back(text_item(300, 100, title));
        csv() << QStringLiteral("\n;") + title << marks_header();
        // Without a key the page keeps its title alone, sized by the per-key charts' 200.
        ChartGrid grid(100, in_.keys.isEmpty() ? 200 : kChartSize);
        if (!in_.keys.isEmpty()) {
            for (int q = 0; q < in_.num_questions; ++q) {
                double correct = 0;
                double wrong = 0;
                double blank = 0;
                for (int k = 0; k < in_.keys.size(); ++k) {
                    correct += counts.correct.value(k).value(q);
                    wrong += counts.wrong.value(k).value(q);
                    blank += counts.blank.value(k).value(q);
                }
                grid.next();
                marks_pie(page, grid, T::tr("Question ") + QString::number(q + 1), q, correct, wrong, blank,
                          with_key);
            }
        }
        out_.append_page(std::move(page), grid.page_width(), grid.page_height());
    }

    // A question's pie of answer shares over boxes (the last one NC), and its CSV row. Letter shares
    // are of all sheets with NC, of the answered ones without.
    void distribution_pie(StatisticsPage& page, const ChartGrid& grid, int q,
                          const std::vector<double>& boxes, double sheets, bool use_nc, bool pooled) {
        const int letters = std::max(in_.num_answers, 0);
        const double answered = sheets - boxes[size_t(letters)];
        draw_record pie = chart_item(grid.x(), grid.y(), kChartSize, kChartSize, 1,
                                     T::tr("Question ") + QString::number(q + 1));
        QString line = QStringLiteral(";;;;;") + QString::number(q + 1) + QLatin1Char(';');
        float single_sum = 0;
        double double_sum = 0;
        for (int b = 0; b < letters; ++b) {
            const float value = share(boxes[size_t(b)], use_nc ? sheets : answered);
            pie.small_titles.push_back(QString(QLatin1Char(char('A' + b))));
            pie.colors.push_back(QColor(colours_.value(b)));
            pie.percentages.push_back(value);
            line += number(value) + QLatin1Char(';');
            if (sheets != 0) {
                single_sum += float(boxes[size_t(b)] / sheets * 100);
                double_sum += boxes[size_t(b)] / sheets * 100;
            }
        }
        if (use_nc) {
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

    void distributions(bool use_nc) {
        if (use_nc)
            csv() << T::tr("\n\n\nSELECTED BOX RESULTS") << T::tr("\n\nUsed not answered questions (NC)\n");
        else
            csv() << T::tr("\n\nResults without (NC)\n");
        const QString header =
            QStringLiteral(";;;;;") + exam_distribution_header(QString::number(in_.num_answers), use_nc);
        const size_t boxes = size_t(std::max(in_.num_answers, 0)) + 1;
        for (const Combination& combination : count_.combinations) {
            StatisticsPage page = version_page(combination.code, combination.group, combination.sheets);
            csv() << header;
            ChartGrid grid(150, kChartSize);
            for (int q = 0; q < in_.num_questions; ++q) {
                grid.next();
                const std::vector<uint32_t>& counts = combination.boxes[size_t(q)];
                distribution_pie(page, grid, q, std::vector<double>(counts.begin(), counts.end()),
                                 combination.sheets, use_nc, false);
            }
            out_.append_page(std::move(page), grid.page_width(), grid.page_height());
        }

        StatisticsPage page;
        const QString title =
            use_nc ? T::tr("Overall results taking into account all the permutations!!")
                   : T::tr("Overall results taking into account all the permutations without NC!!!");
        page.push_back(text_item(300, 100, title));
        csv() << QStringLiteral("\n;") + title << header;
        ChartGrid grid(100, kChartSize);
        for (int q = 0; q < in_.num_questions; ++q) {
            std::vector<double> pooled(boxes, 0);
            double sheets = 0;
            for (const Combination& combination : count_.combinations) {
                sheets += combination.sheets;
                for (size_t b = 0; b < boxes; ++b)
                    pooled[b] += combination.boxes[size_t(q)][b];
            }
            grid.next();
            distribution_pie(page, grid, q, pooled, sheets, use_nc, true);
        }
        out_.append_page(std::move(page), grid.page_width(), grid.page_height());
    }

    const ExamStatisticsInput& in_;
    const Counting count_;
    const QStringList colours_;
    StatisticsBuild out_;
};

} // namespace

StatisticsBuild build_exam_statistics(const ExamStatisticsInput& input) {
    return ExamBuilder(input).build();
}
