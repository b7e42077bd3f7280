#include "results/result_file_fit.h"

#include "results/result_file.h"
#include "results/text_lines.h"

#include <QStringList>
#include <algorithm>

namespace {

// The six columns that start every column header: page id, ID, file name, link, code, group.
constexpr int kFixedColumns = 6;

int whole_number(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : -1;
}

bool same_code(const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed())
        return true;
    const int x = whole_number(a);
    return x >= 0 && x == whole_number(b);
}

// The first line of the old layout: the test code alone, in decimal digits.
bool is_test_code(const QString& line) {
    const QString code = line.trimmed();
    return !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Every column of a header is followed by ",", so its last field is empty.
int answer_columns_of(const QString& header) {
    QStringList fields = header.split(QLatin1Char(','));
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return std::max(int(fields.size()) - kFixedColumns, 0);
}

} // namespace

ResultFileShape read_result_file_shape(const QString& path) {
    ResultFileShape shape;
    const int kind = is_results_file(path);
    QStringList lines;
    if (kind < 0 || !read_text_lines(path, lines))
        return shape;
    // Only a file the loader takes is compared: it names any other itself.
    int header = 1; // old layout: the test code, then the column header
    if (kind == 0 && !is_test_code(lines.value(0)))
        return shape;
    if (kind == 1) {
        header = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            const QString key = line.trimmed().section(QLatin1Char(':'), 0, 0);
            if (key == QLatin1String("TEST_CODE") && shape.test_code.isEmpty())
                shape.test_code = line.trimmed().section(QLatin1Char(':'), 1, 1);
            else if (key == QLatin1String("NUM_QUESTIONS") && shape.block_questions < 0)
                shape.block_questions = whole_number(line.trimmed().section(QLatin1Char(':'), 1, 1));
            if (line == QLatin1String("TEST RESULTS:")) {
                header = i + 1;
                break;
            }
        }
        if (header < 0)
            return ResultFileShape();
    } else {
        shape.test_code = lines.value(0);
    }
    if (header >= 0 && header < lines.size() && !lines.at(header).isEmpty())
        shape.answer_columns = answer_columns_of(lines.at(header));
    return shape;
}

bool result_file_fits(const ResultFileShape& file, const TestShape& test) {
    if (!file.test_code.trimmed().isEmpty() && !same_code(file.test_code, test.test_code))
        return false;
    if (file.block_questions >= 0 && file.block_questions != test.questions)
        return false;
    if (!test.survey && file.answer_columns >= 0 && file.answer_columns != test.answer_columns)
        return false;
    return true;
}
