#include "platform/gfx/pending_outlines.h"

#include "platform/gfx/pen_outline.h"
#include "platform/gfx/polygon_fill.h"

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace tallyfox::gfx {

// One outline: what to stroke, and once done its runs of pixels. Whoever
// takes it first, the stroking thread or the canvas, strokes it.
class PendingOutlines::Job {
 public:
  void Set(const Pen& pen, std::span<const QPoint> points, QSize image, const PixelBox& box) {
    pen_ = pen;
    points_.assign(points.begin(), points.end());
    clip_ = QRect(QPoint(0, 0), image);
    box_ = box;
    state_.store(kQueued, std::memory_order_release);
  }

  // Claims the job; false when someone else has.
  bool Take() {
    int queued = kQueued;
    return state_.compare_exchange_strong(queued, kTaken, std::memory_order_acquire);
  }
  void Stroke() {
    try {
      // Queued outlines always come out as contours within the fill's limits.
      thread_local Contours outline;
      if (!StrokePolygonOutline(pen_, points_, outline) || !ScanOutline(outline, clip_, runs_)) runs_.clear();
    } catch (...) {
      // Out of memory, most likely: the drawing call that needs the outline
      // fails with it, as it would have drawing the outline itself.
      failure_ = std::current_exception();
    }
    state_.store(kDone, std::memory_order_release);
    state_.notify_all();
  }
  // Strokes the job here unless it has been taken, else waits till done.
  void Finish() {
    if (Take()) {
      Stroke();
    } else {
      for (int state = state_.load(std::memory_order_acquire); state != kDone;
           state = state_.load(std::memory_order_acquire))
        state_.wait(state, std::memory_order_acquire);
    }
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }
  void SetOn(QImage& image) const { SetRuns(image, runs_, pen_.color); }
  const PixelBox& Box() const { return box_; }

 private:
  enum State { kQueued, kTaken, kDone };
  std::atomic<int> state_{kDone};
  Pen pen_;
  std::vector<QPoint> points_;
  QRect clip_;
  PixelBox box_{};
  std::vector<PixelRun> runs_;
  std::exception_ptr failure_;
};

namespace {

// The thread that strokes queued outlines, one after another, for every
// canvas. It runs until the process ends; its queue holds each job until
// looked at, so a canvas may go at any time.
class StrokingThread {
 public:
  static StrokingThread& Shared() {
    static auto* shared = new StrokingThread;
    return *shared;
  }

  void Post(std::shared_ptr<PendingOutlines::Job> job) {
    {
      const std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  StrokingThread() { std::thread([this] { Run(); }).detach(); }

  void Run() {
    for (;;) {
      std::shared_ptr<PendingOutlines::Job> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !jobs_.empty(); });
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      if (job->Take()) job->Stroke();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<PendingOutlines::Job>> jobs_;
};

// As many as a redraw has outlines pending at once, mostly.
constexpr std::size_t kSpareJobs = 8;

bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

PendingOutlines::~PendingOutlines() { Drop(); }

void PendingOutlines::Drop() {
  // The outlines not yet begun are claimed, so that the thread strokes none
  // of them; the thread lets go of the others once done.
  for (const std::shared_ptr<Job>& job : queued_)
    if (job) job->Take();
  queued_.clear();
}

void PendingOutlines::Add(const Pen& pen, std::span<const QPoint> points, QSize image, const PixelBox& box) {
  // A spare job the thread's queue has let go of, else a new one.
  std::shared_ptr<Job> job;
  const auto free = std::find_if(spare_.begin(), spare_.end(), [](const auto& spare) { return spare.use_count() == 1; });
  if (free != spare_.end()) {
    // The queue's last look at the job comes before it lets go.
    std::atomic_thread_fence(std::memory_order_acquire);
    job = std::move(*free);
    spare_.erase(free);
  } else {
    job = std::make_shared<Job>();
  }
  job->Set(pen, points, image, box);
  reach_ = queued_.empty() ? box
                           : PixelBox{std::min(reach_.left, box.left), std::min(reach_.top, box.top),
                                      std::max(reach_.right, box.right), std::max(reach_.bottom, box.bottom)};
  queued_.push_back(job);
  StrokingThread::Shared().Post(std::move(job));
}

bool PendingOutlines::Meets(const PixelBox& box) const {
  if (queued_.empty() || !Overlap(reach_, box)) return false;
  for (const std::shared_ptr<Job>& job : queued_)
    if (Overlap(job->Box(), box)) return true;
  return false;
}

void PendingOutlines::SetAll(QImage& image) {
  // Also when an outline fails: the queue is left empty.
  const auto drop = qScopeGuard([this] { Drop(); });
  for (std::shared_ptr<Job>& job : queued_) {
    job->Finish();
    job->SetOn(image);
    if (spare_.size() < kSpareJobs) spare_.push_back(std::move(job));
  }
}

}  // namespace tallyfox::gfx
