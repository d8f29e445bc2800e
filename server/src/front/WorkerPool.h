#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zubrel::server {

// A fixed set of threads that run the endpoint handlers, so that a slow one (an argon2id
// proof, a database write) never stalls the connections the event loop serves.
class WorkerPool {
  public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False once stopping: the job was not taken.
    bool post(std::function<void()> job);
    // Runs every job already posted, then ends the threads.
    void stop();

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zubrel::server
