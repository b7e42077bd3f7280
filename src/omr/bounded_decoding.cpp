#include "omr/bounded_decoding.h"

#include <opencv2/imgcodecs.hpp>

#include <exception>

namespace {

// The most pixels of one image on this thread, 0 for no bound. Pixels, not bytes: some decoders work
// in an image of their own of more channels or a wider depth (a PFM in floats, a WebP with an alpha
// channel in four channels) before they convert it into the one asked for.
thread_local qint64 largest_image_pixels = 0;

// OpenCV's own allocator, with the thread's bound in front. It must be the default allocator, not one
// given to the decoded image alone: Mat::create takes an image-own allocator's refusal as a cue to
// fall back on the default one.
class BoundedAllocator : public cv::MatAllocator {
public:
    explicit BoundedAllocator(cv::MatAllocator* next) : next_(next) {}

    cv::UMatData* allocate(int dims, const int* sizes, int type, void* data, size_t* step,
                           cv::AccessFlag flags, cv::UMatUsageFlags usage) const override {
        if (data == nullptr && largest_image_pixels > 0) {
            qint64 pixels = 1;
            for (int i = 0; i < dims && pixels <= largest_image_pixels; ++i)
                pixels *= std::max(0, sizes[i]);
            if (pixels > largest_image_pixels)
                CV_Error(cv::Error::StsNoMem, "image larger than the bound of its decoding");
        }
        return next_->allocate(dims, sizes, type, data, step, flags, usage);
    }
    bool allocate(cv::UMatData* data, cv::AccessFlag flags, cv::UMatUsageFlags usage) const override {
        return next_->allocate(data, flags, usage);
    }
    // The images allocated are the next allocator's own: it frees them.
    void deallocate(cv::UMatData* data) const override { next_->deallocate(data); }

private:
    cv::MatAllocator* const next_;
};

// Installed before main, while only one thread runs, and never freed: an image may outlive
// everything else.
[[maybe_unused]] const bool kInstalled = [] {
    cv::Mat::setDefaultAllocator(new BoundedAllocator(cv::Mat::getDefaultAllocator()));
    return true;
}();

// The thread's bound for as long as it lives.
class ImageBound {
public:
    explicit ImageBound(qint64 pixels) : before_(largest_image_pixels) { largest_image_pixels = pixels; }
    ~ImageBound() { largest_image_pixels = before_; }
    ImageBound(const ImageBound&) = delete;
    ImageBound& operator=(const ImageBound&) = delete;

private:
    const qint64 before_;
};

} // namespace

cv::Mat bounded_imdecode(const QByteArray& bytes, int flags, qint64 largest_pixels) {
    if (bytes.isEmpty())
        return cv::Mat();
    const ImageBound bound(largest_pixels);
    try {
        const cv::Mat encoded(1, int(bytes.size()), CV_8U, const_cast<char*>(bytes.constData()));
        return cv::imdecode(encoded, flags);
    } catch (const std::exception&) {
        return cv::Mat();
    }
}
