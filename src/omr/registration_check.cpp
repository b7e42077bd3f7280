#include "omr/registration_check.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A printed square is searched within half the pitch of the boxes around its place: across, half
// of a box and its gap (20 + 10 units), down, half of a row (26 units); identity rows lie closer
// (14 units), where the nearest square is still the one that counts.
constexpr double kReachAcross = 15.0;
constexpr double kReachDown = 13.0;
// Square regions smaller than this are specks of the finder's painting, not squares.
constexpr int kLeastSquarePixels = 20;

std::vector<cv::Point2d> square_centres(const cv::Mat& squares) {
    cv::Mat white;
    cv::extractChannel(squares, white, 0);
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(white, labels, stats, centroids, 8, CV_32S);
    std::vector<cv::Point2d> centres;
    for (int i = 1; i < count; ++i)
        if (stats.at<int>(i, cv::CC_STAT_AREA) > kLeastSquarePixels)
            centres.emplace_back(centroids.at<double>(i, 0), centroids.at<double>(i, 1));
    return centres;
}

SquareAgreement agreement(const std::vector<cv::Point2d>& centres, const box_rows& rows) {
    SquareAgreement result;
    for (const box_row& row : rows) {
        std::vector<double> offsets;
        for (const box_rect& box : row) {
            ++result.boxes;
            const cv::Point2d place((box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0);
            double nearest = -1.0;
            double offset = 0.0;
            for (const cv::Point2d& c : centres) {
                const double dx = std::abs(c.x - place.x);
                const double dy = std::abs(c.y - place.y);
                if (dx > kReachAcross || dy > kReachDown)
                    continue;
                const double distance = dx * dx + dy * dy;
                if (nearest < 0.0 || distance < nearest) {
                    nearest = distance;
                    offset = std::max(dx, dy);
                }
            }
            if (nearest >= 0.0)
                offsets.push_back(offset);
        }
        result.found += int(offsets.size());
        if (int(offsets.size()) < kLeastRowSquares)
            continue;
        const auto middle = offsets.begin() + long(offsets.size() / 2);
        std::nth_element(offsets.begin(), middle, offsets.end());
        result.worst_row_offset = std::max(result.worst_row_offset, *middle);
    }
    return result;
}

} // namespace

RegistrationEvidence registration_evidence(const AlignmentReport& alignment, const cv::Mat& squares,
                                           const box_rows& answer_rows, const box_rows& identity_rows) {
    RegistrationEvidence evidence;
    evidence.fourth_corner_offset = alignment.fourth_corner_offset;
    const std::vector<cv::Point2d> centres = square_centres(squares);
    evidence.answers = agreement(centres, answer_rows);
    evidence.identity = agreement(centres, identity_rows);
    return evidence;
}

bool registration_doubtful(const RegistrationEvidence& evidence) {
    if (evidence.fourth_corner_offset > kFourthCornerLimit)
        return true;
    return evidence.identity.worst_row_offset > kIdentityOffsetLimit ||
           evidence.answers.worst_row_offset > kAnswerOffsetLimit;
}
