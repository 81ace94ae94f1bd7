#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "Renderers.h"

namespace krwhost {
namespace {

// Enough pages in flight to keep both threads busy through an uneven page;
// few enough that what waits costs nothing next to the run itself.
constexpr size_t kPagesInFlight = 16;

class Background final : public PageRenderer {
 public:
  explicit Background(std::unique_ptr<PageRenderer> inner) : inner_(std::move(inner)) {
    // The thread starts with the signals blocked and keeps them so: the
    // program's handlers run on the thread that drives the run.
    sigset_t all, before;
    sigemptyset(&all);
    sigaddset(&all, SIGINT);
    sigaddset(&all, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    thread_ = std::thread([this] { Loop(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  ~Background() override {
    {
      // Pages still waiting belong to a run that did not finish: they are
      // not written.
      std::lock_guard lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    changed_.notify_all();
    thread_.join();
  }

  void Take(const krw::Document& doc, krw::Page&& page) override {
    std::unique_lock lock(mutex_);
    ThrowFailure();
    changed_.wait(lock, [&] { return queue_.size() < kPagesInFlight || failure_; });
    ThrowFailure();
    // Rendered pages die here, on the thread that built them: freed on the
    // renderer's thread, every block would go back to this thread's heap
    // under that heap's lock, and the two threads would queue on it once
    // per printed object.
    std::vector<Item> rendered;
    rendered.swap(rendered_);
    krw::Document header;
    header.Title = doc.Title;
    header.PageLines = doc.PageLines;
    header.PageColumns = doc.PageColumns;
    queue_.push_back({std::move(header), std::move(page)});
    ++pages_;
    lock.unlock();
    changed_.notify_all();
  }

  void Render(const krw::Document& doc, const krw::Page& page) override { Take(doc, krw::Page(page)); }

  void Wait() override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return (queue_.empty() && !busy_) || failure_; });
    ThrowFailure();
  }

  void Discard() override {
    Wait();
    inner_->Discard();
    pages_ = 0;
  }

  void Finish(const krw::Document& doc) override {
    Wait();
    inner_->Finish(doc);
  }

 private:
  struct Item {
    krw::Document Header;  // title and page size; no pages
    krw::Page Page;
  };

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopped
      Item item = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      changed_.notify_all();
      std::exception_ptr failed;
      try {
        inner_->Render(item.Header, item.Page);
      } catch (...) {
        failed = std::current_exception();
      }
      lock.lock();
      rendered_.push_back(std::move(item));
      busy_ = false;
      if (failed && !failure_) {
        failure_ = failed;
        queue_.clear();  // nothing after a failed page may be written
      }
      changed_.notify_all();
    }
  }

  // With the lock held.
  void ThrowFailure() {
    if (failure_) std::rethrow_exception(failure_);
  }

  std::unique_ptr<PageRenderer> inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  std::vector<Item> rendered_;  // rendered, to be freed by the producer
  bool busy_ = false;
  bool stop_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<PageRenderer> BackgroundRenderer(std::unique_ptr<PageRenderer> inner) {
  return std::make_unique<Background>(std::move(inner));
}

}  // namespace krwhost
